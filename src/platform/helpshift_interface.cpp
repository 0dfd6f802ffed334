#include "platform/helpshift_interface.h"

#include <utility>

#include "engine/x_debug.h"
#include "platform/helpshift_settings.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/base64.h"
#include "runtime/io/digest.h"
#include "runtime/java/java_messages.h"

namespace {

void LogLine(const std::string& text) { XDebug::LogInfo(text, XDebug::CHANNEL_COMMON, true); }

}  // namespace

std::string HelpshiftInterface::UserToken(const std::string& signingKey, const std::string& userId) {
  const rt::Sha256Digest mac = rt::HmacSha256(signingKey, userId);
  return rt::Base64Encode(std::span<const std::uint8_t>(mac));
}

HelpshiftConfig HelpshiftInterface::InstallConfig() {
  return {{HelpshiftSdk::kReceiverObjectKey, std::string(kObjectName)},
          {"enableInAppNotification", std::string("yes")},
          {"enableDefaultFallbackLanguage", std::string("yes")},
          {"disableEntryExitAnimations", std::string("no")},
          {"enableInboxPolling", std::string("no")},
          {"enableLogging", std::string("no")},
          {"screenOrientation", -1}};
}

void HelpshiftInterface::Awake() {
  campaignsDelegate = std::make_shared<HelpshiftCampaignsDelegate>(
      rt::Ref<HelpshiftInterface>(this).Weak(), fromJava_);
  sdk = HelpshiftSdk::Instance();
  HelpshiftSdk::Install(sdk, HelpshiftSettings::ApiKey(), HelpshiftSettings::Domain(),
                        HelpshiftSettings::AppId(), InstallConfig());
  campaigns = HelpshiftSdk::Campaigns();
  HelpshiftSdk::SetDelegates(campaigns, std::make_shared<HelpshiftInboxDelegate>(),
                             campaignsDelegate);
  HelpshiftSdk::RequestCampaignsUnreadCount(campaigns);
}

void HelpshiftInterface::Start() {
  HelpshiftSdk::RegisterDelegates(sdk);
  HelpshiftSdk::RequestUnreadMessagesCount(sdk, true);
}

void HelpshiftInterface::Update() {
  fromJava_->Drain("", [](const std::exception_ptr& failure) { rt::LogCaughtException(failure); });
}

void HelpshiftInterface::ShowFAQ() {
  LogLine("HelpshiftInterface ShowFAQ");
  HelpshiftSdk::ShowFAQs(sdk);
}

void HelpshiftInterface::ShowInbox() {
  LogLine("HelpshiftInterface ShowInbox");
  HelpshiftSdk::ShowInbox(campaigns);
}

void HelpshiftInterface::SetSdkLanguage(const std::string& lang) {
  LogLine("HelpshiftInterface SetSdkLanguage " + lang);
  HelpshiftSdk::SetSDKLanguage(sdk, lang);
}

// User ids are secrets: the log lines say only that a login happens.
void HelpshiftInterface::UserLogin(const std::string& userId) {
  LogLine("HelpshiftInterface UserLogin");
  if (userId.empty()) return;
  const std::string token = userTokenSource ? userTokenSource(userId)
                                            : UserToken(HelpshiftSettings::TokenKey(), userId);
  LogLine("HelpshiftInterface logging the player in");
  HelpshiftSdk::Login(sdk, userId, token);
}

void HelpshiftInterface::UserLogout() { HelpshiftSdk::Logout(sdk); }

void HelpshiftInterface::didReceiveNotificationCount(const std::string& count) {
  if (OnReceiverNotificationCount.HasHandlers()) OnReceiverNotificationCount.Raise(count);
}

void HelpshiftInterface::didReceiveUnreadMessagesCount(const std::string& count) {
  if (OnReceiverNotificationCount.HasHandlers()) OnReceiverNotificationCount.Raise(count);
}

void HSSdk::Init() {
  if (helpshiftInterface) return;
  rt::java::JavaMessages::RegisterReceiver("didReceiveNotificationCount",
                                           &HelpshiftInterface::didReceiveNotificationCount);
  rt::java::JavaMessages::RegisterReceiver("didReceiveUnreadMessagesCount",
                                           &HelpshiftInterface::didReceiveUnreadMessagesCount);
  rt::Ref<rt::SceneObject> holder = rt::SceneObject::Create(HelpshiftInterface::kObjectName);
  helpshiftInterface = holder->AddComponent<HelpshiftInterface>();
  rt::Object::DontDestroyOnLoad(holder);
}

void HSSdk::ShowFAQ() {
  if (helpshiftInterface) helpshiftInterface->ShowFAQ();
}

void HSSdk::ShowInbox() {
  if (helpshiftInterface) helpshiftInterface->ShowInbox();
}

void HSSdk::SetLanguage(const std::string& lang) {
  if (helpshiftInterface && !lang.empty()) helpshiftInterface->SetSdkLanguage(lang);
}

void HSSdk::UserLogin(const std::string& userId) {
  if (helpshiftInterface) helpshiftInterface->UserLogin(userId);
}

void HSSdk::UserLogout() {
  if (helpshiftInterface) helpshiftInterface->UserLogout();
}

void HSSdk::RegisterHSSdkMessageCountCallback(TextHandler cb) {
  if (helpshiftInterface && cb.action) helpshiftInterface->OnReceiverNotificationCount.Add(std::move(cb));
}

void HSSdk::UnregisterHSSdkMessageCountCallback(const void* identity) {
  if (helpshiftInterface) helpshiftInterface->OnReceiverNotificationCount.Remove(identity);
}

void HSSdk::RegisterCampaignsMessageCountCallback(TextHandler cb) {
  if (helpshiftInterface && cb.action)
    helpshiftInterface->OnReceiverCampaignsMeessagesCount.Add(std::move(cb));
}

void HSSdk::UnregisterCampaignsMessageCountCallback(const void* identity) {
  if (helpshiftInterface) helpshiftInterface->OnReceiverCampaignsMeessagesCount.Remove(identity);
}
