#pragma once

#include <string>
#include <vector>

#include "platform/ads_delegate.h"
#include "platform/zorads.h"
#include "runtime/core/actions.h"

// The scripts' side of the advertising SDK. The app key is the attribution bridge's app id
// setting (QvDelegate::android_app_id). Main thread.
class ZorAdsDelegate : public AdsDelegate {
 public:
  using Ads = com::zorads::sdk::ZORADS;

  // The app key given to the SDK.
  static std::string appID_android();

  bool isDebug = false;
  // A slot the scripts may set; the host never calls it.
  ACTION onShowReward;

  const std::string& ScreenId() const { return screenId_; }
  const std::string& BannerId() const { return bannerId_; }

  void InitSDK() override;
  virtual void Regiset_onAdLoaded(Ads::AdCallback callback);
  virtual void Regiset_onAdFailedToLoad(Ads::AdCallback callback);
  virtual void Regiset_onAdClicked(Ads::AdCallback callback);
  virtual void Regiset_onAdClosed(Ads::AdCallback callback);
  virtual void Regiset_onAdDisplayed(Ads::AdCallback callback);
  virtual void Regiset_onAdFailedToDisplay(Ads::AdCallback callback);
  virtual void Regiset_onUserEarnedReward(Ads::RewardCallback callback);
  // Only logs "PreLoadAd:" and the screen slot id.
  virtual void PreLoadAd();
  virtual bool IsCached(const std::string& adSpaceId);
  // Shows the ad when its slot is loaded; else nothing.
  virtual void DisplayAd(const std::string& adSpaceId);
  virtual std::string GetEcpm(const std::string& adSpaceId);
  // The banner always goes to the bottom with no size text; position and size are not passed.
  virtual void DisplayBanner(const std::string& adSpaceId, const std::string& position,
                             const std::string& size);
  virtual void CloseBanner(const std::string& adSpaceId);
  virtual void showTestAdView();
  // Only logs "show Game Reward UI!!!".
  virtual void ShowReward();
  virtual void setUserTags(const std::vector<std::string>* tags);
  void setLogPrintEnable(bool enabled);

 private:
  std::string screenId_ = "1224";
  std::string bannerId_ = "110";
};
