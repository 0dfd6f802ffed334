#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_params.h"
#include "platform/qvd_callbacks.h"
#include "platform/qvd_utils.h"
#include "platform/sdk_facade.h"
#include "runtime/core/actions.h"

namespace com::qvdsdk::sdk {

// The attribution and analytics SDK's facade: checks arguments and initialisation, then makes
// the SDK's Java calls through QVDAndroid. Event parameters go to Java as one JSON text, the
// empty text for missing parameters. Its messages go through Utils::Log. Main thread, except
// the callback getters, which the Java threads' proxies read.
class QVDSdk final : public SdkFacade<QVDSdk> {
 public:
  static constexpr const char* kObjectName = "QVDSdk";
  static constexpr const char* kNotInitText = "QVDSdk: SDK not init .";
  static constexpr const char* sdkVer = "3.1.18";
  // The method the SDK calls by name on the facade object to write to the engine log.
  static constexpr const char* kLogMethod = "OnSdkLog";

  enum class AttributeChannel { AppsFlyer = 0, Adjust = 1 };

  static void Log(const std::string& text) { Utils::Log(text); }
  // A failing closure's text, through Utils::Log.
  static void LogDrainFailure(const std::exception_ptr& failure);

  static void init(const std::string& appId, const std::string& appKey, const std::string& signWay,
                   bool isDebug = false);
  static void setOnAttributeListener(std::shared_ptr<QvOnattributeChangedListener> listener);
  static void setHttpCallback(std::shared_ptr<QvHttpCallback> callback);
  static void setPayVerifyCallback(std::shared_ptr<QvPayVerifyCallback> callback);
  static void sendAttributeData(const std::string& channel, const std::string& jsonAttr);
  static void logEventLogin(const std::string& type, const std::string& channel,
                            const std::string& name, std::int64_t intime, std::int64_t outtime,
                            const std::string& toplevelid, const std::string& userlevel,
                            int coinnum, int diamondnum, int starnum, const EventParams* params);
  static void logEventRegist(const std::string& registChannel, const std::string& name,
                             const EventParams* params);
  static void logEventPurchase(const std::string& channel, const std::string& itemid,
                               const std::string& itemName, int usdPrice, int price,
                               const std::string& currency, bool isTest, bool isTrial,
                               bool isScalp, const EventParams* params);
  static void logEventCompletedTutorial(const std::string& type, const std::string& state,
                                        const std::string& channel, const std::string& levelid,
                                        const std::string& userlevel, const std::string& abtest,
                                        int length, const std::string& userfrom,
                                        const EventParams* params);
  static void logCustomEvent(const std::string& eventName, const std::string& eventId,
                             const EventParams* params);
  static void logAppsFlyerCustomEvent(const std::string& eventName, const EventParams* params);
  static void trackAd(const std::string& type, const std::string& adtype,
                      const std::string& entryid, const std::string& adid,
                      const std::string& adplatform, const std::string& positionid,
                      const std::string& levelid, const std::string& userlevel,
                      const std::string& toplevelid, int coinnum, int diamondnum, int starnum,
                      const EventParams* params);
  static void trackLevel(const std::string& type, const std::string& levelid,
                         const std::string& userlevel, const std::string& activityid,
                         int playtimes, const std::string& leveltype, const std::string& result,
                         const std::string& source, const std::string& abtest, int usepropcont,
                         const std::string& toplevelid, int coinnum, int diamondnum, int starnum,
                         const EventParams* params);
  static void trackProduct(const std::string& type, const std::string& proptype,
                           const std::string& propid, const std::string& propname, int propnum,
                           int propnewnum, const std::string& scene, const std::string& levelid,
                           const std::string& userlevel, const std::string& uniqueid,
                           const std::string& source, const std::string& abtest,
                           const std::string& toplevelid, const std::string& inlevel,
                           const EventParams* params);
  static void trackEventLoading(bool isSuccess, const EventParams* params);
  // Nothing at all for a missing or empty list.
  static void setTags(const std::vector<std::string>* tags);
  // Nothing for missing parameters; no init check.
  static void setOnlineTimeParams(const EventParams* params);
  static void sendNewUserEvent(const EventParams* params);
  static void getDeviceInfo(ACTION_STRING callback);
  static std::string getAttributeWithChannel(AttributeChannel channel);
  static void trackCCPA(bool isAgree, const EventParams* params);
  static void setUserIsAgreePrivatePolicy(bool agree);
  static bool isUserAgreePrivatePolicy();

  // The stored callbacks; any thread.
  static std::shared_ptr<QvOnattributeChangedListener> changedListener();
  static std::shared_ptr<QvHttpCallback> httpCallback();
  static std::shared_ptr<QvPayVerifyCallback> payVerifyCallback();
  static ACTION_STRING onDeviceInfoCallback();

  // Back to the state before any use: not initialised, no facade, callbacks or queued closures;
  // for tests.
  static void ResetState();

  // Writes the SDK's text to the engine log.
  void OnSdkLog(const std::string& text);

 protected:
  void Awake() override;

 private:
  static void initAndroid(const std::string& appId, const std::string& appKey,
                          const std::string& signWay, bool isDebug);
};

}  // namespace com::qvdsdk::sdk
