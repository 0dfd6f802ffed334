/*
 * The facade a game calls for attribution and event logging. A typical event turns its parameters
 * into JSON, writes a trace line, asks checkAvailable, and hands the arguments to QVDAndroid; a
 * refused call ends after the trace. initAndroid has to succeed first, as it starts the Java SDK,
 * fetches the API instance and sets isInit. Callbacks are kept in one mutex-guarded store, which
 * the proxies read when the SDK calls back.
 */
#include "platform/qvd_sdk.h"

#include <cctype>
#include <initializer_list>
#include <mutex>
#include <utility>

#include "platform/qvbi_json.h"
#include "platform/qvd_android.h"
#include "platform/qvd_proxies.h"
#include "runtime/core/debug_log.h"
#include "runtime/device/device_info.h"
#include "runtime/java/java_class.h"
#include "runtime/java/java_messages.h"

namespace com::qvdsdk::sdk {
namespace {

// The user's callbacks. Setters write them and Java-thread handlers read them, so every access
// holds the mutex; code outside takes copies through the getters.
struct Callbacks {
  std::mutex mutex;
  std::shared_ptr<QvOnattributeChangedListener> changedListener;
  std::shared_ptr<QvHttpCallback> httpCallback;
  std::shared_ptr<QvPayVerifyCallback> payVerifyCallback;
  // The target of every device-information reply, whichever request caused it.
  ACTION_STRING onDeviceInfoCallback;
};

// Made on first use, which the language guards against two threads arriving at once.
Callbacks& Stored() {
  static Callbacks callbacks;
  return callbacks;
}

// A null pointer gives an empty text, while an empty dictionary gives {}, so Java can tell the two
// apart.
std::string ParamsJson(const EventParams* params) {
  return params ? QVBISdk::Json::Serialize(*params) : std::string();
}

// These texts appear in trace lines only, where booleans are capitalised; Java receives the real
// values. Do not pass a string literal: a pointer converts to bool and would come out as True.
std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(int value) { return std::to_string(value); }
std::string Text(std::int64_t value) { return std::to_string(value); }

// The operation's name, " . >>>>>", then each argument as name: value.
void Trace(const char* operation,
           std::initializer_list<std::pair<const char*, std::string>> arguments) {
  // With isSuccess true and empty parameters, trackEventLoading gives "trackEventLoading . >>>>>
  // isSuccess: True params: {}".
  std::string line = std::string(operation) + " . >>>>>";
  for (const auto& [name, value] : arguments) line += std::string(" ") + name + ": " + value;
  Utils::Log(line);
}

// Traces before checking, so a call that is then refused still leaves its line. The caller must
// return on false without touching QVDAndroid.
bool TraceAndCheck(const char* operation,
                   std::initializer_list<std::pair<const char*, std::string>> arguments) {
  Trace(operation, arguments);
  return QVDSdk::checkAvailable();
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Rethrows the stored exception only to get at its message, and catches it again here, so a failed
// action is logged and goes no further. The pointer must hold an exception.
void QVDSdk::LogDrainFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Utils::Log(std::string("QVDSdk: ") + e.what());
  } catch (...) {
    Utils::Log("QVDSdk: a queued action failed");
  }
}

// Routes the messages sent under kLogMethod to OnSdkLog.
void QVDSdk::Awake() { rt::java::JavaMessages::RegisterReceiver(kLogMethod, &QVDSdk::OnSdkLog); }

void QVDSdk::OnSdkLog(const std::string& text) { rt::Debug::Log(text); }

void QVDSdk::init(const std::string& appId, const std::string& appKey, const std::string& signWay,
                  bool isDebug) {
  // Parameters refused here stop the call before getInstance runs; initAndroid applies the same
  // check itself ahead of its first Java call.
  if (!checkInitParams({appId, appKey, signWay})) return;
  initAndroid(appId, appKey, signWay, isDebug);
}

void QVDSdk::initAndroid(const std::string& appId, const std::string& appKey,
                         const std::string& signWay, bool isDebug) {
  Utils::Log("initAndroid.");
  getInstance();
  if (!checkInitParams({appId, appKey, signWay})) return;
  // The order matters from here: the activity is read first, both versions are registered before
  // Init, and the API instance is fetched only after it.
  const rt::java::JavaRef activity = QVDAndroid::CurrentActivity();
  QVDAndroid::RegisterBridgeVersion(sdkVer);
  QVDAndroid::RegisterEngineVersion(rt::DeviceInfo::Facts().engine_version);
  // signWay is sent in lower case, so the caller's spelling does not matter; AbC and abc are the
  // same.
  QVDAndroid::Init(activity, appId, appKey, Lower(signWay), isDebug);
  QVDAndroid::ObtainApi();
  // Set last: if any Java call above throws, the exception leaves this function and isInit keeps
  // its former value.
  isInit = true;
}

// Stores the listener, then registers a new proxy that looks the listener up on each change. A
// null listener is stored as well, and the proxy then ignores changes.
void QVDSdk::setOnAttributeListener(std::shared_ptr<QvOnattributeChangedListener> listener) {
  Utils::Log("setOnAttributeListener success.");
  if (!checkAvailable()) return;
  {
    // The block ends the lock before the Java call. The proxy's handler takes the same mutex,
    // which is not recursive, so holding it while the SDK calls back could deadlock. Storing first
    // lets a callback that comes at once find its listener.
    std::lock_guard lock(Stored().mutex);
    Stored().changedListener = std::move(listener);
  }
  QVDAndroid::SetOnAttributeListener(std::make_shared<AttributionListenerProxy>());
}

void QVDSdk::setHttpCallback(std::shared_ptr<QvHttpCallback> callback) {
  Utils::Log("setHttpCallback success.");
  if (!checkAvailable()) return;
  {
    // Stored first and unlocked before registering, for the same reasons as the attribution
    // listener.
    std::lock_guard lock(Stored().mutex);
    Stored().httpCallback = std::move(callback);
  }
  QVDAndroid::SetHttpCallback(std::make_shared<HttpCallbackProxy>());
}

// Only stores the callback and makes no Java call, unlike the two setters above, so the lock may
// last to the end of the function.
void QVDSdk::setPayVerifyCallback(std::shared_ptr<QvPayVerifyCallback> callback) {
  Utils::Log("setPayVerifyCallback success.");
  if (!checkAvailable()) return;
  std::lock_guard lock(Stored().mutex);
  Stored().payVerifyCallback = std::move(callback);
}

// jsonAttr is traced as given and parsed only in QVDAndroid, so text that is not a JSON object
// shows up in the trace before the call throws.
void QVDSdk::sendAttributeData(const std::string& channel, const std::string& jsonAttr) {
  if (!TraceAndCheck("sendAttributeData", {{"channel", channel}, {"jsonAttr", jsonAttr}})) return;
  QVDAndroid::SendAttributeData(channel, jsonAttr);
}

void QVDSdk::logEventLogin(const std::string& type, const std::string& channel,
                           const std::string& name, std::int64_t intime, std::int64_t outtime,
                           const std::string& toplevelid, const std::string& userlevel,
                           int coinnum, int diamondnum, int starnum, const EventParams* params) {
  // Built once, ahead of the trace, so the logged text is the very text sent. The work is done
  // even when the call is then refused.
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("logEventLogin",
                     {{"type", type}, {"channel", channel}, {"name", name},
                      {"intime", Text(intime)}, {"outtime", Text(outtime)},
                      {"toplevelid", toplevelid}, {"userlevel", userlevel},
                      {"coinnum", Text(coinnum)}, {"diamondnum", Text(diamondnum)},
                      {"starnum", Text(starnum)}, {"params", json}}))
    return;
  QVDAndroid::LogEventLogin(type, channel, name, intime, outtime, toplevelid, userlevel, coinnum,
                            diamondnum, starnum, json);
}

