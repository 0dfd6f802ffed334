/*
 * Passes reminder requests to the notification package's static Java methods and the two settings
 * requests to the application's current activity. Nothing is cached: the class or the activity is
 * looked up again for each call, and results go straight back to the caller.
 */
#include "platform/local_notifications_sdk.h"

#include "runtime/java/java_class.h"

namespace {

using rt::java::JavaClass;
using rt::java::JavaRef;

JavaClass Notifications() { return JavaClass(LocalNotificationsSdk::kNotificationsClass); }

// Fetched anew each time because Android may destroy and recreate an activity while the process
// lives on; a kept reference could point to a dead one.
JavaRef CurrentActivity() {
  return JavaClass(LocalNotificationsSdk::kActivityClass).CallStatic<JavaRef>("currentActivity");
}

}  // namespace

bool LocalNotificationsSdk::Initialize() { return Notifications().CallStatic<bool>("initialize"); }

void LocalNotificationsSdk::RegisterChannel(const std::string& id, const std::string& name,
                                            const std::string& description, int importance) {
  Notifications().CallStatic("registerChannel", id, name, description, importance);
}

bool LocalNotificationsSdk::IsChannelEnabled(const std::string& id) {
  return Notifications().CallStatic<bool>("isChannelEnabled", id);
}

// None has two sources: there is no last intent at all, or the intent carries no data. The first
// is tested before the call because there is then no object to ask.
std::optional<std::string> LocalNotificationsSdk::LaunchIntentData() {
  const JavaRef intent =
      JavaClass(kNotificationCenterClass).CallStatic<JavaRef>("getLastNotificationIntent");
  if (!intent) return std::nullopt;
  return intent->Call<std::optional<std::string>>("getIntentData");
}

void LocalNotificationsSdk::Send(const std::string& title, const std::string& text,
                                 const std::string& smallIcon, const std::string& intentData,
                                 std::int64_t fireTimeUnixMillis, const std::string& channelId) {
  Notifications().CallStatic("sendNotification", title, text, smallIcon, intentData,
                             fireTimeUnixMillis, channelId);
}

void LocalNotificationsSdk::CancelAll() { Notifications().CallStatic("cancelAll"); }

// Java method names are case-sensitive, and the activity's two begin with a capital, unlike the
// package's.
bool LocalNotificationsSdk::ActivityNotificationsEnabled() {
  return CurrentActivity()->Call<bool>("NotificationsEnabled");
}

void LocalNotificationsSdk::ActivityOpenSettings() { CurrentActivity()->Call("OpenSettings"); }
