#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rt::java::fakes {

// A stand-in for the published support-desk SDK, in the Java classes the support-desk bridge
// calls. It records what it was asked; campaign counts go to the campaigns delegate on a Java
// thread, unread conversation counts to the receiving scene object as by-name messages. For
// tests and the demo only.
class DeskSdkFake {
 public:
  static constexpr const char* kSdkClass = "com.quill.desk.HelpDesk";
  static constexpr const char* kCampaignsClass = "com.quill.desk.Campaigns";
  static constexpr const char* kConfigClass = "com.quill.desk.Config";
  static constexpr const char* kUserClass = "com.quill.desk.User";
  static constexpr const char* kCampaignsDelegate = "com.quill.desk.CampaignsDelegate";
  static constexpr const char* kInboxDelegate = "com.quill.desk.InboxDelegate";
  static constexpr const char* kMessageClass = "com.quill.desk.InboxMessage";
  // The install configuration key naming the scene object that receives the SDK's messages.
  static constexpr const char* kReceiverObjectKey = "unityGameObject";

  using ConfigValue = std::variant<std::string, int>;
  struct Install {
    std::string apiKey;
    std::string domain;
    std::string appId;
    std::vector<std::pair<std::string, ConfigValue>> config;
  };
  struct Login {
    std::string identifier;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::string authToken;
  };

  // Defines the classes in the JavaVM and forgets everything before.
  static void Register();

  // The unread counts the SDK reports when asked (defaults 0).
  static void SetUnreadCounts(int conversations, int campaigns);
  // A campaign count to the campaigns delegate set, on a new Java thread.
  static void DeliverCampaignsCount(int count);

  static std::vector<Install> Installs();
  static std::vector<Login> Logins();
  static std::vector<std::string> Languages();
  // "showFAQs", "showInbox", "logout", "registerDelegates" in the order asked.
  static std::vector<std::string> Requests();

  DeskSdkFake() = delete;
};

}  // namespace rt::java::fakes