void QVDSdk::logEventRegist(const std::string& registChannel, const std::string& name,
                            const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("logEventRegist",
                     {{"registChannel", registChannel}, {"name", name}, {"params", json}}))
    return;
  QVDAndroid::LogEventRegist(registChannel, name, json);
}

// This signature has isTest before isTrial, while QVDAndroid has them the other way round. A
// purchase with isTest true and isTrial false must arrive as istrial false, istest true; since
// both are bool, the compiler would not notice a swap.
void QVDSdk::logEventPurchase(const std::string& channel, const std::string& itemid,
                              const std::string& itemName, int usdPrice, int price,
                              const std::string& currency, bool isTest, bool isTrial,
                              bool isScalp, const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("logEventPurchase",
                     {{"channel", channel}, {"itemid", itemid}, {"itemName", itemName},
                      {"usdPrice", Text(usdPrice)}, {"price", Text(price)},
                      {"currency", currency}, {"isTest", Text(isTest)},
                      {"isTrial", Text(isTrial)}, {"isScalp", Text(isScalp)}, {"params", json}}))
    return;
  // The SDK's method takes the trial flag before the test flag.
  QVDAndroid::LogEventPurchase(channel, itemid, itemName, usdPrice, price, currency, isTrial,
                               isTest, isScalp, json);
}

