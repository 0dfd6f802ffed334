/*
 * Forwards the scripts' ad requests to the static ZORADS calls and puts their callbacks into the
 * slots of the one ZORADS facade. Registering goes through Facade(), which makes the facade when
 * there is none, so callbacks can be registered before InitSDK. Each event has a single slot, so a
 * later registration replaces the earlier one.
 */
#include "platform/zor_ads_delegate.h"

#include <utility>

#include "platform/qv_delegate.h"
#include "runtime/core/debug_log.h"

using com::zorads::sdk::BannerPosition;
using com::zorads::sdk::ZORADS;

std::string ZorAdsDelegate::appID_android() { return QvDelegate::android_app_id(); }

void ZorAdsDelegate::InitSDK() {
  const std::string appId = appID_android();
  // An empty id only brings a warning; the call below still happens, and ZORADS::init makes its
  // own check of the id.
  if (appId.empty())
    rt::Debug::LogWarning(std::string("ZorAdsDelegate: no app id is set (") +
                          QvDelegate::kAppIdVariable + ")");
  // `isDebug` is read at this moment, so it has to be set before InitSDK; changing it later does
  // not reach the SDK.
  ZORADS::init(appId, isDebug);
}

void ZorAdsDelegate::Regiset_onAdLoaded(Ads::AdCallback callback) {
  ZORADS::Facade()->onAdLoadedAction.Set(std::move(callback));
}

void ZorAdsDelegate::Regiset_onAdFailedToLoad(Ads::AdCallback callback) {
  ZORADS::Facade()->onAdFailedToLoadAction.Set(std::move(callback));
}

void ZorAdsDelegate::Regiset_onAdClicked(Ads::AdCallback callback) {
  ZORADS::Facade()->onAdClickedAction.Set(std::move(callback));
}

void ZorAdsDelegate::Regiset_onAdClosed(Ads::AdCallback callback) {
  ZORADS::Facade()->onAdClosedAction.Set(std::move(callback));
}

void ZorAdsDelegate::Regiset_onAdDisplayed(Ads::AdCallback callback) {
  ZORADS::Facade()->onAdDisplayedAction.Set(std::move(callback));
}

void ZorAdsDelegate::Regiset_onAdFailedToDisplay(Ads::AdCallback callback) {
  ZORADS::Facade()->onAdFailedToDisplayAction.Set(std::move(callback));
}

void ZorAdsDelegate::Regiset_onUserEarnedReward(Ads::RewardCallback callback) {
  ZORADS::Facade()->onUserEarnedReward.Set(std::move(callback));
}

void ZorAdsDelegate::PreLoadAd() { rt::Debug::Log("PreLoadAd:" + ScreenId()); }

bool ZorAdsDelegate::IsCached(const std::string& adSpaceId) { return ZORADS::isLoaded(adSpaceId); }

// Asks the virtual IsCached, so an override of it also decides what is shown here. An empty id
// counts as not loaded.
void ZorAdsDelegate::DisplayAd(const std::string& adSpaceId) {
  if (IsCached(adSpaceId)) ZORADS::displayAd(adSpaceId);
}

// The result is text, and it is "0" when the SDK is not available or the id is empty.
std::string ZorAdsDelegate::GetEcpm(const std::string& adSpaceId) {
  return ZORADS::fetchAdEcpm(adSpaceId);
}

void ZorAdsDelegate::DisplayBanner(const std::string& adSpaceId, const std::string&,
                                   const std::string&) {
  // ZORADS turns this into the id, the text "BOTTOM" and an empty size.
  ZORADS::loadBanner(adSpaceId, BannerPosition::BannerPositionBottom);
}

void ZorAdsDelegate::CloseBanner(const std::string& adSpaceId) { ZORADS::hideBanner(adSpaceId); }

void ZorAdsDelegate::showTestAdView() { ZORADS::showTestAdView(); }

void ZorAdsDelegate::ShowReward() { rt::Debug::Log("show Game Reward UI!!!"); }

void ZorAdsDelegate::setUserTags(const std::vector<std::string>* tags) { ZORADS::setUserTags(tags); }

void ZorAdsDelegate::setLogPrintEnable(bool enabled) { ZORADS::setLogPrintEnable(enabled); }
