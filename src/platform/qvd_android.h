#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/java/java_class.h"

namespace com::qvdsdk::sdk {

// The attribution bridge's Java calls: handles to the SDK's main and logical classes, the SDK's
// API instance, and one method per Java call, each passing its arguments in the order and with
// the Java types the SDK's method takes. A failing call throws the JavaException into the
// caller. Main thread.
class QVDAndroid {
 public:
  static constexpr const char* kMainClass = "com.qvdsdk.core.QVDSDK";
  static constexpr const char* kLogicalClass = "com.qvdsdk.core.logical.QVDSDKLogical";
  static constexpr const char* kAttributionListener = "com.qvdsdk.core.api.QVAttributionListener";
  static constexpr const char* kDeviceInfoCallback = "com.qvdsdk.core.api.IGetDeviceInfoCallback";
  static constexpr const char* kPurchaseValidatorListener =
      "com.qvdsdk.core.api.AFPurchaseValidatorListener";
  static constexpr const char* kHttpCallback = "com.qvdsdk.common.http.IQvHttpCallBack";

  // The engine's current activity, read from its player class.
  static rt::java::JavaRef CurrentActivity();

  static void RegisterBridgeVersion(const std::string& version);
  static void RegisterEngineVersion(const std::string& version);
  static void Init(const rt::java::JavaRef& activity, const std::string& appId,
                   const std::string& appKey, const std::string& signWay, bool isDebug);
  // Takes the logical class's API instance when none is held.
  static void ObtainApi();
  static bool HasApi();

  static void SetOnAttributeListener(const rt::java::JavaRef& proxy);
  static void SetHttpCallback(const rt::java::JavaRef& proxy);
  static void SendAttributeData(const std::string& channel, const std::string& jsonAttr);
  static void LogEventLogin(const std::string& type, const std::string& channel,
                            const std::string& name, std::int64_t intime, std::int64_t outtime,
                            const std::string& toplevelid, const std::string& userlevel,
                            int coinnum, int diamondnum, int starnum, const std::string& json);
  static void LogEventRegist(const std::string& registChannel, const std::string& name,
                             const std::string& json);
  static void LogEventPurchase(const std::string& channel, const std::string& itemid,
                               const std::string& itemName, int usdPrice, int price,
                               const std::string& currency, bool istrial, bool istest,
                               bool isScalp, const std::string& json);
  static void LogEventCompletedTutorial(const std::vector<std::string>& firstSix, int times,
                                        const std::string& userfrom, const std::string& json);
  static void LogCustomEvent(const std::string& eventName, const std::string& eventId,
                             const std::string& json);
  static void AfSendEvent(const std::string& eventName, const std::string& json);
  static void TrackAd(const std::vector<std::string>& nineTexts, int coinnum, int diamondnum,
                      int starnum, const std::string& json);
  static void TrackLevel(const std::vector<std::string>& firstFour, int playtimes,
                         const std::vector<std::string>& nextSix, int coinnum, int diamondnum,
                         int starnum, const std::string& json);
  static void TrackProduct(const std::vector<std::string>& firstFour, int propnum, int propnewnum,
                           const std::vector<std::string>& nextEight, const std::string& json);
  static void TrackEventLoading(bool isSuccess, const std::string& json);
  static void SetTags(const rt::java::JavaRef& tags);
  static void SetOnlineTimeParams(const std::string& json);
  static void SendNewUserEvent(const std::string& json);
  static void GetDeviceInfo(const rt::java::JavaRef& proxy);
  static std::string GetAttributionData(const std::string& channel);
  static void TrackCCPA(bool isAgree, const std::string& json);
  static void SetUserIsAgreePrivacyPolicy(bool agree);
  static bool IsAgreePrivacyPolicy();

  // Forgets the API instance; for tests.
  static void Reset();

  QVDAndroid() = delete;
};

}  // namespace com::qvdsdk::sdk
