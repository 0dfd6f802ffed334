#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk_facade.h"
#include "platform/shared_callback.h"
#include "platform/zorads_records.h"
#include "runtime/core/actions.h"
#include "runtime/java/java_value.h"

namespace com::zorads::sdk {

// The advertising SDK's facade: checks arguments, slot ids and initialisation, then makes the
// SDK's static Java calls through ZORADSAndroid; ad events come back through ZorAdsListener to
// the scripts' callbacks on this behaviour, at its frames. It writes to the engine log directly.
// Main thread, except the callback slots, which the Java threads' proxies read.
class ZORADS final : public SdkFacade<ZORADS> {
 public:
  using AdCallback = std::function<void(const std::shared_ptr<ZorAd>&)>;
  using RewardCallback = std::function<void(const ZorRewardItem&)>;

  static constexpr const char* kObjectName = "ZORADS";
  static constexpr const char* kNotInitText = "ZORADS: SDK not init .";
  static constexpr const char* sdkVer = "4.3.7";
  static constexpr const char* kSlotError = "严重错误： 传入的广告位不合法";
  static constexpr const char* kTagsError = "严重错误： 传入的分层不合法";
  // The method the SDK calls by name on the facade object to write to the engine log.
  static constexpr const char* kLogMethod = "OnZorAdsLog";

  // Read when the facade object is made.
  static inline rt::java::JavaRef currentActivity;

  SharedCallback<AdCallback> onAdLoadedAction;
  SharedCallback<AdCallback> onAdFailedToLoadAction;
  SharedCallback<AdCallback> onAdClickedAction;
  SharedCallback<AdCallback> onAdClosedAction;
  SharedCallback<AdCallback> onAdDisplayedAction;
  SharedCallback<AdCallback> onAdFailedToDisplayAction;
  SharedCallback<RewardCallback> onUserEarnedReward;
  SharedCallback<ACTION_INT> onGetBannerHeight;

  static void Log(const std::string& text);
  static void LogDrainFailure(const std::exception_ptr& failure);
  // getInstance, also taking the current activity when it makes the facade.
  static rt::Ref<ZORADS> Facade();

  static void init(const std::optional<std::string>& appId, bool isDebug);
  static void showTestAdView();
  static void loadAd(const std::optional<std::string>& adSpaceId);
  static void loadAd(const std::vector<std::string>* adSpaceIds);
  static void loadBanner(const std::string& adSpaceId, const std::string& position,
                         const std::string& size);
  // Throws std::invalid_argument "banner position is invalid" for a value outside the enum.
  static void loadBanner(const std::string& adSpaceId, BannerPosition position);
  static void hideBanner(const std::string& adSpaceId);
  static void displayBanner(const std::string& adSpaceId, const std::string& position);
  static void displayBanner(const std::string& adSpaceId, BannerPosition position);
  static void displayAd(const std::optional<std::string>& adSpaceId);
  static void setUserTags(const std::vector<std::string>* tags);
  static bool isLoaded(const std::optional<std::string>& adSpaceId);
  static std::string fetchAdEcpm(const std::optional<std::string>& adSpaceId);
  static void getBannerHeight(const std::optional<std::string>& adSpaceId, ACTION_INT callBack);
  static void clickTrackEvent(const std::optional<std::string>& adId);
  static void displayTrackEvent(const std::optional<std::string>& adId);
  static void setUsePrivacyPolicy(bool use);
  static void setIABUSPrivacyString(const std::optional<std::string>& text);
  static ConsentState getConsentStateAboutCCPA();
  static ConsentState getConsentStateAboutGDPR();
  static void setUserConsentSharePrivacyAboutCCPA(bool agree);
  static void setUserConsentSharePrivacyAboutGDPR(bool agree);
  static void setLogPrintEnable(bool enabled);

  // Back to the state before any use; for tests.
  static void ResetState();

  void OnZorAdsLog(const std::string& text);

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
};

}  // namespace com::zorads::sdk
