#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/java/java_proxy.h"

// One entry of the support desk's install configuration: a text or an integer.
using HelpshiftConfigValue = std::variant<std::string, int>;
using HelpshiftConfig = std::vector<std::pair<std::string, HelpshiftConfigValue>>;

// The Java calls of the support-desk SDK. Calls throw the JavaException the Java side throws.
// Main thread; the SDK calls its delegates on threads of its own.
class HelpshiftSdk {
 public:
  static constexpr const char* kSdkClass = "com.quill.desk.HelpDesk";
  static constexpr const char* kCampaignsClass = "com.quill.desk.Campaigns";
  static constexpr const char* kConfigClass = "com.quill.desk.Config";
  static constexpr const char* kUserClass = "com.quill.desk.User";
  static constexpr const char* kCampaignsDelegate = "com.quill.desk.CampaignsDelegate";
  static constexpr const char* kInboxDelegate = "com.quill.desk.InboxDelegate";
  static constexpr const char* kMessageClass = "com.quill.desk.InboxMessage";
  // The configuration key naming the scene object that receives the SDK's messages.
  static constexpr const char* kReceiverObjectKey = "unityGameObject";

  static rt::java::JavaRef Instance();
  static void Install(const rt::java::JavaRef& sdk, const std::string& apiKey,
                      const std::string& domain, const std::string& appId,
                      const HelpshiftConfig& config);
  static rt::java::JavaRef Campaigns();
  static void SetDelegates(const rt::java::JavaRef& campaigns,
                           const std::shared_ptr<rt::java::JavaProxy>& inbox,
                           const std::shared_ptr<rt::java::JavaProxy>& campaignsDelegate);
  static void RequestCampaignsUnreadCount(const rt::java::JavaRef& campaigns);
  static void RegisterDelegates(const rt::java::JavaRef& sdk);
  static void RequestUnreadMessagesCount(const rt::java::JavaRef& sdk, bool async);
  static void ShowFAQs(const rt::java::JavaRef& sdk);
  static void ShowInbox(const rt::java::JavaRef& campaigns);
  static void SetSDKLanguage(const rt::java::JavaRef& sdk, const std::string& language);
  // identifier and authToken; no e-mail and no name.
  static void Login(const rt::java::JavaRef& sdk, const std::string& identifier,
                    const std::string& authToken);
  static void Logout(const rt::java::JavaRef& sdk);

  HelpshiftSdk() = delete;
};
