/*
 * Forwards each call to the Java SDK by method name, packing the arguments into a list of Java
 * values. Calls go one of two ways: static ones through the logical class from Sdk(), and instance
 * ones through CallApi on the object held in g_api. ObtainApi fills g_api and Reset clears it, so
 * ObtainApi has to run before the instance calls. The static calls do not depend on it.
 */
#include "platform/qvd_android.h"

#include <utility>

#include "runtime/java/java_builtins.h"

namespace com::qvdsdk::sdk {
namespace {

using rt::java::JavaClass;
using rt::java::JavaRef;
using rt::java::ResultKind;
using rt::java::Value;

// The SDK's classes, made when the layer is first used; the main class is held, not called.
struct Classes {
  // The handles are built from the class names in QVDAndroid.
  JavaClass main{QVDAndroid::kMainClass};
  JavaClass logical{QVDAndroid::kLogicalClass};
};

// Built on the first call and kept for the life of the process; Reset does not touch it. Should
// building it throw, the next call tries again.
const Classes& Sdk() {
  static const Classes classes;
  return classes;
}

// The SDK's API instance, shared by every instance call below; null until ObtainApi has fetched it
// and again after Reset.
JavaRef g_api;

// Runs a method without a result on the held instance. The list must match the Java method's
// parameters in number, order and type, since the compiler cannot check a method looked up by
// name.
void CallApi(const std::string& method, std::vector<Value> args) {
  rt::java::CallMethod(g_api, method, ResultKind::Void, std::move(args));
}

// Adds one argument per text, in order. The number of texts is not checked, so a list of the wrong
// length shifts every argument after it.
void AppendTexts(std::vector<Value>& args, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) args.emplace_back(text);
}

}  // namespace

// Read afresh on each call and not kept, so a replaced activity is picked up by the next call.
JavaRef QVDAndroid::CurrentActivity() {
  return JavaClass(rt::java::kPlayerClass).GetStatic<JavaRef>("currentActivity");
}

void QVDAndroid::RegisterBridgeVersion(const std::string& version) {
  Sdk().logical.CallStatic("registerBridgeVersion", version);
}

void QVDAndroid::RegisterEngineVersion(const std::string& version) {
  Sdk().logical.CallStatic("registerEngineVersion", version);
}

void QVDAndroid::Init(const JavaRef& activity, const std::string& appId, const std::string& appKey,
                      const std::string& signWay, bool isDebug) {
  Sdk().logical.CallStatic("init", activity, appId, appKey, signWay, isDebug);
}

// Keeps an instance that is already held, so repeated calls cost no Java call. If getInstance
// gives null, nothing is held and the next call asks again.
void QVDAndroid::ObtainApi() {
  if (!g_api) g_api = Sdk().logical.CallStatic<JavaRef>("getInstance");
}

bool QVDAndroid::HasApi() { return g_api != nullptr; }

void QVDAndroid::SetOnAttributeListener(const JavaRef& proxy) {
  CallApi("setOnAttributeListener", {proxy});
}

void QVDAndroid::SetHttpCallback(const JavaRef& proxy) { CallApi("setHttpCallback", {proxy}); }

void QVDAndroid::SendAttributeData(const std::string& channel, const std::string& jsonAttr) {
  // The SDK takes a JSONObject here and not a text. Text that does not parse as a JSON object
  // makes that constructor throw, and sendAttributeData is then not called.
  CallApi("sendAttributeData", {channel, rt::java::NewObject("org.json.JSONObject", jsonAttr)});
}

void QVDAndroid::LogEventLogin(const std::string& type, const std::string& channel,
                               const std::string& name, std::int64_t intime, std::int64_t outtime,
                               const std::string& toplevelid, const std::string& userlevel,
                               int coinnum, int diamondnum, int starnum, const std::string& json) {
  // The two times go as 64-bit values, Java longs, while the three counts are Java ints; narrowing
  // either time would change the argument's type.
  CallApi("logEventLogin", {type, channel, name, intime, outtime, toplevelid, userlevel, coinnum,
                            diamondnum, starnum, json});
}

void QVDAndroid::LogEventRegist(const std::string& registChannel, const std::string& name,
                                const std::string& json) {
  CallApi("logEventRegist", {registChannel, name, json});
}