void QVDSdk::logEventCompletedTutorial(const std::string& type, const std::string& state,
                                       const std::string& channel, const std::string& levelid,
                                       const std::string& userlevel, const std::string& abtest,
                                       int length, const std::string& userfrom,
                                       const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("logEventCompletedTutorial",
                     {{"type", type}, {"state", state}, {"channel", channel},
                      {"levelid", levelid}, {"userlevel", userlevel}, {"abtest", abtest},
                      {"length", Text(length)}, {"userfrom", userfrom}, {"params", json}}))
    return;
  // The six texts must keep this order, as they become the first six Java arguments; length
  // follows as the parameter QVDAndroid calls times.
  QVDAndroid::LogEventCompletedTutorial({type, state, channel, levelid, userlevel, abtest}, length,
                                        userfrom, json);
}

void QVDSdk::logCustomEvent(const std::string& eventName, const std::string& eventId,
                            const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("logCustomEvent",
                     {{"eventName", eventName}, {"eventId", eventId}, {"params", json}}))
    return;
  QVDAndroid::LogCustomEvent(eventName, eventId, json);
}

// Reaches Java as afSendEvent, with no event id, unlike logCustomEvent.
void QVDSdk::logAppsFlyerCustomEvent(const std::string& eventName, const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("logAppsFlyerCustomEvent", {{"eventName", eventName}, {"params", json}}))
    return;
  QVDAndroid::AfSendEvent(eventName, json);
}

void QVDSdk::trackAd(const std::string& type, const std::string& adtype,
                     const std::string& entryid, const std::string& adid,
                     const std::string& adplatform, const std::string& positionid,
                     const std::string& levelid, const std::string& userlevel,
                     const std::string& toplevelid, int coinnum, int diamondnum, int starnum,
                     const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("trackAd",
                     {{"type", type}, {"adtype", adtype}, {"entryid", entryid}, {"adid", adid},
                      {"adplatform", adplatform}, {"positionid", positionid},
                      {"levelid", levelid}, {"userlevel", userlevel},
                      {"toplevelid", toplevelid}, {"coinnum", Text(coinnum)},
                      {"diamondnum", Text(diamondnum)}, {"starnum", Text(starnum)},
                      {"params", json}}))
    return;
  // Exactly nine texts, in the Java method's order. A text added or dropped here would still
  // compile but would move the counts to other places.
  QVDAndroid::TrackAd(
      {type, adtype, entryid, adid, adplatform, positionid, levelid, userlevel, toplevelid},
      coinnum, diamondnum, starnum, json);
}

