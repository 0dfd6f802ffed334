/*
 * Connects the scripts to the attribution SDK. Awake reads the settings, starts the SDK and
 * registers this object as listener; Start then asks for the device information. Attributions
 * arrive on the SDK's thread and wait in attributeString under mutex_ until Update hands them to
 * the script callback. The Log methods keep nothing and pass their arguments to the facade, some
 * in a different order.
 */
#include "platform/qv_delegate.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/qvd_utils.h"
#include "runtime/core/debug_log.h"

using com::qvdsdk::sdk::QVDSdk;
using com::qvdsdk::sdk::Utils;

namespace {

std::mutex g_settings_mutex;
std::optional<std::string> g_app_id;
std::optional<std::string> g_app_key;

// Set to "" is still set, so the variable is read only when the optional is empty. It takes
// g_settings_mutex itself, so callers must not hold that lock.
std::string Setting(const std::optional<std::string>& set, const char* variable) {
  {
    std::lock_guard lock(g_settings_mutex);
    if (set) return *set;
  }
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

void QvDelegate::SetAppId(std::optional<std::string> appId) {
  std::lock_guard lock(g_settings_mutex);
  g_app_id = std::move(appId);
}

void QvDelegate::SetAppKey(std::optional<std::string> appKey) {
  std::lock_guard lock(g_settings_mutex);
  g_app_key = std::move(appKey);
}

std::string QvDelegate::android_app_id() {
  // The setting is copied in a scope of its own so that the lock is released before Setting takes
  // the same non-recursive mutex; holding it across the call would deadlock.
  std::optional<std::string> set;
  {
    std::lock_guard lock(g_settings_mutex);
    set = g_app_id;
  }
  return Setting(set, kAppIdVariable);
}

std::string QvDelegate::android_app_key() {
  std::optional<std::string> set;
  {
    std::lock_guard lock(g_settings_mutex);
    set = g_app_key;
  }
  return Setting(set, kAppKeyVariable);
}

void QvDelegate::Awake() {
  const std::string appId = android_app_id();
  const std::string appKey = android_app_key();
  if (appId.empty())
    rt::Debug::LogWarning(std::string("QvDelegate: no attribution app id is set (") +
                          kAppIdVariable + ")");
  if (appKey.empty())
    rt::Debug::LogWarning(std::string("QvDelegate: no attribution app key is set (") +
                          kAppKeyVariable + ")");
  // Missing settings only produce the warnings above; the SDK is still initialised, with empty
  // texts.
  QVDSdk::init(appId, appKey, android_sign_way);
  _instance = QVDSdk::instance;
  // The aliasing constructor yields a pointer to the listener base that shares ownership of the
  // whole object, so the component lives as long as the listener pointer is held. shared_from_this
  // requires that a shared_ptr already owns this object.
  QVDSdk::setOnAttributeListener(std::shared_ptr<QvOnattributeChangedListener>(
      shared_from_this(), static_cast<QvOnattributeChangedListener*>(this)));
}

void QvDelegate::Start() {
  // The callback captures nothing and writes a static member, so a late reply does not depend on
  // this object still existing.
  QVDSdk::getDeviceInfo([](const std::string& json) {
    Utils::Log("QvSDK received device info: " + json);
    deviceInfo = json.empty() ? std::nullopt : std::optional<std::string>(json);
  });
}

void QvDelegate::Update() {
  ACTION_STRING callback;
  std::string attribution;
  {
    std::lock_guard lock(mutex_);
    // Without a callback the attribution stays pending, so one that arrives before the scripts
    // register is delivered at a later frame. An empty text means nothing is pending.
    if (!LuaOnAttributeStringChanged || attributeString.empty()) return;
    callback = LuaOnAttributeStringChanged;
    // Taking the text out under the lock makes the delivery happen once. If "A" and then "B"
    // arrive between two frames, only "B" is delivered.
    attribution = std::exchange(attributeString, std::string());
  }
  // Called after the lock is released, so the callback may itself call
  // SetOnAttributeChangeLuaCallback without deadlock, and the SDK's thread does not wait for
  // script code.
  callback(attribution);
}

void QvDelegate::SetOnAttributeChangeLuaCallback(ACTION_STRING callback) {
  std::lock_guard lock(mutex_);
  LuaOnAttributeStringChanged = std::move(callback);
}

void QvDelegate::onAttributionChanged(const std::string& jsonAttr) {
  Utils::Log("QvSDK: onAttributionChanged " + jsonAttr);
  std::lock_guard lock(mutex_);
  attributeString = jsonAttr;
}

void QvDelegate::LogEvent(const std::string& eventName, const EventParams* parameters) {
  QVDSdk::logCustomEvent(eventName, eventName, parameters);
}

void QvDelegate::logAppsFlyerCustomEvent(const std::string& eventName,
                                         const EventParams* parameters) {
  QVDSdk::logAppsFlyerCustomEvent(eventName, parameters);
}

// The facade wants way first, then channel and uid, and the parameters last. These are adjacent
// texts, so a swap would compile unnoticed.
void QvDelegate::LogLogin(const std::string& channel, const std::string& uid,
                          const std::string& way, int intime, int outtime,
                          const EventParams* parameters, const std::string& toplevelid,
                          const std::string& userlevel, int coinnum, int diamondnum, int starnum) {
  QVDSdk::logEventLogin(way, channel, uid, std::int64_t{intime}, std::int64_t{outtime}, toplevelid,
                        userlevel, coinnum, diamondnum, starnum, parameters);
}

void QvDelegate::LogRegister(const std::string& channel, const std::string& uid,
                             const EventParams* parameters) {
  QVDSdk::logEventRegist(channel, uid, parameters);
}

void QvDelegate::LogLoadingComplete(bool success, const EventParams* parameters) {
  QVDSdk::trackEventLoading(success, parameters);
}

// Both prices stay whole cents, so 499 stands for 4.99, and the three flags are neighbouring bools
// whose order the compiler cannot check.
void QvDelegate::LogPayment(const std::string& channel, const std::string& productId,
                            const std::string& productName, int priceInUsCent,
                            int priceInLocalCent, const std::string& currency, bool isTest,
                            bool isTrial, bool isScalp, const EventParams* parameters) {
  QVDSdk::logEventPurchase(channel, productId, productName, priceInUsCent, priceInLocalCent,
                           currency, isTest, isTrial, isScalp, parameters);
}

void QvDelegate::SetOnlineTimeParams(const EventParams* onlineTimeParams) {
  QVDSdk::setOnlineTimeParams(onlineTimeParams);
}
