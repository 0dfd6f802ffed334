/*
 * Implements the Java listener interfaces by registering a handler for each Java method name.
 * Attribution and HTTP handlers call the listener stored in QVDSdk at once, on the calling Java
 * thread, while device information and purchase results are queued on QVDSdk::actionlist() for
 * later. Queued actions carry their own copies of the data, so they do not depend on the proxy or
 * the Java arguments.
 */
#include "platform/qvd_proxies.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/qvd_android.h"
#include "platform/qvd_sdk.h"
#include "runtime/core/guarded_call.h"

namespace com::qvdsdk::sdk {
namespace {

using rt::java::JavaArgs;
using rt::java::Value;

// The Java text of an object argument; null is the empty text.
std::string TextOf(const Value& value) {
  // An object that is not a text is turned into one by its Java toString; a value of any other
  // kind does not belong here.
  if (value.IsNull()) return "";
  if (value.kind() == Value::Kind::String) return value.AsString();
  return value.AsObject()->Call<std::string>("toString");
}

}  // namespace

AttributionListenerProxy::AttributionListenerProxy()
    : JavaProxy(QVDAndroid::kAttributionListener) {
  Implement("onAttributionChanged", [](JavaArgs args) -> Value {
    // The local shared pointer keeps the listener alive through the call even if another one is
    // stored meanwhile.
    if (auto listener = QVDSdk::changedListener())
      listener->onAttributionChanged(args[1].IsNull() ? "" : args[1].AsString());
    return {};
  });
  Implement("onAppOpenAttribution", [](JavaArgs) -> Value { return {}; });
}

DeviceInfoCallbackProxy::DeviceInfoCallbackProxy(ACTION_STRING callback)
    : JavaProxy(QVDAndroid::kDeviceInfoCallback), callback_(std::move(callback)) {
  Implement("onDeviceInfo", [this](JavaArgs args) -> Value {
    if (!callback_) return {};
    std::string info = args[0].IsNull() ? "" : args[0].AsString();
    QVDSdk::actionlist().Add([info = std::move(info)](const std::string&) {
      rt::GuardedCall([&info] {
        // Looked up when the action runs, not when the reply arrives: a callback stored in between
        // receives this reply, and an emptied one drops it.
        if (ACTION_STRING callback = QVDSdk::onDeviceInfoCallback()) callback(info);
      });
    });
    return {};
  });
}

HttpCallbackProxy::HttpCallbackProxy() : JavaProxy(QVDAndroid::kHttpCallback) {
  Implement("onResponse", [](JavaArgs args) -> Value {
    if (auto callback = QVDSdk::httpCallback())
      callback->onReponse(args[0].AsInt(), TextOf(args[1]), TextOf(args[2]));
    return {};
  });
}

PurchaseValidatorProxy::PurchaseValidatorProxy(std::shared_ptr<QvPayVerifyCallback> callback)
    : JavaProxy(QVDAndroid::kPurchaseValidatorListener), callback_(std::move(callback)) {
  Implement("onValidateInApp", [this](JavaArgs) -> Value {
    // Captures the shared pointer and not this, so the callback outlives the proxy if need be.
    QVDSdk::actionlist().Add([callback = callback_](const std::string&) {
      if (callback) callback->onSuccess();
    });
    return {};
  });
  Implement("onValidateInAppFailure", [this](JavaArgs args) -> Value {
    std::string error = args[0].IsNull() ? "" : args[0].AsString();
    QVDSdk::actionlist().Add([callback = callback_, error = std::move(error)](const std::string&) {
      if (callback) callback->onValidateInAppFailure(error);
    });
    return {};
  });
}

}  // namespace com::qvdsdk::sdk
