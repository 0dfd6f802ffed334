// Local notifications and tracking consent over the stand-ins: start-up, launches by tap,
// scheduling with the time zone pinned, activity failures and the consent answer.

#include "platform/notification.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "bridge_fixture.h"
#include "platform/app_tracking.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/fakes/local_notifications_fake.h"

namespace {

using rt::java::fakes::AnalyticsSdkFake;
using rt::java::fakes::LocalNotificationsFake;

// Pins the process's time zone for the test's life.
class PinnedZone {
 public:
  explicit PinnedZone(const char* zone) {
    // The old value is copied into a string, because the pointer from getenv may become invalid
    // once setenv changes the variable.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; changing the variable alone need not affect later
    // local-time conversions.
    tzset();
  }
  ~PinnedZone() {
    // A variable that was not set is removed again. Setting it to an empty text instead would
    // select UTC, not the system's default zone.
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at construction.
  std::optional<std::string> saved_;
};

class NotificationTest : public test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    LocalNotificationsFake::Register();
  }

  // Runs one frame so that start-up has happened by the time the component is returned. What
  // start-up should see, such as a launch notification, must therefore be set before this call.
  rt::Ref<Notification> Attach() {
    rt::Ref<Notification> notification =
        rt::SceneObject::Create("root")->AddComponent<Notification>();
    Frame();
    return notification;
  }
};

TEST_F(NotificationTest, ANormalLaunchRegistersTheChannelAndClearsTheReminders) {
  rt::Ref<Notification> notification = Attach();
  EXPECT_TRUE(notification->isInited);
  ASSERT_EQ(LocalNotificationsFake::Channels().size(), 1u);
  EXPECT_EQ(LocalNotificationsFake::Channels()[0].id, "QuilloryTobrin");
  EXPECT_EQ(LocalNotificationsFake::Channels()[0].name, "QuilloryTobrin");
  EXPECT_EQ(LocalNotificationsFake::Channels()[0].description, "QuilloryTobrin");
  EXPECT_EQ(LocalNotificationsFake::Channels()[0].importance, 3);
  // Starting up clears pending reminders exactly once.
  EXPECT_EQ(LocalNotificationsFake::CancelAllCount(), 1);
  EXPECT_EQ(notification->GetLaunchNoticeKey(), std::nullopt);
  EXPECT_FALSE(notification->IsLaunchByLocalNotice());
}

TEST_F(NotificationTest, ALaunchByTapNotesTheKey) {
  // The second text of the pair is the custom data, and that becomes the launch key; the title is
  // not used for it. No timestamp is known for such a launch, so GetLaunchNoticeTS stays empty.
  AnalyticsSdkFake::SetLaunchNotification({{"Harvest", "k"}});
  rt::LogCapture log;
  rt::Ref<Notification> notification = Attach();
  EXPECT_TRUE(notification->IsLaunchByLocalNotice());
  EXPECT_EQ(notification->GetLaunchNoticeKey(), "k");
  EXPECT_EQ(notification->GetLaunchNoticeTS(), std::nullopt);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "从推送进入 launchNoticeKey k"));
}

TEST_F(NotificationTest, ScheduleFiresAtTheUnixTimeAndLogsItOnTheLocalClock) {
  // POSIX zone texts count the offset westwards, so "UTC-2" means two hours ahead of UTC.
  PinnedZone zone("UTC-2");
  rt::Ref<Notification> notification = Attach();
  rt::LogCapture log;
  notification->Schedule("t", "b", 0, "k");
  // 86400 + 3600 = 90000 s is 01:00 UTC on 2 January 1970, logged as 03:00 in the pinned zone. The
  // SDK gets the unshifted time in milliseconds, 90000000, so the zone affects only the log.
  notification->Schedule("Crops", "Ready", 86400 + 3600, "crop");
  const auto scheduled = LocalNotificationsFake::Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  // A time of 0 is scheduled like any other and not taken to mean "no time".
  EXPECT_EQ(scheduled[0].fireTimeUnixMillis, 0);
  EXPECT_EQ(scheduled[0].title, "t");
  EXPECT_EQ(scheduled[0].text, "b");
  EXPECT_EQ(scheduled[0].smallIcon, "ic_app_icon");
  EXPECT_EQ(scheduled[0].intentData, "k");
  EXPECT_EQ(scheduled[0].channelId, "QuilloryTobrin");
  EXPECT_EQ(scheduled[1].fireTimeUnixMillis, (86400 + 3600) * 1000LL);
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "Schedule Notification 01/01/1970 02:00:00, t, b, 0"));
  EXPECT_TRUE(log.Contains(rt::LogType::Log,
                           "Schedule Notification 01/02/1970 03:00:00, Crops, Ready, 90000"));
  notification->UnscheduleAll();
  EXPECT_TRUE(LocalNotificationsFake::Scheduled().empty());
}

TEST_F(NotificationTest, ActivityFailuresAreWarningsAndIsOpenThenAnswersFalse) {
  rt::Ref<Notification> notification = Attach();
  LocalNotificationsFake::SetNotificationsEnabled(true);
  EXPECT_TRUE(notification->IsOpen());
  notification->OpenSettings();
  EXPECT_EQ(LocalNotificationsFake::SettingsOpened(), 1);

  LocalNotificationsFake::SetActivityFails(true);
  rt::LogCapture log;
  // Notifications are still enabled in the fake, so the false comes from the failed activity
  // lookup and not from the setting.
  EXPECT_FALSE(notification->IsOpen());
  notification->OpenSettings();
  // IsOpen and OpenSettings each log one warning and let no exception out; the settings count
  // stays at 1.
  EXPECT_EQ(log.Count(rt::LogType::Warning), 2u);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "no current activity"));
  EXPECT_EQ(LocalNotificationsFake::SettingsOpened(), 1);

  // Emptied so that the match below can come only from RequestOpen.
  log.Clear();
  notification->RequestOpen();
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "channelTrue"));
}

TEST_F(NotificationTest, TrackingConsentIsNotDeterminedAndAnsweredAtOnce) {
  using Features::AppTracking::AppTrackingAuthorization;
  EXPECT_TRUE(AppTrackingAuthorization::NeedRequestAppTracking());
  rt::Ref<rt::SceneObject> holder = rt::SceneObject::Create("consent");
  rt::Ref<AppTrackingAuthorization> consent = holder->AddComponent<AppTrackingAuthorization>();
  std::vector<int> told;
  // Assigned after the component is added but before the first frame, which is when the answer 0
  // is delivered.
  consent->CallBackDelegate = [&told](int status) { told.push_back(status); };
  Frame();
  EXPECT_EQ(told, (std::vector<int>{0}));
  consent->DoOnCallBackAuthorization(R"({"statusCode":3})");
  // An answer without statusCode is ignored: the list gains only the 3 from the call before.
  consent->DoOnCallBackAuthorization("{}");
  EXPECT_EQ(told, (std::vector<int>{0, 3}));
}

}  // namespace
