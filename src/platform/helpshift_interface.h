#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/helpshift_delegates.h"
#include "platform/helpshift_sdk.h"
#include "platform/sdk_action_list.h"
#include "platform/text_event.h"
#include "runtime/core/behaviour.h"

// The support desk on its persistent object "HelpshiftSDK": installs the SDK when created,
// registers its delegates and asks for the unread count when it starts, shows the FAQ and the
// inbox, logs the player in with a signed token, and relays the SDK's unread counts to the
// scripts' handlers on the main thread.
class HelpshiftInterface final : public rt::Behaviour {
 public:
  static constexpr const char* kObjectName = "HelpshiftSDK";
  // Makes the token the player is logged in with from the user id. The default signs the id
  // locally with the signing key, which therefore ships inside the app: anyone who extracts it
  // can sign in as any player. A server-issued token should replace it here.
  static inline std::function<std::string(const std::string& userId)> userTokenSource;

  rt::java::JavaRef sdk;
  rt::java::JavaRef campaigns;
  std::shared_ptr<HelpshiftCampaignsDelegate> campaignsDelegate;
  TextEvent OnReceiverNotificationCount;
  TextEvent OnReceiverCampaignsMeessagesCount;

  // Base64 of HMAC-SHA256 over the user id's UTF-8 bytes, keyed with the key text's UTF-8 bytes.
  static std::string UserToken(const std::string& signingKey, const std::string& userId);
  // The install configuration, in order.
  static HelpshiftConfig InstallConfig();

  void ShowFAQ();
  void ShowInbox();
  void SetSdkLanguage(const std::string& lang);
  void UserLogin(const std::string& userId);
  void UserLogout();

  // Receivers of the SDK's by-name messages, on the main thread.
  void didReceiveNotificationCount(const std::string& count);
  void didReceiveUnreadMessagesCount(const std::string& count);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<SdkActionList> fromJava_ = std::make_shared<SdkActionList>();
};

// The scripts' static entry to the support desk; every member does nothing before Init.
class HSSdk {
 public:
  static inline rt::Ref<HelpshiftInterface> helpshiftInterface;

  static void Init();
  static void ShowFAQ();
  static void ShowInbox();
  static void SetLanguage(const std::string& lang);
  static void UserLogin(const std::string& userId);
  static void UserLogout();
  static void RegisterHSSdkMessageCountCallback(TextHandler cb);
  static void UnregisterHSSdkMessageCountCallback(const void* identity);
  static void RegisterCampaignsMessageCountCallback(TextHandler cb);
  static void UnregisterCampaignsMessageCountCallback(const void* identity);

  HSSdk() = delete;
};
