/*
 * Stands between the scripts and the SDK's Java calls. Loading, showing and querying ads first ask
 * checkAvailable and then reject an empty slot id, while the calls to load, show or hide a banner
 * and the consent calls go straight through. init makes the facade, starts the Java SDK and
 * installs the listener that feeds the facade's callback slots. The facade, `currentActivity` and
 * `isInit` are static state shared by these calls, and ResetState clears them.
 */
#include "platform/zorads.h"

#include <stdexcept>

#include "platform/zorads_android.h"
#include "platform/zorads_proxies.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"
#include "runtime/device/device_info.h"
#include "runtime/java/java_messages.h"

namespace com::zorads::sdk {
namespace {

// A slot id the SDK may be given; else the slot error is logged.
bool ValidSlot(const std::optional<std::string>& id) {
  // Only an absent or empty id is rejected; whether the SDK knows the slot is not checked here.
  if (id && !id->empty()) return true;
  rt::Debug::Log(ZORADS::kSlotError);
  return false;
}

const char* PositionText(BannerPosition position) {
  switch (position) {
    case BannerPosition::BannerPositionTop:
      return ZORBanner::Position_TOP;
    case BannerPosition::BannerPositionBottom:
      return ZORBanner::Position_BOTTOM;
  }
  // Reached only by a value cast from outside the enum, such as 2, because both named positions
  // return above.
  throw std::invalid_argument("banner position is invalid");
}

}  // namespace

void ZORADS::Log(const std::string& text) { rt::Debug::Log(text); }

void ZORADS::LogDrainFailure(const std::exception_ptr& failure) {
  rt::LogCaughtException(failure);
}

rt::Ref<ZORADS> ZORADS::Facade() {
  // An existing facade is returned without a Java call, so `currentActivity` stays the activity of
  // the moment the facade was made.
  if (instance) return instance;
  // The result is not used because `instance` is returned below, which relies on getInstance
  // having filled it.
  getInstance();
  currentActivity = ZORADSAndroid::CurrentActivity();
  return instance;
}

// Binds the name the SDK sends to the member OnZorAdsLog, so its messages reach the engine log.
void ZORADS::Awake() { rt::java::JavaMessages::RegisterReceiver(kLogMethod, &ZORADS::OnZorAdsLog); }

void ZORADS::OnZorAdsLog(const std::string& text) { rt::Debug::Log(text); }

void ZORADS::OnApplicationQuit() {
  rt::Debug::Log("ZORADS: application quit, destroying the SDK");
  ZORADSAndroid::Destroy();
}

void ZORADS::init(const std::optional<std::string>& appId, bool isDebug) {
  // Made before the id is checked, so the facade and its callback slots exist even when init
  // returns early.
  const rt::Ref<ZORADS> facade = Facade();
  // `*appId` is read below without another test, so this check has to fail for an absent id.
  if (!checkInitParams({appId})) return;
  ZORADSAndroid::RegisterBridgeVersion(sdkVer);
  ZORADSAndroid::RegisterEngineVersion(rt::DeviceInfo::Facts().engine_version);
  ZORADSAndroid::Init(currentActivity, *appId, isDebug);
  ZORADSAndroid::SetAdsListener(std::make_shared<ZorAdsListener>(facade));
  // Set last: when one of the Java calls above throws, the flag keeps its earlier value.
  isInit = true;
}

void ZORADS::showTestAdView() {
  if (!checkAvailable()) return;
  ZORADSAndroid::DisplayTestView(currentActivity);
}

void ZORADS::loadAd(const std::optional<std::string>& adSpaceId) {
  if (!checkAvailable()) return;
  rt::Debug::Log("loadAd . >>>>>adSpaceId=" + adSpaceId.value_or(""));
  if (!ValidSlot(adSpaceId)) return;
  // Goes as a list of one, so both overloads end in the same Java call.
  ZORADSAndroid::LoadAd({*adSpaceId});
}

void ZORADS::loadAd(const std::vector<std::string>* adSpaceIds) {
  if (!checkAvailable()) return;
  std::string listed;
  // Joins the ids for the log only: "a" and "b" are logged as "a,b", and a null list as empty
  // text.
  if (adSpaceIds)
    for (const std::string& id : *adSpaceIds) listed += (listed.empty() ? "" : ",") + id;
  rt::Debug::Log("loadAd . >>>>>adSpaceId=" + listed);
  if (adSpaceIds == nullptr || adSpaceIds->empty()) {
    rt::Debug::Log(kSlotError);
    return;
  }
  ZORADSAndroid::LoadAd(*adSpaceIds);
}

void ZORADS::loadBanner(const std::string& adSpaceId, const std::string& position,
                        const std::string& size) {
  ZORADSAndroid::LoadBanner(adSpaceId, position, size);
}

void ZORADS::loadBanner(const std::string& adSpaceId, BannerPosition position) {
  ZORADSAndroid::LoadBanner(adSpaceId, PositionText(position), "");
}

void ZORADS::hideBanner(const std::string& adSpaceId) { ZORADSAndroid::HideBanner(adSpaceId); }

void ZORADS::displayBanner(const std::string& adSpaceId, const std::string& position) {
  ZORADSAndroid::DisplayBanner(adSpaceId, position, currentActivity);
}

void ZORADS::displayBanner(const std::string& adSpaceId, BannerPosition position) {
  ZORADSAndroid::DisplayBanner(adSpaceId, PositionText(position), currentActivity);
}

void ZORADS::displayAd(const std::optional<std::string>& adSpaceId) {
  if (!checkAvailable()) return;
  // Logged before the slot check, so a rejected id also leaves a trace of the attempt.
  rt::Debug::Log("showAds . >>>>>adSpaceId=" + adSpaceId.value_or(""));
  if (!ValidSlot(adSpaceId)) return;
  ZORADSAndroid::DisplayAd(*adSpaceId, currentActivity);
}

void ZORADS::setUserTags(const std::vector<std::string>* tags) {
  if (tags == nullptr || tags->empty()) {
    rt::Debug::Log(kTagsError);
    return;
  }
  ZORADSAndroid::SetUserTags(*tags);
}

bool ZORADS::isLoaded(const std::optional<std::string>& adSpaceId) {
  // False therefore means "not loaded", "SDK not available" or "no slot id"; the caller cannot
  // tell them apart.
  if (!checkAvailable() || !ValidSlot(adSpaceId)) return false;
  return ZORADSAndroid::IsLoaded(*adSpaceId);
}

std::string ZORADS::fetchAdEcpm(const std::optional<std::string>& adSpaceId) {
  // The fallback is the text "0", so a caller that parses the result as a number still gets one.
  if (!checkAvailable() || !ValidSlot(adSpaceId)) return "0";
  return ZORADSAndroid::FetchAdEcpm(*adSpaceId);
}

void ZORADS::getBannerHeight(const std::optional<std::string>& adSpaceId, ACTION_INT callBack) {
  const rt::Ref<ZORADS> facade = Facade();
  // Stored before the checks, so a call that returns early still replaces the previous callback.
  // The slot is shared by all ad slots and read when the answer is delivered, so a late answer
  // goes to the callback set last.
  facade->onGetBannerHeight.Set(callBack);
  if (!checkAvailable() || !ValidSlot(adSpaceId)) return;
  ZORADSAndroid::GetBannerHeight(*adSpaceId, std::make_shared<GetBannerHeightCallback>(facade));
}

void ZORADS::clickTrackEvent(const std::optional<std::string>& adId) {
  if (!checkAvailable()) return;
  rt::Debug::Log("clickTrackEvent . >>>>>adId=" + adId.value_or(""));
  ValidSlot(adId);
}

void ZORADS::displayTrackEvent(const std::optional<std::string>& adId) {
  if (!checkAvailable()) return;
  rt::Debug::Log("clickTrackEvent . >>>>>adId=" + adId.value_or(""));
  ValidSlot(adId);
}

void ZORADS::setUsePrivacyPolicy(bool use) { ZORADSAndroid::SetUsePrivacyPolicy(use); }

void ZORADS::setIABUSPrivacyString(const std::optional<std::string>& text) {
  // Absent or empty text is not sent, so this call cannot be used to clear a string given earlier.
  if (!text || text->empty()) return;
  ZORADSAndroid::SetIABUSPrivacyString(*text);
}

ConsentState ZORADS::getConsentStateAboutCCPA() {
  // The Java int is taken by value: 1 becomes ConsentStateSharePrivacy and 2
  // ConsentStateNoSharePrivacy. The cast checks no range, so another number passes through as a
  // value without a name.
  return static_cast<ConsentState>(ZORADSAndroid::GetConsentStateAboutCcpa());
}

ConsentState ZORADS::getConsentStateAboutGDPR() {
  return static_cast<ConsentState>(ZORADSAndroid::GetConsentStateAboutGdpr());
}

void ZORADS::setUserConsentSharePrivacyAboutCCPA(bool agree) {
  ZORADSAndroid::SetIsAgreePrivacyAboutCcpa(agree);
}

void ZORADS::setUserConsentSharePrivacyAboutGDPR(bool agree) {
  ZORADSAndroid::SetIsAgreePrivacyAboutGdpr(agree);
}

void ZORADS::setLogPrintEnable(bool) {}

void ZORADS::ResetState() {
  isInit = false;
  instance = {};
  currentActivity = nullptr;
  // Queued closures hold a reference to the old facade; clearing them releases it and keeps an
  // earlier event from reaching a later test.
  actionlist().Clear();
}

}  // namespace com::zorads::sdk
