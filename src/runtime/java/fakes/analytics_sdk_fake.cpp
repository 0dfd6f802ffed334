#include "runtime/java/fakes/analytics_sdk_fake.h"

#include <memory>
#include <mutex>

#include "runtime/java/java_class_def.h"
#include "runtime/java/java_object.h"
#include "runtime/java/java_proxy.h"
#include "runtime/java/java_threads.h"
#include "runtime/java/java_vm.h"

namespace rt::java::fakes {
namespace {

using Proxy = std::shared_ptr<JavaProxy>;
using Fake = AnalyticsSdkFake;

struct FakeState {
  std::mutex mutex;
  std::string dependency_status = "Available";
  std::optional<Fake::LaunchNotification> launch;
  std::vector<Fake::Event> events;
  bool collection_enabled = false;
  Proxy listener;
};

FakeState& State() {
  static FakeState* state = new FakeState();
  return *state;
}

class EventParams final : public JavaObject {
 public:
  EventParams() : JavaObject(Fake::kParamsClass) {}
  std::mutex mutex;
  std::vector<std::pair<std::string, Value>> entries;
};

class RemoteMessage final : public JavaObject {
 public:
  RemoteMessage(std::vector<std::pair<std::string, std::string>> data, bool notification)
      : JavaObject(Fake::kMessageClass), data(std::move(data)), notification(notification) {}
  const std::vector<std::pair<std::string, std::string>> data;
  const bool notification;
};

class NotificationIntent final : public JavaObject {
 public:
  explicit NotificationIntent(Fake::LaunchNotification shown)
      : JavaObject(Fake::kNotificationIntentClass), shown(std::move(shown)) {}
  const Fake::LaunchNotification shown;
};

constexpr const char* kString = "Ljava/lang/String;";

void Put(JavaObject& self, JavaArgs args) {
  auto& params = dynamic_cast<EventParams&>(self);
  std::lock_guard lock(params.mutex);
  params.entries.emplace_back(args[0].AsString(), args[1]);
}

void DefineAnalytics(JavaVM& vm) {
  vm.Define(JavaClassDef(Fake::kDependencyCallback)
                .Interface()
                .Declare("onDependencyStatus", std::string("(") + kString + ")V"));
  vm.Define(
      JavaClassDef(Fake::kAppClass)
          .Static("checkAndFixDependencies", "(Lcom/aviary/analytics/DependencyCallback;)V",
                  [](JavaArgs args) -> Value {
                    auto callback = std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject());
                    std::string status;
                    {
                      std::lock_guard lock(State().mutex);
                      status = State().dependency_status;
                    }
                    JavaThreads::Start("aviary-dependencies", [callback, status] {
                      callback->Invoke("onDependencyStatus", {status});
                    });
                    return {};
                  })
          .Static("getDefaultInstance", "()Lcom/aviary/analytics/AviaryApp;", [](JavaArgs) -> Value {
            static const JavaRef app = std::make_shared<JavaObject>(Fake::kAppClass);
            return app;
          }));
  vm.Define(JavaClassDef(Fake::kParamsClass)
                .Constructor("()V", [](JavaArgs) -> JavaRef { return std::make_shared<EventParams>(); })
                .Method("putString", "(Ljava/lang/String;Ljava/lang/String;)V",
                        [](JavaObject& self, JavaArgs args) -> Value {
                          Put(self, args);
                          return {};
                        })
                .Method("putLong", "(Ljava/lang/String;J)V", [](JavaObject& self, JavaArgs args) -> Value {
                  Put(self, args);
                  return {};
                }));
  vm.Define(JavaClassDef(Fake::kAnalyticsClass)
                .StaticField("EVENT_APP_OPEN", kString, []() -> Value { return Fake::kAppOpenEvent; })
                .Static("setAnalyticsCollectionEnabled", "(Z)V",
                        [](JavaArgs args) -> Value {
                          std::lock_guard lock(State().mutex);
                          State().collection_enabled = args[0].AsBool();
                          return {};
                        })
                .Static("logEvent", "(Ljava/lang/String;Lcom/aviary/analytics/EventParams;)V",
                        [](JavaArgs args) -> Value {
                          Fake::Event event{args[0].AsString(), {}};
                          if (!args[1].IsNull()) {
                            auto& params = dynamic_cast<EventParams&>(*args[1].AsObject());
                            std::lock_guard lock(params.mutex);
                            event.parameters = params.entries;
                          }
                          std::lock_guard lock(State().mutex);
                          State().events.push_back(std::move(event));
                          return {};
                        }));
}

void DefineMessaging(JavaVM& vm) {
  vm.Define(JavaClassDef(Fake::kMessagingListener)
                .Interface()
                .Declare("onTokenReceived", std::string("(") + kString + ")V")
                .Declare("onMessageReceived", "(Lcom/aviary/analytics/RemoteMessage;)V"));
  vm.Define(JavaClassDef(Fake::kMessagingClass)
                .Static("setListener", "(Lcom/aviary/analytics/MessagingListener;)V",
                        [](JavaArgs args) -> Value {
                          std::lock_guard lock(State().mutex);
                          State().listener =
                              args[0].IsNull() ? nullptr
                                               : std::dynamic_pointer_cast<JavaProxy>(args[0].AsObject());
                          return {};
                        }));
  vm.Define(JavaClassDef(Fake::kMessageClass)
                .Method("getData", "(Ljava/lang/String;)Ljava/lang/String;",
                        [](JavaObject& self, JavaArgs args) -> Value {
                          for (const auto& [key, value] : dynamic_cast<RemoteMessage&>(self).data)
                            if (key == args[0].AsString()) return value;
                          return {};
                        })
                .Method("hasNotification", "()Z", [](JavaObject& self, JavaArgs) -> Value {
                  return dynamic_cast<RemoteMessage&>(self).notification;
                }));
  vm.Define(
      JavaClassDef(Fake::kNotificationIntentClass)
          .Method("getTitle", "()Ljava/lang/String;",
                  [](JavaObject& self, JavaArgs) -> Value {
                    return dynamic_cast<NotificationIntent&>(self).shown.title;
                  })
          .Method("getIntentData", "()Ljava/lang/String;", [](JavaObject& self, JavaArgs) -> Value {
            return dynamic_cast<NotificationIntent&>(self).shown.data;
          }));
  vm.Define(JavaClassDef(Fake::kNotificationCenterClass)
                .Static("getLastNotificationIntent",
                        "()Lrt/engine/notifications/NotificationIntent;", [](JavaArgs) -> Value {
                          std::lock_guard lock(State().mutex);
                          if (!State().launch) return {};
                          return std::make_shared<NotificationIntent>(*State().launch);
                        }));
}

Proxy Listener() {
  std::lock_guard lock(State().mutex);
  return State().listener;
}

}  // namespace

