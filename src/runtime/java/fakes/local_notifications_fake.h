#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt::java::fakes {

// A stand-in for the local-notification package and for the application's own activity, in the
// Java classes the notification bridge calls. The notification the app was launched from is the
// one AnalyticsSdkFake::SetLaunchNotification sets (the same package's intent). For tests and
// the demo only.
class LocalNotificationsFake {
 public:
  static constexpr const char* kNotificationsClass = "rt.engine.notifications.LocalNotifications";
  static constexpr const char* kActivityClass = "com.quill.app.GameActivity";
  static constexpr const char* kActivityObjectClass = "com.quill.app.GameActivityInstance";

  struct Sent {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string intentData;
    std::int64_t fireTimeUnixMillis = 0;
    std::string channelId;
  };
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
  };

  // Defines the classes in the JavaVM and forgets everything before.
  static void Register();

  // What the package's initialisation reports (default true).
  static void SetInitializes(bool initializes);
  // What the activity reports; a failing activity throws from both of its calls.
  static void SetNotificationsEnabled(bool enabled);
  static void SetActivityFails(bool fails);

  static std::vector<Channel> Channels();
  // Scheduled and not cancelled since.
  static std::vector<Sent> Scheduled();
  static int CancelAllCount();
  static int SettingsOpened();

  LocalNotificationsFake() = delete;
};

}  // namespace rt::java::fakes
