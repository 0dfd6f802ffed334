#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt::java::fakes {

// A stand-in for the maker's attribution and analytics SDK, in the Java classes the bridge
// calls: the logical class of static methods, the API instance with its event methods, and the
// listener and callback interfaces. It answers as the SDK does: the install attribution and
// the device information arrive on Java threads of their own, and with an HTTP callback set
// every event gets its HTTP response on one too. For tests and the demo only.
class QvdSdkFake {
 public:
  static constexpr const char* kPackage = "com.qvdsdk.core";
  static constexpr const char* kMainClass = "com.qvdsdk.core.QVDSDK";
  static constexpr const char* kLogicalClass = "com.qvdsdk.core.logical.QVDSDKLogical";
  static constexpr const char* kApiClass = "com.qvdsdk.core.api.QVDApi";
  static constexpr const char* kAttributionListener = "com.qvdsdk.core.api.QVAttributionListener";
  static constexpr const char* kDeviceInfoCallback = "com.qvdsdk.core.api.IGetDeviceInfoCallback";
  static constexpr const char* kPurchaseValidatorListener =
      "com.qvdsdk.core.api.AFPurchaseValidatorListener";
  static constexpr const char* kHttpCallback = "com.qvdsdk.common.http.IQvHttpCallBack";
  // The scene object and method the SDK's debug log messages go to by name.
  static constexpr const char* kLogReceiverObject = "QVDSdk";
  static constexpr const char* kLogReceiverMethod = "OnSdkLog";
  static constexpr const char* kDefaultDeviceInfo =
      "{\"gaid\":\"38400000-8cf0-11bd-b23e-10b96e40000d\",\"android_id\":\"9774d56d682e549c\","
      "\"model\":\"Pixel 7\",\"os\":\"Android 14\"}";
  static constexpr const char* kDefaultInstallAttribution =
      "{\"af_status\":\"Organic\",\"media_source\":\"organic\"}";

  // What the SDK was told, as a test reads it.
  struct Received {
    bool initialised = false;
    std::string appId;
    std::string appKey;
    std::string signWay;
    bool debug = false;
    std::vector<std::string> versions;
    std::optional<bool> privacyAgreed;
  };

  // Defines the SDK's classes in the JavaVM and forgets everything received before.
  static void Register();

  // The reply to every device-information request (default kDefaultDeviceInfo).
  static void SetDeviceInfoReply(std::string json);
  // The attribution delivered when a listener is set, none for no delivery (default
  // kDefaultInstallAttribution, channel "appsflyer").
  static void SetInstallAttribution(std::optional<std::string> json);
  // Delivers an attribution change to the listener set, on a new Java thread; nothing without
  // a listener.
  static void DeliverAttribution(std::string channel, std::string json);
  // Answers the last device-information request on the calling thread; false when none came.
  static bool ReplyDeviceInfo(const std::string& json);

  static Received State();

  QvdSdkFake() = delete;
};

}  // namespace rt::java::fakes
