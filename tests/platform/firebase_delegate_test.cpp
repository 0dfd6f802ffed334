// The analytics and push-messaging glue over the stand-in SDK: start-up events, events before
// the SDK is ready, parameters, launches from notifications and push messages' reports.

#include "platform/firebase_delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bridge_fixture.h"
#include "engine/analytics_sink.h"
#include "engine/logic_context.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/device/device_info.h"

namespace {

using rt::java::Value;
using rt::java::fakes::AnalyticsSdkFake;

// Adds a recording analytics sink to the bridge fixture, so a test can tell apart what went to the
// SDK (Events) and what went to the game's own reporting (reports).
class FirebaseDelegateTest : public test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    Quillory::AnalyticsSink::Set([this](const std::string& name, const std::string& value) {
      reports.push_back(name + "=" + value);
    });
  }
  void TearDown() override {
    // The sink is global and its lambda captures this fixture. It has to be removed before the
    // fixture dies, or a later report would write to a destroyed vector.
    Quillory::AnalyticsSink::Set(nullptr);
    BridgeTest::TearDown();
  }

  rt::Ref<FirebaseDelegate> Attach() {
    return rt::SceneObject::Create("root")->AddComponent<FirebaseDelegate>();
  }

  // Keeps the names in the order sent, so comparisons catch a wrong order and extra events as well
  // as missing ones.
  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : AnalyticsSdkFake::Events()) names.push_back(event.name);
    return names;
  }

  std::vector<std::string> reports;
};

TEST_F(FirebaseDelegateTest, StartsTheSdkAndSendsTheStartEventsOnce) {
  // Set before the component is attached, since the launch notification is looked at during
  // start-up. The pair is the title, then the custom data.
  AnalyticsSdkFake::SetLaunchNotification({{"Harvest", "crop=7"}});
  rt::Ref<FirebaseDelegate> delegate = Attach();
  // Before the SDK is ready events are dropped, then and later.
  delegate->LogInternal("x", "1");
  rt::LogCapture log;
  // More frames run than a single start needs an event for, so start events sent again on a later
  // frame would show up in the list.
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_TRUE(delegate->instance);
  EXPECT_TRUE(delegate->inited);
  EXPECT_TRUE(AnalyticsSdkFake::CollectionEnabled());
  // The event "x" logged before readiness is absent: it was not queued for later.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"app_open", "Tobrin start"}));
  EXPECT_TRUE(log.Contains(rt::LogType::Log,
                           "Launche Game with Notification:  Harvest, Custom Data: crop=7"));
  // The report's value is the notification's custom data, "crop=7". The first equals sign comes
  // from the fixture's joining of name and value.
  EXPECT_EQ(reports, (std::vector<std::string>{"open_notification=crop=7"}));
}

TEST_F(FirebaseDelegateTest, UnavailableDependenciesLogOnceAndDropEverything) {
  // Must be in place before Attach, because the delegate checks its dependencies while starting.
  AnalyticsSdkFake::SetDependencyStatus("UnavailableUpdaterequired");
  rt::LogCapture log;
  rt::Ref<FirebaseDelegate> delegate = Attach();
  for (int i = 0; i < 3; ++i) Frame();
  delegate->LogEventInt("level", 3);
  // Three frames and a further LogEventInt together leave a single error, so neither repeats the
  // message.
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "UnavailableUpdaterequired"));
  EXPECT_TRUE(AnalyticsSdkFake::Events().empty());
}

TEST_F(FirebaseDelegateTest, EventsCarryTheirParametersInOrder) {
  rt::Ref<FirebaseDelegate> delegate = Attach();
  for (int i = 0; i < 3; ++i) Frame();
  // LogInternal takes the uid from this shared context and not from an argument, so it has to be
  // set before the call.
  LogicContext::Instance().SetUID("u-42");
  delegate->LogInternal("login", "ok");
  delegate->LogEventInt("level", 3);
  delegate->LogEventString("shop", "open");
  Tessary::LuaType::StringStringDictionary parameters;
  parameters.SetValue("b", "2");
  parameters.SetValue("a", "1");
  delegate->Log("custom", &parameters);
  const std::vector<AnalyticsSdkFake::Event> events = AnalyticsSdkFake::Events();
  // Two start events precede the four logged here, which is why the checks below begin at index 2.
  ASSERT_EQ(events.size(), 6u);
  // Text() writes the type along with the value: strings appear in quotes and a long ends in L.
  // The comparison therefore fails if a number is sent as text; the level 3 must read 3L.
  const auto texts = [](const AnalyticsSdkFake::Event& event) {
    std::vector<std::string> out;
    for (const auto& [name, value] : event.parameters) out.push_back(name + "=" + value.Text());
    return out;
  };
  EXPECT_EQ(events[2].name, "login");
  EXPECT_EQ(texts(events[2]),
            (std::vector<std::string>{"val=\"ok\"", "uid=\"u-42\"", "platform=\"\"",
                                      "deviceId=\"" + rt::DeviceInfo::UniqueIdentifier() + "\""}));
  EXPECT_EQ(texts(events[3]), (std::vector<std::string>{"id=3L"}));
  EXPECT_EQ(texts(events[4]), (std::vector<std::string>{"id=\"open\""}));
  // The dictionary's insertion order is kept: b comes before a, unsorted.
  EXPECT_EQ(texts(events[5]), (std::vector<std::string>{"b=\"2\"", "a=\"1\""}));
}

TEST_F(FirebaseDelegateTest, WrapParamMakesTextsOfBooleans) {
  const FirebaseParameter flag = FirebaseDelegate::WrapParam("flag", true);
  // Booleans become text with a capital letter, "True" or "False", while the integer 5 below stays
  // a 64-bit number.
  EXPECT_EQ(std::get<std::string>(flag.value), "True");
  EXPECT_EQ(std::get<std::string>(FirebaseDelegate::WrapParam("f", false).value), "False");
  EXPECT_EQ(std::get<std::int64_t>(FirebaseDelegate::WrapParam("n", 5).value), 5);
  // The literal is wrapped on purpose: C++ prefers converting a bare const char* to bool over
  // building a std::string, so an overload taking bool could win.
  EXPECT_EQ(std::get<std::string>(FirebaseDelegate::WrapParam("s", std::string("t")).value), "t");
}

TEST_F(FirebaseDelegateTest, PushMessagesReportTheirTrackingKey) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> data;
    bool notification;
    std::vector<std::string> reported;
  };
  // With a tracking key the flag picks the report's name: true gives receive_remote_notification,
  // false gives open_notification. Without that key nothing is reported, whatever the flag or
  // other data.
  const std::vector<Case> cases = {
      {{{"tracking_key", "abc"}}, true, {"receive_remote_notification=abc"}},
      {{{"tracking_key", "abc"}}, false, {"open_notification=abc"}},
      {{{"campaign", "spring"}}, true, {}},
      {{}, false, {}},
  };
  // The returned reference is dropped; the component stays alive through its scene object and
  // still receives the messages.
  Attach();
  for (int i = 0; i < 3; ++i) Frame();
  for (const Case& c : cases) {
    reports.clear();
    AnalyticsSdkFake::DeliverMessage(c.data, c.notification);
    // Reports are read only after a frame, which joins the Java threads and then steps the player,
    // so a message handed over between threads has been handled.
    Frame();
    EXPECT_EQ(reports, c.reported) << c.notification;
  }
}

}  // namespace
