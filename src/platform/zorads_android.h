#pragma once

#include <string>
#include <vector>

#include "runtime/java/java_class.h"

namespace com::zorads::sdk {

// The advertising bridge's Java calls: handles to the SDK's API class (static methods) and its
// logical class, one method per Java call with the SDK's argument order and Java types. A
// failing call throws the JavaException into the caller. Main thread.
class ZORADSAndroid {
 public:
  static constexpr const char* kApiClass = "com.zorads.core.ZORADS";
  static constexpr const char* kLogicalClass = "com.zorads.core.logical.ZORADSSDKLogical";
  static constexpr const char* kAdsListener = "com.zorads.core.listeners.IZorAdsListener";
  static constexpr const char* kBannerHeightListener =
      "com.zorads.core.listeners.IGetBannerHeightListener";

  // The engine's current activity, read from its player class.
  static rt::java::JavaRef CurrentActivity();

  static void RegisterBridgeVersion(const std::string& version);
  static void RegisterEngineVersion(const std::string& version);
  static void Init(const rt::java::JavaRef& activity, const std::string& appKey, bool isDebug);
  static void SetAdsListener(const rt::java::JavaRef& listener);

  static void DisplayTestView(const rt::java::JavaRef& activity);
  // Each id as one String argument, in order.
  static void LoadAd(const std::vector<std::string>& adSpaceIds);
  static void LoadBanner(const std::string& id, const std::string& position,
                         const std::string& size);
  static void HideBanner(const std::string& id);
  static void DisplayBanner(const std::string& id, const std::string& position,
                            const rt::java::JavaRef& activity);
  static void DisplayAd(const std::string& id, const rt::java::JavaRef& activity);
  static void SetUserTags(const std::vector<std::string>& tags);
  static bool IsLoaded(const std::string& id);
  static std::string FetchAdEcpm(const std::string& id);
  static void GetBannerHeight(const std::string& id, const rt::java::JavaRef& listener);
  static void SetUsePrivacyPolicy(bool use);
  static void SetIABUSPrivacyString(const std::string& text);
  static int GetConsentStateAboutCcpa();
  static int GetConsentStateAboutGdpr();
  static void SetIsAgreePrivacyAboutCcpa(bool agree);
  static void SetIsAgreePrivacyAboutGdpr(bool agree);
  static void Destroy();

  ZORADSAndroid() = delete;
};

}  // namespace com::zorads::sdk