void QVDAndroid::LogEventPurchase(const std::string& channel, const std::string& itemid,
                                  const std::string& itemName, int usdPrice, int price,
                                  const std::string& currency, bool istrial, bool istest,
                                  bool isScalp, const std::string& json) {
  // Three flags stand side by side with the trial flag first; swapping two of them still compiles.
  CallApi("logEventPurchase", {channel, itemid, itemName, usdPrice, price, currency, istrial,
                               istest, isScalp, json});
}

// Makes nine Java arguments: six texts, the count, then two more texts.
void QVDAndroid::LogEventCompletedTutorial(const std::vector<std::string>& firstSix, int times,
                                           const std::string& userfrom, const std::string& json) {
  std::vector<Value> args;
  AppendTexts(args, firstSix);
  args.insert(args.end(), {times, userfrom, json});
  CallApi("logEventCompletedTutorial", std::move(args));
}

void QVDAndroid::LogCustomEvent(const std::string& eventName, const std::string& eventId,
                                const std::string& json) {
  CallApi("logCustomEvent", {eventName, eventId, json});
}

void QVDAndroid::AfSendEvent(const std::string& eventName, const std::string& json) {
  CallApi("afSendEvent", {eventName, json});
}

// Makes thirteen Java arguments: nine texts, three counts and the JSON.
void QVDAndroid::TrackAd(const std::vector<std::string>& nineTexts, int coinnum, int diamondnum,
                         int starnum, const std::string& json) {
  std::vector<Value> args;
  AppendTexts(args, nineTexts);
  args.insert(args.end(), {coinnum, diamondnum, starnum, json});
  CallApi("trackAd", std::move(args));
}

// Makes fifteen Java arguments. The texts come in two lists because playtimes sits between them,
// as the fifth argument.
void QVDAndroid::TrackLevel(const std::vector<std::string>& firstFour, int playtimes,
                            const std::vector<std::string>& nextSix, int coinnum, int diamondnum,
                            int starnum, const std::string& json) {
  std::vector<Value> args;
  AppendTexts(args, firstFour);
  args.emplace_back(playtimes);
  AppendTexts(args, nextSix);
  args.insert(args.end(), {coinnum, diamondnum, starnum, json});
  CallApi("trackLevel", std::move(args));
}

// Also fifteen arguments: four texts, the two counts in places five and six, eight texts and the
// JSON.
void QVDAndroid::TrackProduct(const std::vector<std::string>& firstFour, int propnum,
                              int propnewnum, const std::vector<std::string>& nextEight,
                              const std::string& json) {
  std::vector<Value> args;
  AppendTexts(args, firstFour);
  args.insert(args.end(), {propnum, propnewnum});
  AppendTexts(args, nextEight);
  args.emplace_back(json);
  CallApi("trackProduct", std::move(args));
}

void QVDAndroid::TrackEventLoading(bool isSuccess, const std::string& json) {
  CallApi("trackEventLoading", {isSuccess, json});
}

void QVDAndroid::SetTags(const JavaRef& tags) { CallApi("setTags", {tags}); }

void QVDAndroid::SetOnlineTimeParams(const std::string& json) {
  // The activity goes first, ahead of the JSON.
  CallApi("setOnlineTimeParams", {CurrentActivity(), json});
}

void QVDAndroid::SendNewUserEvent(const std::string& json) { CallApi("sendNewUserEvent", {json}); }

void QVDAndroid::GetDeviceInfo(const JavaRef& proxy) { CallApi("getDeviceInfo", {proxy}); }

// The one instance call with a result, so it bypasses CallApi, which asks for Void, and converts
// the returned Java value to a text.
std::string QVDAndroid::GetAttributionData(const std::string& channel) {
  return rt::java::FromValue<std::string>(rt::java::CallMethod(
      g_api, "getAttributionData", ResultKind::String, {CurrentActivity(), channel}));
}

void QVDAndroid::TrackCCPA(bool isAgree, const std::string& json) {
  CallApi("trackccpa", {isAgree, json});
}

// A static call that takes the activity, so consent can be set and read before an API instance is
// held.
void QVDAndroid::SetUserIsAgreePrivacyPolicy(bool agree) {
  Sdk().logical.CallStatic("setUserIsAgreePrivacyPolicy", CurrentActivity(), agree);
}

bool QVDAndroid::IsAgreePrivacyPolicy() {
  return Sdk().logical.CallStatic<bool>("isAgreePrivacyPolicy", CurrentActivity());
}

void QVDAndroid::Reset() { g_api = nullptr; }

}  // namespace com::qvdsdk::sdk
