#pragma once

#include <string>
#include <vector>

#include "platform/qvp_sdk.h"

// The scripts' side of the payment SDK: a stateless object whose members forward to QVPSDK.
// The scripts initialise the SDK with the payment app id, the store's public key and the user
// id, and register their result callbacks; a callback registered again replaces the old one.
class QVPDelegate {
 public:
  using SDK = com::qvpsdk::sdk::QVPSDK;

  void InitSDK(const std::string& appId, const std::string& googlePublicKey,
               const std::string& userID, bool isDebug);
  // These three make the facade object first, so that its frames deliver the replies.
  void Pay(const std::string& itemId, const std::string& itemType, int usdBasePrice,
           const std::string& extData);
  void GetProductItemsInfo(const std::vector<std::string>* inappItemIds,
                           const std::vector<std::string>* subsItemIds);
  void ReissuePurchase();

  void Regiset_getProductsSucceededCallback(SDK::ProductsCallback callback);
  void Regiset_getProductsFailed(ACTION callback);
  void Regiset_getSubsOrdersSuccess(SDK::SubsOrdersCallback callback);
  void Regiset_getSubsOrdersFailed(ACTION_STRING callback);
  void Regiset_onPaymentResult(SDK::PaymentResultCallback callback);
  void Regiset_onOrderVerifyResult(SDK::PaymentResultCallback callback);
  void Regiset_onReissueVerifyResult(SDK::PaymentResultsCallback callback);
};
