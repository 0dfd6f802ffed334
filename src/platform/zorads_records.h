#pragma once

#include <string>

namespace com::zorads::sdk {

// An SDK error: its code and message.
struct ZorError {
  std::string code;
  std::string message;
};

// One ad event's ad: the slot, the ad's type (a ZorAdType text), the platform that served it,
// and the error of a failed load or display. Its text form is its JSON.
struct ZorAd {
  virtual ~ZorAd() = default;

  std::string positionId;
  std::string adType;
  std::string platformId;
  std::string platformDesc;
  ZorError error;

  std::string ToString() const;
};

struct ZorButtonAd final : ZorAd {};
struct ZorNativeAd final : ZorAd {};

// A reward earned by watching an ad.
struct ZorRewardItem {
  std::string platform;
  std::string zorPosId;
  std::string platformPosId;
  std::string rewardType;
  std::string rewardAmount;

  std::string ToString() const;
};

struct ZorAdType {
  static constexpr const char* INTERSTITIALAD = "0";
  static constexpr const char* BANNERAD = "1";
  static constexpr const char* BUTTONAD = "2";
  static constexpr const char* NATIVEAD = "5";
  static constexpr const char* REWARDEDAD = "4";
  static constexpr const char* UNKOWN = "-1";
};

struct ZORBanner {
  static constexpr const char* Position_TOP = "TOP";
  static constexpr const char* Position_BOTTOM = "BOTTOM";
  static constexpr const char* Size_BANNER_50 = "BANNER_50";
  static constexpr const char* Size_BANNER_90 = "BANNER_90";
  static constexpr const char* Size_RECTANGLE_HEIGHT_250 = "BANNER_250";
};

enum class BannerPosition { BannerPositionBottom = 0, BannerPositionTop = 1 };
enum class ConsentState { ConsentStateUnknow = 0, ConsentStateSharePrivacy = 1, ConsentStateNoSharePrivacy = 2 };

// Registers the records the SDK's events fill; once, any thread.
void RegisterAdRecordTypes();

}  // namespace com::zorads::sdk
