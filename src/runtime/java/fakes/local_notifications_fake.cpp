#include "runtime/java/fakes/local_notifications_fake.h"

#include <memory>
#include <mutex>

#include "runtime/java/java_class_def.h"
#include "runtime/java/java_exception.h"
#include "runtime/java/java_object.h"
#include "runtime/java/java_vm.h"

namespace rt::java::fakes {
namespace {

using Fake = LocalNotificationsFake;

struct FakeState {
  std::mutex mutex;
  bool initializes = true;
  bool enabled = true;
  bool activityFails = false;
  std::vector<Fake::Channel> channels;
  std::vector<Fake::Sent> scheduled;
  int cancelAll = 0;
  int settingsOpened = 0;
};

FakeState& State() {
  static FakeState* state = new FakeState();
  return *state;
}

constexpr const char* kString = "Ljava/lang/String;";

void ThrowWhenFailing() {
  std::lock_guard lock(State().mutex);
  if (State().activityFails)
    throw JavaException("java.lang.IllegalStateException", "no current activity");
}

}  // namespace

void LocalNotificationsFake::Register() {
  {
    std::lock_guard lock(State().mutex);
    State().initializes = true;
    State().enabled = true;
    State().activityFails = false;
    State().channels.clear();
    State().scheduled.clear();
    State().cancelAll = 0;
    State().settingsOpened = 0;
  }
  JavaVM& vm = JavaVM::Instance();
  vm.Define(
      JavaClassDef(kNotificationsClass)
          .Static("initialize", "()Z",
                  [](JavaArgs) -> Value {
                    std::lock_guard lock(State().mutex);
                    return State().initializes;
                  })
          .Static("registerChannel", std::string("(") + kString + kString + kString + "I)V",
                  [](JavaArgs args) -> Value {
                    std::lock_guard lock(State().mutex);
                    State().channels.push_back(
                        {args[0].AsString(), args[1].AsString(), args[2].AsString(), args[3].AsInt()});
                    return {};
                  })
          .Static("isChannelEnabled", std::string("(") + kString + ")Z",
                  [](JavaArgs args) -> Value {
                    std::lock_guard lock(State().mutex);
                    for (const Channel& channel : State().channels)
                      if (channel.id == args[0].AsString()) return true;
                    return false;
                  })
          .Static("sendNotification",
                  std::string("(") + kString + kString + kString + kString + "J" + kString + ")V",
                  [](JavaArgs args) -> Value {
                    std::lock_guard lock(State().mutex);
                    State().scheduled.push_back({args[0].AsString(), args[1].AsString(),
                                                 args[2].AsString(), args[3].AsString(),
                                                 args[4].AsLong(), args[5].AsString()});
                    return {};
                  })
          .Static("cancelAll", "()V", [](JavaArgs) -> Value {
            std::lock_guard lock(State().mutex);
            State().scheduled.clear();
            ++State().cancelAll;
            return {};
          }));
  static const JavaRef activity = std::make_shared<JavaObject>(kActivityObjectClass);
  vm.Define(JavaClassDef(kActivityClass).Static(
      "currentActivity", "()Lcom/quill/app/GameActivityInstance;",
      [](JavaArgs) -> Value { return activity; }));
  vm.Define(JavaClassDef(kActivityObjectClass)
                .Method("NotificationsEnabled", "()Z",
                        [](JavaObject&, JavaArgs) -> Value {
                          ThrowWhenFailing();
                          std::lock_guard lock(State().mutex);
                          return State().enabled;
                        })
                .Method("OpenSettings", "()V", [](JavaObject&, JavaArgs) -> Value {
                  ThrowWhenFailing();
                  std::lock_guard lock(State().mutex);
                  ++State().settingsOpened;
                  return {};
                }));
}

void LocalNotificationsFake::SetInitializes(bool initializes) {
  std::lock_guard lock(State().mutex);
  State().initializes = initializes;
}

void LocalNotificationsFake::SetNotificationsEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
}

void LocalNotificationsFake::SetActivityFails(bool fails) {
  std::lock_guard lock(State().mutex);
  State().activityFails = fails;
}

std::vector<LocalNotificationsFake::Channel> LocalNotificationsFake::Channels() {
  std::lock_guard lock(State().mutex);
  return State().channels;
}

std::vector<LocalNotificationsFake::Sent> LocalNotificationsFake::Scheduled() {
  std::lock_guard lock(State().mutex);
  return State().scheduled;
}

int LocalNotificationsFake::CancelAllCount() {
  std::lock_guard lock(State().mutex);
  return State().cancelAll;
}

int LocalNotificationsFake::SettingsOpened() {
  std::lock_guard lock(State().mutex);
  return State().settingsOpened;
}

}  // namespace rt::java::fakes
