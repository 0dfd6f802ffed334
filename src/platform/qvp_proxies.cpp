#include "platform/qvp_proxies.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/qvp_android.h"
#include "platform/qvp_logger.h"
#include "platform/qvp_sdk.h"
#include "platform/serialization.h"
#include "runtime/core/debug_log.h"

namespace com::qvpsdk::sdk {
namespace {

using rt::java::JavaArgs;
using rt::java::Value;
using Utils::QVPLogger;

std::string TextOf(const Value& value) { return value.IsNull() ? "" : value.AsString(); }

// What the engine log may carry of a result.
std::string Summary(const PaymentResult& result) {
  return "status=" + result.status + " orderID=" + result.orderID +
         " errorCode=" + result.errorCode;
}

// A reply that cannot be read is dropped; the engine log says which callback and why, never
// the reply itself.
void LogUnreadable(const char* callback, const rt::Status& status) {
  rt::Debug::LogError(std::string("QVPSDK ") + callback + ": unreadable reply dropped (" +
                      status.message() + ")");
}

// Reads one payment result and queues it for `slot`, unless the slot is empty.
void DeliverResult(const char* callback, SharedCallback<QVPSDK::PaymentResultCallback>& slot,
                   const std::string& data) {
  QVPLogger::Log(std::string(callback) + " data>>>>" + data);
  if (!slot.IsSet()) {
    rt::Debug::Log(std::string("QVPSDK ") + callback + ": no callback, result dropped");
    return;
  }
  rt::Result<PaymentResult> result = SdkJson::ReadText<PaymentResult>(data);
  if (!result) return LogUnreadable(callback, result.status());
  rt::Debug::Log(std::string("QVPSDK ") + callback + " " + Summary(result.value()));
  QVPSDK::actionlist().Add([&slot, result = std::move(result.value())](const std::string&) {
    if (auto target = slot.Get()) target(result);
  });
}

}  // namespace

PaymentCallbackProxy::PaymentCallbackProxy() : JavaProxy(QVPAndroid::kPaymentCallback) {
  RegisterPaymentRecordTypes();
  Implement("onPaymentResult", [](JavaArgs args) -> Value {
    DeliverResult("onPaymentResult", QVPSDK::onPaymentResult, TextOf(args[0]));
    return {};
  });
  Implement("onOrderVerifyResult", [](JavaArgs args) -> Value {
    DeliverResult("onOrderVerifyResult", QVPSDK::onOrderVerifyResult, TextOf(args[0]));
    return {};
  });
}

ReissueCallbackProxy::ReissueCallbackProxy() : JavaProxy(QVPAndroid::kReissueCallback) {
  RegisterPaymentRecordTypes();
  Implement("onReissueVerifyResult", [](JavaArgs args) -> Value {
    const std::string data = TextOf(args[0]);
    QVPLogger::Log("onReissueVerifyResult data>>>>" + data);
    if (!QVPSDK::onReissueVerifyResult.IsSet()) {
      rt::Debug::Log("QVPSDK onReissueVerifyResult: no callback, results dropped");
      return {};
    }
    auto results = Serialization<PaymentResult>::FromJson(data);
    if (!results) {
      LogUnreadable("onReissueVerifyResult", results.status());
      return {};
    }
    for (const PaymentResult& result : results.value().ToList())
      rt::Debug::Log("QVPSDK onReissueVerifyResult " + Summary(result));
    QVPSDK::actionlist().Add(
        [list = std::move(results.value().target)](const std::string&) {
          if (auto target = QVPSDK::onReissueVerifyResult.Get()) target(list);
        });
    return {};
  });
}

SubsOrdersCallbackProxy::SubsOrdersCallbackProxy() : JavaProxy(QVPAndroid::kSubsOrdersCallback) {
  RegisterPaymentRecordTypes();
  Implement("onSuccess", [](JavaArgs args) -> Value {
    const std::string json = TextOf(args[0]);
    QVPLogger::Log("GetSubOrdersCallback onSuccess subsOrdersJson>>>>" + json);
    std::vector<SubsOrder> orders;
    if (!json.empty()) {
      auto read = Serialization<SubsOrder>::FromJson(json);
      if (!read) {
        LogUnreadable("getSubsOrdersSuccess", read.status());
        return {};
      }
      orders = std::move(read.value().target);
    }
    if (!QVPSDK::getSubsOrdersSuccess.IsSet()) return {};
    QVPSDK::actionlist().Add([orders = std::move(orders)](const std::string&) {
      if (auto target = QVPSDK::getSubsOrdersSuccess.Get()) target(orders);
    });
    return {};
  });
  Implement("onFailed", [](JavaArgs args) -> Value {
    std::string errorCode = TextOf(args[0]);
    QVPLogger::Log("GetSubOrdersCallback onFailed errorCode>>>>" + errorCode);
    if (!QVPSDK::getSubsOrdersFailed.IsSet()) return {};
    QVPSDK::actionlist().Add([errorCode = std::move(errorCode)](const std::string&) {
      if (auto target = QVPSDK::getSubsOrdersFailed.Get()) target(errorCode);
    });
    return {};
  });
}

ProductInfosCallbackProxy::ProductInfosCallbackProxy()
    : JavaProxy(QVPAndroid::kProductInfosCallback) {
  RegisterPaymentRecordTypes();
  Implement("onProductsInfo", [](JavaArgs args) -> Value {
    const std::string json = TextOf(args[0]);
    QVPLogger::Log("onProductsInfo productsJson>>>>" + json);
    std::map<std::string, Product> products;
    if (!json.empty()) {
      auto read = Serialization<std::string, Product>::FromJson(json);
      if (!read) {
        LogUnreadable("getProductsSucceededCallback", read.status());
        return {};
      }
      products = std::move(read.value().target);
    }
    if (!QVPSDK::getProductsSucceededCallback.IsSet()) return {};
    QVPSDK::actionlist().Add([products = std::move(products)](const std::string&) {
      if (auto target = QVPSDK::getProductsSucceededCallback.Get()) target(products);
    });
    return {};
  });
  Implement("onFailed", [](JavaArgs) -> Value {
    if (!QVPSDK::getProductsFailed.IsSet()) return {};
    QVPSDK::actionlist().Add([](const std::string&) {
      if (auto target = QVPSDK::getProductsFailed.Get()) target();
    });
    return {};
  });
}

}  // namespace com::qvpsdk::sdk
