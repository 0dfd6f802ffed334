#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/java/java_proxy.h"

// One analytics parameter: a name and a text or 64-bit integer value.
struct FirebaseParameter {
  std::string name;
  std::variant<std::string, std::int64_t> value;
};

// A push message as the messaging SDK delivers it: its data map and whether it has a
// notification part.
struct FirebaseMessage {
  std::vector<std::pair<std::string, std::string>> Data;
  bool HasNotification = false;
};

// The Java calls of the analytics and push-messaging SDK and of the engine's Android
// notification plugin. Calls throw the JavaException the Java side throws. Main thread.
class FirebaseSdk {
 public:
  static constexpr const char* kAppClass = "com.aviary.analytics.AviaryApp";
  static constexpr const char* kAnalyticsClass = "com.aviary.analytics.Analytics";
  static constexpr const char* kParamsClass = "com.aviary.analytics.EventParams";
  static constexpr const char* kMessagingClass = "com.aviary.analytics.Messaging";
  static constexpr const char* kDependencyCallback = "com.aviary.analytics.DependencyCallback";
  static constexpr const char* kMessagingListener = "com.aviary.analytics.MessagingListener";
  static constexpr const char* kNotificationCenterClass = "rt.engine.notifications.NotificationCenter";

  struct LaunchNotification {
    std::string title;
    std::string data;
  };

  // Asks the SDK to check and repair its dependencies; `result` gets the status ("Available"
  // when usable) on a Java thread.
  static void CheckAndFixDependencies(std::function<void(std::string status)> result);
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static rt::java::JavaRef DefaultInstance();
  // Subscribes to tokens and push messages, which arrive on Java threads.
  static void SetMessagingListener(std::function<void(std::string token)> onToken,
                                   std::function<void(FirebaseMessage message)> onMessage);
  static void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);
  // The SDK's standard app-open event name.
  static std::string AppOpenEvent();
  // The local notification the application was launched from, if any.
  static std::optional<LaunchNotification> LastNotificationIntent();

  FirebaseSdk() = delete;
};
