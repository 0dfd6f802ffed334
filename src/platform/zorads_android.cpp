/*
 * Turns each typed C++ call into a static Java call and converts any result back. Version
 * registration and the ads listener go to the logical class, the other SDK calls to the API class,
 * through a pair of handles made on first use. Calls with a variable number of texts go to JavaVM
 * with a ready list of values instead. Showing calls are handed their activity, while the
 * banner-height, privacy and consent calls read the current one themselves.
 */
#include "platform/zorads_android.h"

#include <utility>

#include "runtime/java/java_builtins.h"
#include "runtime/java/java_vm.h"

namespace com::zorads::sdk {
namespace {

using rt::java::JavaClass;
using rt::java::JavaRef;
using rt::java::ResultKind;
using rt::java::Value;

struct Classes {
  JavaClass api{ZORADSAndroid::kApiClass};
  JavaClass logical{ZORADSAndroid::kLogicalClass};
};

const Classes& Sdk() {
  // Built on the first call rather than at program start, and by one thread only even if several
  // arrive together. Should the construction throw, the next call tries again.
  static const Classes classes;
  return classes;
}

// Makes one Value per text in the same order; an empty list gives a call with no arguments.
std::vector<Value> Texts(const std::vector<std::string>& texts) {
  return std::vector<Value>(texts.begin(), texts.end());
}

// Serves calls whose argument count is known only at run time: the ids "a" and "b" become two
// arguments, not one array. `args` is taken by value so that it can be moved into the call.
void CallApiWith(const std::string& method, std::vector<Value> args) {
  rt::java::JavaVM::Instance().CallStatic(Sdk().api.name(), method, ResultKind::Void,
                                          std::move(args));
}

}  // namespace

JavaRef ZORADSAndroid::CurrentActivity() {
  // Read from the static field on each call and not kept, so the result follows a change of
  // activity.
  return JavaClass(rt::java::kPlayerClass).GetStatic<JavaRef>("currentActivity");
}

void ZORADSAndroid::RegisterBridgeVersion(const std::string& version) {
  Sdk().logical.CallStatic("registerBridgeVersion", version);
}

void ZORADSAndroid::RegisterEngineVersion(const std::string& version) {
  Sdk().logical.CallStatic("registerEngineVersion", version);
}

void ZORADSAndroid::Init(const JavaRef& activity, const std::string& appKey, bool isDebug) {
  Sdk().api.CallStatic("init", activity, appKey, isDebug);
}

void ZORADSAndroid::SetAdsListener(const JavaRef& listener) {
  Sdk().logical.CallStatic("setAdsListener", listener);
}

void ZORADSAndroid::DisplayTestView(const JavaRef& activity) {
  Sdk().api.CallStatic("displayTestView", activity);
}

void ZORADSAndroid::LoadAd(const std::vector<std::string>& adSpaceIds) {
  CallApiWith("loadAd", Texts(adSpaceIds));
}

void ZORADSAndroid::LoadBanner(const std::string& id, const std::string& position,
                               const std::string& size) {
  Sdk().api.CallStatic("loadBanner", id, position, size);
}

void ZORADSAndroid::HideBanner(const std::string& id) { Sdk().api.CallStatic("hideBanner", id); }

void ZORADSAndroid::DisplayBanner(const std::string& id, const std::string& position,
                                  const JavaRef& activity) {
  Sdk().api.CallStatic("displayBanner", id, position, activity);
}

void ZORADSAndroid::DisplayAd(const std::string& id, const JavaRef& activity) {
  Sdk().api.CallStatic("displayAd", id, activity);
}

void ZORADSAndroid::SetUserTags(const std::vector<std::string>& tags) {
  // The tags are spread out like the ids in LoadAd, one argument for each.
  CallApiWith("setUserTags", Texts(tags));
}

bool ZORADSAndroid::IsLoaded(const std::string& id) {
  // The template argument names the result type expected from Java, so it has to agree with the
  // Java method's return type.
  return Sdk().api.CallStatic<bool>("isLoaded", id);
}

std::string ZORADSAndroid::FetchAdEcpm(const std::string& id) {
  return Sdk().api.CallStatic<std::string>("fetchAdEcpm", id);
}

void ZORADSAndroid::GetBannerHeight(const std::string& id, const JavaRef& listener) {
  // Uses the activity of this moment, not ZORADS::currentActivity, which is fixed when the facade
  // is made. The activity is the first argument here but the last one in DisplayAd and
  // DisplayBanner.
  Sdk().api.CallStatic("getBannerHeight", CurrentActivity(), id, listener);
}

void ZORADSAndroid::SetUsePrivacyPolicy(bool use) {
  Sdk().api.CallStatic("setUsePrivacyPolicy", CurrentActivity(), use);
}

void ZORADSAndroid::SetIABUSPrivacyString(const std::string& text) {
  Sdk().api.CallStatic("setIABUSPrivacyString", CurrentActivity(), text);
}

int ZORADSAndroid::GetConsentStateAboutCcpa() {
  // std::int32_t matches Java's 32-bit int; ZORADS casts the number to a ConsentState.
  return Sdk().api.CallStatic<std::int32_t>("getConsentStateAboutCcpa", CurrentActivity());
}

int ZORADSAndroid::GetConsentStateAboutGdpr() {
  return Sdk().api.CallStatic<std::int32_t>("getConsentStateAboutGdpr", CurrentActivity());
}

void ZORADSAndroid::SetIsAgreePrivacyAboutCcpa(bool agree) {
  Sdk().api.CallStatic("setIsAgreePrivacyAboutCcpa", CurrentActivity(), agree);
}

void ZORADSAndroid::SetIsAgreePrivacyAboutGdpr(bool agree) {
  Sdk().api.CallStatic("setIsAgreePrivacyAboutGdpr", CurrentActivity(), agree);
}

// ZORADS calls this when the application quits.
void ZORADSAndroid::Destroy() { Sdk().api.CallStatic("destroy"); }

}  // namespace com::zorads::sdk
