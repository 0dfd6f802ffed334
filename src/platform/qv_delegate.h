#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/event_params.h"
#include "platform/qvd_callbacks.h"
#include "platform/qvd_sdk.h"
#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"

// The scripts' side of the attribution and analytics SDK, on the engine root object: starts
// the SDK when created, asks for the device information when it starts, forwards the scripts'
// events to the facade and hands the latest attribution to the scripts' callback once, at a
// frame. The app id and the secret app key are settings: set here, or read from the environment
// variables kAppIdVariable and kAppKeyVariable; neither is ever logged.
class QvDelegate final : public rt::Behaviour, public QvOnattributeChangedListener {
 public:
  static constexpr const char* kAppIdVariable = "WENDMOOR_QVD_APP_ID";
  static constexpr const char* kAppKeyVariable = "WENDMOOR_QVD_APP_KEY";
  static constexpr const char* android_sign_way = "avst";

  // None goes back to the environment variable.
  static void SetAppId(std::optional<std::string> appId);
  static void SetAppKey(std::optional<std::string> appKey);
  // The value set, else the environment variable's, else the empty text.
  static std::string android_app_id();
  static std::string android_app_key();

  // The device information the SDK last reported; none until it arrives, and after a reply of
  // "". Main thread.
  static inline std::optional<std::string> deviceInfo;

  void SetOnAttributeChangeLuaCallback(ACTION_STRING callback);
  // From the SDK's Java thread: keeps the attribution for the scripts, replacing one not yet
  // delivered.
  void onAttributionChanged(const std::string& jsonAttr) override;

  // A custom event whose id is its name.
  void LogEvent(const std::string& eventName, const EventParams* parameters);
  void logAppsFlyerCustomEvent(const std::string& eventName, const EventParams* parameters);
  void LogLogin(const std::string& channel, const std::string& uid, const std::string& way,
                int intime, int outtime, const EventParams* parameters,
                const std::string& toplevelid, const std::string& userlevel, int coinnum,
                int diamondnum, int starnum);
  void LogRegister(const std::string& channel, const std::string& uid,
                   const EventParams* parameters);
  void LogLoadingComplete(bool success, const EventParams* parameters);
  void LogPayment(const std::string& channel, const std::string& productId,
                  const std::string& productName, int priceInUsCent, int priceInLocalCent,
                  const std::string& currency, bool isTest, bool isTrial, bool isScalp,
                  const EventParams* parameters);
  void SetOnlineTimeParams(const EventParams* onlineTimeParams);
  std::optional<std::string> GetDeviceInfo() const { return deviceInfo; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::mutex mutex_;
  ACTION_STRING LuaOnAttributeStringChanged;
  std::string attributeString;
  rt::Ref<com::qvdsdk::sdk::QVDSdk> _instance;
};
