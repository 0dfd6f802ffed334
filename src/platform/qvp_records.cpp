#include "platform/qvp_records.h"

#include <mutex>

#include "runtime/types/type_registry.h"

namespace com::qvpsdk::sdk {

const char* PlatformName(PayPlatform platform) {
  switch (platform) {
    case PayPlatform::huawei:
      return "huawei";
    case PayPlatform::amazon:
      return "amazon";
    case PayPlatform::google:
      break;
  }
  return "google";
}

void RegisterPaymentRecordTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    rt::TypeRegistry::Register<PaymentResult>("com.qvpsdk.sdk.PaymentResult")
        .Property("id", &PaymentResult::id)
        .Property("orderID", &PaymentResult::orderID)
        .Property("productID", &PaymentResult::productID)
        .Property("price", &PaymentResult::price)
        .Property("currency", &PaymentResult::currency)
        .Property("userID", &PaymentResult::userID)
        .Property("ext", &PaymentResult::ext)
        .Property("status", &PaymentResult::status)
        .Property("errorCode", &PaymentResult::errorCode)
        .Property("errorDesc", &PaymentResult::errorDesc)
        .Property("paymentType", &PaymentResult::paymentType)
        .Property("expiryTime", &PaymentResult::expiryTime)
        .Property("isTrialPeriod", &PaymentResult::isTrialPeriod);
    rt::TypeRegistry::Register<Product>("com.qvpsdk.sdk.Product")
        .Property("productId", &Product::productId)
        .Property("price", &Product::price)
        .Property("currency", &Product::currency)
        .Property("title", &Product::title)
        .Property("desc", &Product::desc)
        .Property("currencySymbol", &Product::currencySymbol);
    rt::TypeRegistry::Register<SubsOrder>("com.qvpsdk.sdk.SubsOrder")
        .Property("id", &SubsOrder::id)
        .Property("orderId", &SubsOrder::orderId)
        .Property("userId", &SubsOrder::userId)
        .Property("appId", &SubsOrder::appId)
        .Property("productId", &SubsOrder::productId)
        .Property("packageName", &SubsOrder::packageName)
        .Property("env", &SubsOrder::env)
        .Property("isTrialPeriod", &SubsOrder::isTrialPeriod)
        .Property("paymentType", &SubsOrder::paymentType)
        .Property("expiryTime", &SubsOrder::expiryTime);
  });
}

}  // namespace com::qvpsdk::sdk
