#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The Java calls of the local-notification package and of the application's own activity.
// Calls throw the JavaException the Java side throws. Main thread.
class LocalNotificationsSdk {
 public:
  static constexpr const char* kNotificationsClass = "rt.engine.notifications.LocalNotifications";
  static constexpr const char* kNotificationCenterClass = "rt.engine.notifications.NotificationCenter";
  static constexpr const char* kActivityClass = "com.quill.app.GameActivity";

  static bool Initialize();
  static void RegisterChannel(const std::string& id, const std::string& name,
                              const std::string& description, int importance);
  static bool IsChannelEnabled(const std::string& id);
  // The intent data of the notification the application was launched from, if any.
  static std::optional<std::string> LaunchIntentData();
  static void Send(const std::string& title, const std::string& text, const std::string& smallIcon,
                   const std::string& intentData, std::int64_t fireTimeUnixMillis,
                   const std::string& channelId);
  static void CancelAll();
  static bool ActivityNotificationsEnabled();
  static void ActivityOpenSettings();

  LocalNotificationsSdk() = delete;
};
