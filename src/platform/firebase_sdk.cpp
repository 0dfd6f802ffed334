#include "platform/firebase_sdk.h"

#include <memory>
#include <utility>

#include "runtime/java/java_class.h"

namespace {

using rt::java::JavaArgs;
using rt::java::JavaClass;
using rt::java::JavaRef;
using rt::java::Value;

class DependencyCallbackProxy final : public rt::java::JavaProxy {
 public:
  explicit DependencyCallbackProxy(std::function<void(std::string)> result)
      : JavaProxy(FirebaseSdk::kDependencyCallback) {
    Implement("onDependencyStatus", [result = std::move(result)](JavaArgs args) -> Value {
      result(args[0].IsNull() ? "" : args[0].AsString());
      return {};
    });
  }
};

class MessagingListenerProxy final : public rt::java::JavaProxy {
 public:
  MessagingListenerProxy(std::function<void(std::string)> onToken,
                         std::function<void(FirebaseMessage)> onMessage)
      : JavaProxy(FirebaseSdk::kMessagingListener) {
    Implement("onTokenReceived", [onToken = std::move(onToken)](JavaArgs args) -> Value {
      onToken(args[0].IsNull() ? "" : args[0].AsString());
      return {};
    });
    Implement("onMessageReceived", [onMessage = std::move(onMessage)](JavaArgs args) -> Value {
      if (args[0].IsNull()) return {};
      onMessage(Read(args[0].AsObject()));
      return {};
    });
  }

 private:
  // The message's "tracking_key" is the only data the host reads.
  static FirebaseMessage Read(const JavaRef& message) {
    FirebaseMessage read;
    read.HasNotification = message->Call<bool>("hasNotification");
    if (auto key = message->Call<std::optional<std::string>>("getData", "tracking_key"))
      read.Data.emplace_back("tracking_key", std::move(*key));
    return read;
  }
};

}  // namespace

void FirebaseSdk::CheckAndFixDependencies(std::function<void(std::string)> result) {
  JavaClass(kAppClass).CallStatic("checkAndFixDependencies",
                                  std::make_shared<DependencyCallbackProxy>(std::move(result)));
}

void FirebaseSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  JavaClass(kAnalyticsClass).CallStatic("setAnalyticsCollectionEnabled", enabled);
}

JavaRef FirebaseSdk::DefaultInstance() {
  return JavaClass(kAppClass).CallStatic<JavaRef>("getDefaultInstance");
}

void FirebaseSdk::SetMessagingListener(std::function<void(std::string)> onToken,
                                       std::function<void(FirebaseMessage)> onMessage) {
  JavaClass(kMessagingClass)
      .CallStatic("setListener",
                  std::make_shared<MessagingListenerProxy>(std::move(onToken), std::move(onMessage)));
}

void FirebaseSdk::LogEvent(const std::string& name,
                           const std::vector<FirebaseParameter>& parameters) {
  const JavaRef params = rt::java::NewObject(kParamsClass);
  for (const FirebaseParameter& parameter : parameters) {
    if (const auto* text = std::get_if<std::string>(&parameter.value))
      params->Call("putString", parameter.name, *text);
    else
      params->Call("putLong", parameter.name, std::get<std::int64_t>(parameter.value));
  }
  JavaClass(kAnalyticsClass).CallStatic("logEvent", name, params);
}

std::string FirebaseSdk::AppOpenEvent() {
  return JavaClass(kAnalyticsClass).GetStatic<std::string>("EVENT_APP_OPEN");
}

std::optional<FirebaseSdk::LaunchNotification> FirebaseSdk::LastNotificationIntent() {
  const JavaRef intent =
      JavaClass(kNotificationCenterClass).CallStatic<JavaRef>("getLastNotificationIntent");
  if (!intent) return std::nullopt;
  return LaunchNotification{intent->Call<std::string>("getTitle"),
                            intent->Call<std::string>("getIntentData")};
}
