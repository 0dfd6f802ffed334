#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/java/java_value.h"

namespace rt::java::fakes {

// A stand-in for the published analytics and push-messaging SDK and for the engine's Android
// notification plugin, in the Java classes the messaging delegate calls. The dependency check
// answers on a Java thread; push messages and tokens arrive on Java threads of their own. For
// tests and the demo only.
class AnalyticsSdkFake {
 public:
  static constexpr const char* kAppClass = "com.aviary.analytics.AviaryApp";
  static constexpr const char* kAnalyticsClass = "com.aviary.analytics.Analytics";
  static constexpr const char* kParamsClass = "com.aviary.analytics.EventParams";
  static constexpr const char* kMessagingClass = "com.aviary.analytics.Messaging";
  static constexpr const char* kMessageClass = "com.aviary.analytics.RemoteMessage";
  static constexpr const char* kDependencyCallback = "com.aviary.analytics.DependencyCallback";
  static constexpr const char* kMessagingListener = "com.aviary.analytics.MessagingListener";
  static constexpr const char* kNotificationCenterClass = "rt.engine.notifications.NotificationCenter";
  static constexpr const char* kNotificationIntentClass = "rt.engine.notifications.NotificationIntent";
  // The SDK's standard app-open event, as its constant "EVENT_APP_OPEN" gives it.
  static constexpr const char* kAppOpenEvent = "app_open";

  struct Event {
    std::string name;
    // Texts, and 64-bit integers, by name in the order given.
    std::vector<std::pair<std::string, Value>> parameters;
  };
  struct LaunchNotification {
    std::string title;
    std::string data;
  };

  // Defines the classes in the JavaVM and forgets everything before.
  static void Register();

  // The status the dependency check reports (default "Available").
  static void SetDependencyStatus(std::string status);
  // The notification the application was launched from, if any (default none).
  static void SetLaunchNotification(std::optional<LaunchNotification> notification);
  // A push message to the listener set, on a new Java thread; nothing without a listener.
  static void DeliverMessage(std::vector<std::pair<std::string, std::string>> data,
                             bool hasNotification);
  static void DeliverToken(std::string token);

  static std::vector<Event> Events();
  static bool CollectionEnabled();

  AnalyticsSdkFake() = delete;
};

}  // namespace rt::java::fakes