// The parameters follow the game's order, in which two of the numbers stand among the texts; the
// call at the end regroups them into four texts, playtimes, six texts and three counts.
void QVDSdk::trackLevel(const std::string& type, const std::string& levelid,
                        const std::string& userlevel, const std::string& activityid,
                        int playtimes, const std::string& leveltype, const std::string& result,
                        const std::string& source, const std::string& abtest, int usepropcont,
                        const std::string& toplevelid, int coinnum, int diamondnum, int starnum,
                        const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("trackLevel",
                     {{"type", type}, {"levelid", levelid}, {"userlevel", userlevel},
                      {"activityid", activityid}, {"playtimes", Text(playtimes)},
                      {"leveltype", leveltype}, {"result", result}, {"source", source},
                      {"abtest", abtest}, {"usepropcont", Text(usepropcont)},
                      {"toplevelid", toplevelid}, {"coinnum", Text(coinnum)},
                      {"diamondnum", Text(diamondnum)}, {"starnum", Text(starnum)},
                      {"params", json}}))
    return;
  // The SDK takes usepropcont as its decimal text.
  QVDAndroid::TrackLevel({type, levelid, userlevel, activityid}, playtimes,
                         {leveltype, result, source, abtest, std::to_string(usepropcont),
                          toplevelid},
                         coinnum, diamondnum, starnum, json);
}

void QVDSdk::trackProduct(const std::string& type, const std::string& proptype,
                          const std::string& propid, const std::string& propname, int propnum,
                          int propnewnum, const std::string& scene, const std::string& levelid,
                          const std::string& userlevel, const std::string& uniqueid,
                          const std::string& source, const std::string& abtest,
                          const std::string& toplevelid, const std::string& inlevel,
                          const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("trackProduct",
                     {{"type", type}, {"proptype", proptype}, {"propid", propid},
                      {"propname", propname}, {"propnum", Text(propnum)},
                      {"propnewnum", Text(propnewnum)}, {"scene", scene}, {"levelid", levelid},
                      {"userlevel", userlevel}, {"uniqueid", uniqueid}, {"source", source},
                      {"abtest", abtest}, {"toplevelid", toplevelid}, {"inlevel", inlevel},
                      {"params", json}}))
    return;
  // The braces split the texts around propnum and propnewnum: four before and eight after, in the
  // same order as the parameters.
  QVDAndroid::TrackProduct(
      {type, proptype, propid, propname}, propnum, propnewnum,
      {scene, levelid, userlevel, uniqueid, source, abtest, toplevelid, inlevel}, json);
}

void QVDSdk::trackEventLoading(bool isSuccess, const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("trackEventLoading", {{"isSuccess", Text(isSuccess)}, {"params", json}}))
    return;
  // The flag goes to Java as a boolean; the capitalised text is for the trace alone.
  QVDAndroid::TrackEventLoading(isSuccess, json);
}

void QVDSdk::setTags(const std::vector<std::string>* tags) {
  // With no tags there is neither a trace nor a Java call, so an empty list does not clear tags
  // set earlier.
  if (tags == nullptr || tags->empty()) return;
  std::string listed;
  // Joined with commas for the trace only: a and b are logged as a,b, while Java gets them as
  // separate elements.
  for (const std::string& tag : *tags) listed += (listed.empty() ? "" : ",") + tag;
  if (!TraceAndCheck("setTags", {{"tags", listed}})) return;
  // Built element by element through reflection, as a String[] argument needs.
  const rt::java::JavaClass reflectArray("java.lang.reflect.Array");
  // Passing String's class object as the element type makes this a real String[] and not an
  // Object[], which would not fit a String[] parameter. The length is cast because Java takes an
  // int.
  const rt::java::JavaRef array = reflectArray.CallStatic<rt::java::JavaRef>(
      "newInstance", rt::java::JavaClass("java.lang.String").ClassObject(),
      static_cast<std::int32_t>(tags->size()));
  // The array is filled completely before it is handed over; if an element fails, the exception
  // leaves here and setTags is never called with a partial array.
  for (std::size_t i = 0; i < tags->size(); ++i)
    reflectArray.CallStatic("set", array, static_cast<std::int32_t>(i),
                            rt::java::NewObject("java.lang.String", (*tags)[i]));
  QVDAndroid::SetTags(array);
}

// Unlike the events above, a null pointer ends the call without a trace. It does not ask
// checkAvailable but fetches the API instance itself, so an empty dictionary is still sent, as {}.
void QVDSdk::setOnlineTimeParams(const EventParams* params) {
  if (params == nullptr) return;
  const std::string json = ParamsJson(params);
  Trace("setOnlineTimeParams", {{"params", json}});
  QVDAndroid::ObtainApi();
  QVDAndroid::SetOnlineTimeParams(json);
}

