#include "platform/qvp_delegate.h"

#include <utility>

using com::qvpsdk::sdk::QVPSDK;

void QVPDelegate::InitSDK(const std::string& appId, const std::string& googlePublicKey,
                          const std::string& userID, bool isDebug) {
  QVPSDK::init(appId, googlePublicKey, userID, isDebug);
}

void QVPDelegate::Pay(const std::string& itemId, const std::string& itemType, int usdBasePrice,
                      const std::string& extData) {
  QVPSDK::getInstance();
  QVPSDK::pay(itemId, itemType, usdBasePrice, extData);
}

void QVPDelegate::GetProductItemsInfo(const std::vector<std::string>* inappItemIds,
                                      const std::vector<std::string>* subsItemIds) {
  QVPSDK::getInstance();
  QVPSDK::getProductItemsInfo(inappItemIds, subsItemIds);
}

void QVPDelegate::ReissuePurchase() {
  QVPSDK::getInstance();
  QVPSDK::reissuePurchase();
}

void QVPDelegate::Regiset_getProductsSucceededCallback(SDK::ProductsCallback callback) {
  QVPSDK::getProductsSucceededCallback.Set(std::move(callback));
}

void QVPDelegate::Regiset_getProductsFailed(ACTION callback) {
  QVPSDK::getProductsFailed.Set(std::move(callback));
}

void QVPDelegate::Regiset_getSubsOrdersSuccess(SDK::SubsOrdersCallback callback) {
  QVPSDK::getSubsOrdersSuccess.Set(std::move(callback));
}

void QVPDelegate::Regiset_getSubsOrdersFailed(ACTION_STRING callback) {
  QVPSDK::getSubsOrdersFailed.Set(std::move(callback));
}

void QVPDelegate::Regiset_onPaymentResult(SDK::PaymentResultCallback callback) {
  QVPSDK::onPaymentResult.Set(std::move(callback));
}

void QVPDelegate::Regiset_onOrderVerifyResult(SDK::PaymentResultCallback callback) {
  QVPSDK::onOrderVerifyResult.Set(std::move(callback));
}

void QVPDelegate::Regiset_onReissueVerifyResult(SDK::PaymentResultsCallback callback) {
  QVPSDK::onReissueVerifyResult.Set(std::move(callback));
}
