#pragma once

#include "runtime/java/java_proxy.h"

namespace com::qvpsdk::sdk {

// The payment SDK's callbacks. Each runs on a Java thread: it reads the reply into its records
// and queues one closure on QVPSDK's action list that hands them to the scripts' callback of
// that moment, at the facade's next frame. A reply is dropped when the callback it is for is not
// set when it arrives. The engine log gets the callback's name, status, order id and error code
// only; the raw reply goes through QVPLogger.

// onPaymentResult and onOrderVerifyResult: one PaymentResult each.
class PaymentCallbackProxy final : public rt::java::JavaProxy {
 public:
  PaymentCallbackProxy();
};

// onReissueVerifyResult: {"target":[PaymentResult...]}.
class ReissueCallbackProxy final : public rt::java::JavaProxy {
 public:
  ReissueCallbackProxy();
};

// onSuccess: {"target":[SubsOrder...]}, "" for none; onFailed: the error code.
class SubsOrdersCallbackProxy final : public rt::java::JavaProxy {
 public:
  SubsOrdersCallbackProxy();
};

// onProductsInfo: {"keys":[...],"values":[Product...]}, "" for none; onFailed: no payload.
class ProductInfosCallbackProxy final : public rt::java::JavaProxy {
 public:
  ProductInfosCallbackProxy();
};

}  // namespace com::qvpsdk::sdk
