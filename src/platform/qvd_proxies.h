#pragma once

#include <memory>

#include "platform/qvd_callbacks.h"
#include "runtime/core/actions.h"
#include "runtime/java/java_proxy.h"

namespace com::qvdsdk::sdk {

// The SDK's attribution listener: onAttributionChanged(channel, attribution) hands the
// attribution to the facade's stored listener on the Java thread; onAppOpenAttribution does
// nothing.
class AttributionListenerProxy final : public rt::java::JavaProxy {
 public:
  AttributionListenerProxy();
};

// The SDK's device-information callback: queues the reply for the main thread, where it goes to
// the facade's current device-information callback. A reply is dropped when the callback this
// proxy was made for is empty.
class DeviceInfoCallbackProxy final : public rt::java::JavaProxy {
 public:
  explicit DeviceInfoCallbackProxy(ACTION_STRING callback);

 private:
  ACTION_STRING callback_;
};

// The SDK's HTTP-response callback: hands the response code and the texts of the request and the
// response to the facade's stored HTTP callback, on the Java thread.
class HttpCallbackProxy final : public rt::java::JavaProxy {
 public:
  HttpCallbackProxy();
};

// The SDK's purchase-verification listener over a QvPayVerifyCallback: queues each result for
// the main thread, where it goes to that callback.
class PurchaseValidatorProxy final : public rt::java::JavaProxy {
 public:
  explicit PurchaseValidatorProxy(std::shared_ptr<QvPayVerifyCallback> callback);

 private:
  std::shared_ptr<QvPayVerifyCallback> callback_;
};

}  // namespace com::qvdsdk::sdk
