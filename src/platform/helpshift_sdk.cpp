/*
 * Turns support-desk requests into Java calls and keeps no state of its own. The caller fetches
 * the SDK object with Instance and the campaigns object with Campaigns, then hands them back to
 * the other calls. Install and ShowInbox both build their Java configuration through Config.
 * Methods are looked up by their text names, so a misspelt one still compiles.
 */
#include "platform/helpshift_sdk.h"

#include "runtime/java/java_class.h"

namespace {

using rt::java::JavaClass;
using rt::java::JavaRef;
using rt::java::Value;

JavaRef Config(const HelpshiftConfig& entries) {
  const JavaRef config = rt::java::NewObject(HelpshiftSdk::kConfigClass);
  for (const auto& [key, value] : entries) {
    // The variant holds either a text or an int, so whatever is not text must be an int and
    // std::get cannot throw here. A third alternative in HelpshiftConfigValue would need its own
    // branch.
    if (const auto* text = std::get_if<std::string>(&value))
      config->Call("putString", key, *text);
    else
      config->Call("putInt", key, std::get<int>(value));
  }
  return config;
}

}  // namespace

JavaRef HelpshiftSdk::Instance() { return JavaClass(kSdkClass).CallStatic<JavaRef>("getInstance"); }

void HelpshiftSdk::Install(const JavaRef& sdk, const std::string& apiKey, const std::string& domain,
                           const std::string& appId, const HelpshiftConfig& config) {
  sdk->Call("install", apiKey, domain, appId, Config(config));
}

JavaRef HelpshiftSdk::Campaigns() {
  return JavaClass(kSdkClass).CallStatic<JavaRef>("getCampaigns");
}

void HelpshiftSdk::SetDelegates(const JavaRef& campaigns,
                                const std::shared_ptr<rt::java::JavaProxy>& inbox,
                                const std::shared_ptr<rt::java::JavaProxy>& campaignsDelegate) {
  campaigns->Call("setInboxDelegate", JavaRef(inbox));
  campaigns->Call("setCampaignsDelegate", JavaRef(campaignsDelegate));
}

void HelpshiftSdk::RequestCampaignsUnreadCount(const JavaRef& campaigns) {
  campaigns->Call("requestUnreadMessagesCount");
}

void HelpshiftSdk::RegisterDelegates(const JavaRef& sdk) { sdk->Call("registerDelegates"); }

// Same Java method name as in RequestCampaignsUnreadCount, but called on the SDK object and with
// the async flag.
void HelpshiftSdk::RequestUnreadMessagesCount(const JavaRef& sdk, bool async) {
  sdk->Call("requestUnreadMessagesCount", async);
}

void HelpshiftSdk::ShowFAQs(const JavaRef& sdk) { sdk->Call("showFAQs", Value()); }

void HelpshiftSdk::ShowInbox(const JavaRef& campaigns) {
  campaigns->Call("showInbox", Config({}));
}

void HelpshiftSdk::SetSDKLanguage(const JavaRef& sdk, const std::string& language) {
  sdk->Call("setSDKLanguage", language);
}

// The user's constructor arguments are positional: the two empty values hold the places of the
// e-mail and the name, so the token stays fourth.
void HelpshiftSdk::Login(const JavaRef& sdk, const std::string& identifier,
                         const std::string& authToken) {
  sdk->Call("login", rt::java::NewObject(kUserClass, identifier, Value(), Value(), authToken));
}

void HelpshiftSdk::Logout(const JavaRef& sdk) { sdk->Call("logout"); }
