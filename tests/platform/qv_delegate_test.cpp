// The scripts' attribution delegate: its start over the stand-in SDK, the key as a setting, the
// attribution handed to the scripts once, latest first, and the device information.

#include "platform/qv_delegate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

namespace {

using rt::java::fakes::QvdSdkFake;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// App id, app key and device information are static on QvDelegate and outlive a test. SetUp gives
// them known values, and TearDown withdraws the id and the key before the base fixture is taken
// down.
class QvDelegateTest : public test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    QvDelegate::SetAppId("654321");
    QvDelegate::SetAppKey(kKey);
    QvDelegate::deviceInfo.reset();
  }
  void TearDown() override {
    QvDelegate::SetAppId(std::nullopt);
    QvDelegate::SetAppKey(std::nullopt);
    BridgeTest::TearDown();
  }
  rt::Ref<QvDelegate> Attach() { return rt::SceneObject::Create("root")->AddComponent<QvDelegate>(); }
};

TEST_F(QvDelegateTest, CreatingItStartsTheSdkWithTheKeyFromTheSettings) {
  rt::LogCapture log;
  // With the bridge's own log switched on, the search for the key below also covers the lines
  // written there.
  com::qvdsdk::sdk::Utils::isLog = true;
  Attach();
  const QvdSdkFake::Received received = QvdSdkFake::State();
  EXPECT_TRUE(received.initialised);
  EXPECT_EQ(received.appId, "654321");
  EXPECT_EQ(received.appKey, kKey);
  EXPECT_EQ(received.signWay, "avst");
  EXPECT_FALSE(received.debug);
  // The frames run before the search so that it includes what they log.
  Frame();
  Frame();
  for (const rt::LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.message.find(kKey), std::string::npos) << entry.message;
}

TEST_F(QvDelegateTest, AMissingKeyWarnsOnceWithoutAValue) {
  // The key can come from the setter or from the environment, so both are emptied here.
  QvDelegate::SetAppKey(std::nullopt);
  unsetenv(QvDelegate::kAppKeyVariable);
  rt::LogCapture log;
  Attach();
  // Comparing the whole list, not looking for one entry, is what proves the warning appears only
  // once.
  EXPECT_EQ(log.Messages(rt::LogType::Warning),
            (std::vector<std::string>{
                "QvDelegate: no attribution app key is set (WENDMOOR_QVD_APP_KEY)"}));
  setenv(QvDelegate::kAppKeyVariable, "fedcba9876543210fedcba9876543210", 1);
  // The variable was set after the delegate started and is still found, so the environment is read
  // at the time of the call.
  EXPECT_EQ(QvDelegate::android_app_key(), "fedcba9876543210fedcba9876543210");
  unsetenv(QvDelegate::kAppKeyVariable);
}

TEST_F(QvDelegateTest, TheScriptsGetTheLatestAttributionOnce) {
  // No attribution comes from the installation itself, so the scripts can receive only those
  // delivered below.
  QvdSdkFake::SetInstallAttribution(std::nullopt);
  rt::Ref<QvDelegate> delegate = Attach();
  QvdSdkFake::DeliverAttribution("appsflyer", R"({"n":1})");
  Frame();
  // No callback is set yet, so this replaces the attribution with n 1 rather than queuing behind
  // it. Registering then hands over n 2 alone, and the second frame after that shows it is not
  // repeated.
  QvdSdkFake::DeliverAttribution("appsflyer", R"({"n":2})");
  Frame();
  std::vector<std::string> received;
  delegate->SetOnAttributeChangeLuaCallback(
      [&](const std::string& json) { received.push_back(json); });
  Frame();
  Frame();
  EXPECT_EQ(received, (std::vector<std::string>{R"({"n":2})"}));
  QvdSdkFake::DeliverAttribution("adjust", R"({"n":3})");
  Frame();
  Frame();
  EXPECT_EQ(received, (std::vector<std::string>{R"({"n":2})", R"({"n":3})"}));
}

TEST_F(QvDelegateTest, IdentifiersStayOutOfTheEngineLog) {
  QvdSdkFake::SetInstallAttribution(R"({"advertising_id":"ad-1234"})");
  rt::LogCapture log;
  Attach();
  Frame();
  Frame();
  ASSERT_TRUE(QvDelegate::deviceInfo);
  // The information is kept unchanged for the scripts; only the log has to leave it out. This also
  // shows that the reply arrived before the log is searched.
  EXPECT_EQ(*QvDelegate::deviceInfo, QvdSdkFake::kDefaultDeviceInfo);
  for (const rt::LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find("ad-1234"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("gaid"), std::string::npos) << entry.message;
  }
}

TEST_F(QvDelegateTest, AnEmptyDeviceInformationReplyReadsAsNone) {
  QvdSdkFake::SetDeviceInfoReply("");
  rt::Ref<QvDelegate> delegate = Attach();
  Frame();
  Frame();
  // An empty reply becomes nullopt, so callers need not tell an empty text from an absent one.
  EXPECT_EQ(delegate->GetDeviceInfo(), std::nullopt);
}

TEST_F(QvDelegateTest, EventsGoToTheSdkAsCustomEventsAndLogins) {
  rt::Ref<QvDelegate> delegate = Attach();
  // Drops the calls made by the start, leaving only the events in the comparison.
  rt::java::JavaVM::Instance().ClearCalls();
  delegate->LogEvent("x", nullptr);
  const EventParams params = {{"a", "1"}};
  delegate->LogLogin("google", "u7", "auto", 100, 200, &params, "t", "9", 1, 2, 3);
  // The first two flags change places on the way to Java: true, false, true is sent as false,
  // true, true. Null parameters go as an empty text, not as "{}".
  delegate->LogPayment("gp", "gem", "Gem", 99, 650, "EUR", true, false, true, nullptr);
  const std::string api = std::string(QvdSdkFake::kApiClass) + ".";
  EXPECT_EQ(CallsTo(QvdSdkFake::kApiClass),
            (std::vector<std::string>{
                api + R"(logCustomEvent("x", "x", ""))",
                api + R"(logEventLogin("auto", "google", "u7", 100L, 200L, "t", "9", 1, 2, 3, "{\"a\":\"1\"}"))",
                api + R"(logEventPurchase("gp", "gem", "Gem", 99, 650, "EUR", false, true, true, ""))"}));
}

}  // namespace