void AnalyticsSdkFake::Register() {
  {
    std::lock_guard lock(State().mutex);
    State().dependency_status = "Available";
    State().launch.reset();
    State().events.clear();
    State().collection_enabled = false;
    State().listener = nullptr;
  }
  DefineAnalytics(JavaVM::Instance());
  DefineMessaging(JavaVM::Instance());
}

void AnalyticsSdkFake::SetDependencyStatus(std::string status) {
  std::lock_guard lock(State().mutex);
  State().dependency_status = std::move(status);
}

void AnalyticsSdkFake::SetLaunchNotification(std::optional<LaunchNotification> notification) {
  std::lock_guard lock(State().mutex);
  State().launch = std::move(notification);
}

void AnalyticsSdkFake::DeliverMessage(std::vector<std::pair<std::string, std::string>> data,
                                      bool hasNotification) {
  Proxy listener = Listener();
  if (!listener) return;
  auto message = std::make_shared<RemoteMessage>(std::move(data), hasNotification);
  JavaThreads::Start("aviary-messaging", [listener, message] {
    listener->Invoke("onMessageReceived", {message});
  });
}

void AnalyticsSdkFake::DeliverToken(std::string token) {
  Proxy listener = Listener();
  if (!listener) return;
  JavaThreads::Start("aviary-messaging", [listener, token = std::move(token)] {
    listener->Invoke("onTokenReceived", {token});
  });
}

std::vector<AnalyticsSdkFake::Event> AnalyticsSdkFake::Events() {
  std::lock_guard lock(State().mutex);
  return State().events;
}

bool AnalyticsSdkFake::CollectionEnabled() {
  std::lock_guard lock(State().mutex);
  return State().collection_enabled;
}

}  // namespace rt::java::fakes
