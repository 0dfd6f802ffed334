#pragma once

#include <string>
#include <vector>

namespace rt::java::fakes {

// A stand-in for the maker's payment SDK, in the Java classes the bridge calls: the main class
// of static methods, the API instance and the four callback interfaces. It answers as the SDK
// does, each reply on a Java thread of its own: a payment gets its payment result ("1") and then
// its verification result ("0"); a product request gets every known product asked for; a
// reissue gets the purchases left unconfirmed (none unless a test queues some); subscription
// orders get an empty list. The Deliver methods hand the last registered callback of each kind
// any payload, on the calling thread. For tests and the demo only.
class PaymentSdkFake {
 public:
  static constexpr const char* kMainClass = "com.qvpsdk.core.QVPSDK";
  static constexpr const char* kApiClass = "com.qvpsdk.core.QVPApi";
  static constexpr const char* kPaymentCallback = "com.qvpsdk.core.callbacks.IPaymentCallback";
  static constexpr const char* kReissueCallback = "com.qvpsdk.core.callbacks.IReissueCallback";
  static constexpr const char* kSubsOrdersCallback =
      "com.qvpsdk.core.callbacks.IGetSubsOrdersCallback";
  static constexpr const char* kProductInfosCallback =
      "com.qvpsdk.core.callbacks.IAndroidGetProductInfosCallback";

  struct Received {
    bool initialised = false;
    std::string platform;
    std::string appId;
    std::string publicKey;
    std::string userId;
    bool debug = false;
    std::vector<std::string> versions;
  };

  // Defines the SDK's classes in the JavaVM and forgets everything received before.
  static void Register();
  // Whether the SDK answers requests by itself (default true).
  static void SetAutoReply(bool on);
  // A purchase the next reissue reports, as its PaymentResult JSON.
  static void QueueUnconfirmed(std::string paymentResultJson);

  // Each false when no callback of that kind was registered.
  static bool DeliverPaymentResult(const std::string& data);
  static bool DeliverOrderVerifyResult(const std::string& data);
  static bool DeliverReissue(const std::string& data);
  static bool DeliverProducts(const std::string& json);
  static bool FailProducts();
  static bool DeliverSubsOrders(const std::string& json);
  static bool FailSubsOrders(const std::string& errorCode);

  static Received State();

  PaymentSdkFake() = delete;
};

}  // namespace rt::java::fakes