// A null pointer does not stop this one: the event goes out with an empty text.
void QVDSdk::sendNewUserEvent(const EventParams* params) {
  const std::string json = ParamsJson(params);
  if (!TraceAndCheck("sendNewUserEvent", {{"params", json}})) return;
  QVDAndroid::SendNewUserEvent(json);
}

// The stored callback receives the replies, while the proxy's own copy only decides whether a
// reply is queued. If a second request stores B before the reply to A is delivered, both replies
// go to B.
void QVDSdk::getDeviceInfo(ACTION_STRING callback) {
  if (!checkAvailable()) return;
  {
    std::lock_guard lock(Stored().mutex);
    // Copied, not moved, because the test and the proxy below still need it.
    Stored().onDeviceInfoCallback = callback;
  }
  // An empty callback has already replaced the stored one by now, so this cancels delivery of
  // replies still on their way and asks Java for nothing.
  if (!callback) return;
  QVDAndroid::GetDeviceInfo(std::make_shared<DeviceInfoCallbackProxy>(std::move(callback)));
}

// Fetches the API instance on demand in place of asking checkAvailable. Every channel other than
// Adjust is asked for as appsflyer, so a new enum value needs its own case here.
std::string QVDSdk::getAttributeWithChannel(AttributeChannel channel) {
  QVDAndroid::ObtainApi();
  return QVDAndroid::GetAttributionData(channel == AttributeChannel::Adjust ? "adjust"
                                                                            : "appsflyer");
}

// Sends the choice without a trace line or a checkAvailable test, fetching the API instance if
// none is held.
void QVDSdk::trackCCPA(bool isAgree, const EventParams* params) {
  QVDAndroid::ObtainApi();
  QVDAndroid::TrackCCPA(isAgree, ParamsJson(params));
}

// Goes to a static Java method, so it needs neither isInit nor an API instance and can run before
// init.
void QVDSdk::setUserIsAgreePrivatePolicy(bool agree) {
  QVDAndroid::SetUserIsAgreePrivacyPolicy(agree);
}

bool QVDSdk::isUserAgreePrivatePolicy() { return QVDAndroid::IsAgreePrivacyPolicy(); }

// Returns a copy of the shared pointer, so the lock is free again before the caller uses it. A
// listener may therefore call the setters from inside its own callback, and replacing it does not
// destroy it during a call.
std::shared_ptr<QvOnattributeChangedListener> QVDSdk::changedListener() {
  std::lock_guard lock(Stored().mutex);
  return Stored().changedListener;
}

std::shared_ptr<QvHttpCallback> QVDSdk::httpCallback() {
  std::lock_guard lock(Stored().mutex);
  return Stored().httpCallback;
}

std::shared_ptr<QvPayVerifyCallback> QVDSdk::payVerifyCallback() {
  std::lock_guard lock(Stored().mutex);
  return Stored().payVerifyCallback;
}

// Also a copy; an empty result means there is nobody to tell, which callers must test before
// calling it.
ACTION_STRING QVDSdk::onDeviceInfoCallback() {
  std::lock_guard lock(Stored().mutex);
  return Stored().onDeviceInfoCallback;
}

// Returns the facade to its state before init. No Java call is made, so proxies the SDK already
// holds stay registered; the attribution and HTTP ones simply find no listener until another is
// stored.
void QVDSdk::ResetState() {
  isInit = false;
  instance = {};
  // Drops actions that are still queued, so results from before the reset do not reach callbacks
  // after it.
  actionlist().Clear();
  {
    std::lock_guard lock(Stored().mutex);
    Stored().changedListener = nullptr;
    Stored().httpCallback = nullptr;
    Stored().payVerifyCallback = nullptr;
    Stored().onDeviceInfoCallback = nullptr;
  }
  // Forgets the API instance as well, so the next ObtainApi fetches it anew.
  QVDAndroid::Reset();
}

}  // namespace com::qvdsdk::sdk
