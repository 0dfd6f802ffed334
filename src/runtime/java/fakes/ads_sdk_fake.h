#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt::java::fakes {

// A stand-in for the maker's advertising SDK, in the Java classes the bridge calls: the API
// class of static methods, the logical class and the two listener interfaces. A loaded slot
// reports onAdLoaded on a Java thread and is then cached; displaying it reports onAdDisplayed,
// then (rewarded slots) onUserEarnedReward, then onAdClosed, and uncaches it. Banner heights
// come back on a Java thread. For tests and the demo only.
class AdsSdkFake {
 public:
  static constexpr const char* kApiClass = "com.zorads.core.ZORADS";
  static constexpr const char* kLogicalClass = "com.zorads.core.logical.ZORADSSDKLogical";
  static constexpr const char* kAdsListener = "com.zorads.core.listeners.IZorAdsListener";
  static constexpr const char* kBannerHeightListener =
      "com.zorads.core.listeners.IGetBannerHeightListener";
  static constexpr int kBannerHeight = 150;

  struct Received {
    bool initialised = false;
    std::string appKey;
    bool debug = false;
    std::vector<std::string> versions;
    std::vector<std::string> tags;
    bool destroyed = false;
  };

  // Defines the SDK's classes in the JavaVM and forgets everything received before.
  static void Register();
  // Marks a slot loaded without an event.
  static void SetCached(const std::string& slot, bool cached);
  static void SetEcpm(const std::string& slot, std::string ecpm);
  // Calls the registered listener's method with the payload on the calling thread; false
  // without a listener.
  static bool Deliver(const std::string& method, const std::optional<std::string>& payload);

  static Received State();

  AdsSdkFake() = delete;
};

}  // namespace rt::java::fakes
