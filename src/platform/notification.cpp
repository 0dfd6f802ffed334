/*
 * Runs local reminders on top of LocalNotificationsSdk. Start prepares the package and its
 * channel, records the launch data and then clears old reminders, after which Schedule may add new
 * ones. The two calls that go to the activity turn failures into warnings, while the others let
 * exceptions through to the caller.
 */
#include "platform/notification.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "engine/composite_format.h"
#include "engine/date_time_text.h"
#include "engine/x_debug.h"
#include "platform/local_notifications_sdk.h"
#include "runtime/core/debug_log.h"

namespace {

// Call only from inside a catch block: it rethrows the exception being handled to learn its type,
// and a bare throw with none in flight ends the program.
std::string FailureText() {
  try {
    throw;
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

void Notification::Start() {
  isInited = LocalNotificationsSdk::Initialize();
  LocalNotificationsSdk::RegisterChannel(ChannelId, ChannelId, ChannelId, kImportanceDefault);
  // An empty key still counts as a launch from a notification, since only the presence of the data
  // is tested.
  if (auto key = LocalNotificationsSdk::LaunchIntentData()) {
    launchNoticeKey = *key;
    launchByLocalNotice = true;
    rt::Debug::LogWarning("从推送进入 launchNoticeKey " + *key);
  }
  UnscheduleAll();
}

bool Notification::IsOpen() {
  try {
    return LocalNotificationsSdk::ActivityNotificationsEnabled();
  } catch (...) {
    rt::Debug::LogWarning(FailureText());
    return false;
  }
}

void Notification::OpenSettings() {
  try {
    LocalNotificationsSdk::ActivityOpenSettings();
  } catch (...) {
    rt::Debug::LogWarning(FailureText());
  }
}

void Notification::RequestOpen() {
  rt::Debug::LogWarning(std::string("notification package initialised ") +
                        (isInited ? "True" : "False"));
  rt::Debug::LogWarning(std::string("channel") +
                        (LocalNotificationsSdk::IsChannelEnabled(ChannelId) ? "True" : "False"));
}

// Example: 0 on a clock at UTC+8 gives "01/01/1970 08:00:00".
std::string Notification::LocalTimeText(std::int64_t unixSeconds) {
  using namespace std::chrono;
  const Tessary::LocalDateTime local =
      Tessary::ToLocalDateTime(sys_time<Tessary::DateTimeTicks>(seconds(unixSeconds)));
  // Floor rounds towards the past, so times before 1970 keep a non-negative time of day: -1 in UTC
  // is 12/31/1969 23:59:59, not a negative second of 01/01/1970.
  const auto date = floor<days>(local);
  const year_month_day ymd(date);
  const hh_mm_ss time(floor<seconds>(local - date));
  char text[32];
  std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d",
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(ymd.year()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

void Notification::Schedule(const std::string& title, const std::string& body, int ts,
                            const std::string& key) {
  XDebug::LogInfo(Tessary::FormatComposite("Schedule Notification {0}, {1}, {2}, {3}",
                                           {LocalTimeText(ts), title, body, ts}),
                  XDebug::CHANNEL_COMMON, true);
  // Widened before multiplying, because milliseconds do not fit in an int: 1700000000 s becomes
  // 1700000000000 ms.
  LocalNotificationsSdk::Send(title, body, kSmallIcon, key, std::int64_t{ts} * 1000, ChannelId);
}

void Notification::UnscheduleAll() { LocalNotificationsSdk::CancelAll(); }
