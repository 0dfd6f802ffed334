// The attribution bridge's facade over the stand-in SDK: init arguments, the not-initialised
// guard, every Java call with its exact Java types, results handed from Java threads to the
// frames, and the HTTP responses.

#include "platform/qvd_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "platform/qvd_proxies.h"
#include "platform/sdk_facade.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/java/java_exception.h"

namespace {

using com::qvdsdk::sdk::PurchaseValidatorProxy;
using com::qvdsdk::sdk::QVDSdk;
using com::qvdsdk::sdk::Utils;
using rt::java::JavaThreads;
using rt::java::fakes::QvdSdkFake;

constexpr const char* kApi = QvdSdkFake::kApiClass;
constexpr const char* kLogical = QvdSdkFake::kLogicalClass;

class QvdSdkTest : public test::BridgeTest {};

TEST_F(QvdSdkTest, InitChecksItsArgumentsThenStartsTheSdk) {
  // Blanks are refused only between other characters: " ab", "avst " and even "\t\n" pass, while
  // "a b" does not. An empty text is accepted, an absent one is not.
  EXPECT_TRUE(ValidSdkInitParams({" ab", "k", "avst"}));
  EXPECT_TRUE(ValidSdkInitParams({"", "\t\n", "avst "}));
  EXPECT_FALSE(ValidSdkInitParams({"a b", "k", "avst"}));
  EXPECT_FALSE(ValidSdkInitParams({"123456", std::nullopt, "avst"}));

  Utils::isLog = true;
  rt::LogCapture log;
  // The check comes before the first Java call, so a refused init leaves neither state nor calls
  // behind.
  QVDSdk::init("a b", "k", "avst");
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "Invalid parameters"));
  EXPECT_FALSE(QVDSdk::isInit);
  EXPECT_TRUE(rt::java::JavaVM::Instance().Calls().empty());

  // The app id reaches Java with its leading blank, since validation does not trim. The sign way
  // is put in lower case, "AVST" becoming "avst".
  QVDSdk::init(" 123456", "0123456789abcdef0123456789abcdef", "AVST");
  EXPECT_TRUE(QVDSdk::isInit);
  EXPECT_TRUE(rt::SceneObject::Find("QVDSdk"));
  EXPECT_EQ(CallsTo(kLogical),
            (std::vector<std::string>{
                std::string(kLogical) + ".registerBridgeVersion(\"3.1.18\")",
                std::string(kLogical) + ".registerEngineVersion(\"1.0.0\")",
                std::string(kLogical) +
                    ".init(<rt.engine.EngineActivity>, \" 123456\", "
                    "\"0123456789abcdef0123456789abcdef\", \"avst\", false)",
                std::string(kLogical) + ".getInstance()"}));
  // A second init keeps the first API instance.
  QVDSdk::init("123456", "k", "avst");
  // The first init made four calls. The second repeats the two registrations and init but not
  // getInstance, so the total is 4 + 3 = 7.
  EXPECT_EQ(CallsTo(kLogical).size(), 7u);
}

TEST_F(QvdSdkTest, OperationsBeforeInitCallNoJava) {
  Utils::isLog = true;
  rt::LogCapture log;
  QVDSdk::logCustomEvent("x", "x", nullptr);
  QVDSdk::getDeviceInfo([](const std::string&) {});
  // logCustomEvent writes its own line before it meets the guard, with null parameters shown as
  // nothing; getDeviceInfo writes only the guard's line. That makes three lines for two
  // operations.
  EXPECT_EQ(log.Messages(rt::LogType::Log),
            (std::vector<std::string>{"logCustomEvent . >>>>> eventName: x eventId: x params: ",
                                      "QVDSdk: SDK not init .", "QVDSdk: SDK not init ."}));
  EXPECT_TRUE(rt::java::JavaVM::Instance().Calls().empty());
}

TEST_F(QvdSdkTest, EachOperationMakesItsJavaCallWithTheSdksTypes) {
  QVDSdk::init("123456", "k", "avst");
  // Removes the calls of init, so that only the operations are compared.
  rt::java::JavaVM::Instance().ClearCalls();
  const EventParams params = {{"k", "v"}};
  const std::vector<std::string> tags = {"a", "b"};
  const std::vector<std::string> no_tags;
  struct Case {
    std::function<void()> operation;
    std::string call;  // after "<api class>."; empty when no call is made
  };
  // The expected texts pin down the Java types: 10L is a long, 1 an int, "5" a text. Null
  // parameters usually travel as "", as in sendNewUserEvent, but setOnlineTimeParams with null and
  // setTags with null or an empty list make no call at all.
  const std::vector<Case> cases = {
      {[&] { QVDSdk::logCustomEvent("x", "x", nullptr); }, R"(logCustomEvent("x", "x", ""))"},
      {[&] { QVDSdk::logEventLogin("way", "ch", "u1", 10, 1700000000123, "top", "lv", 1, 2, 3, &params); },
       R"(logEventLogin("way", "ch", "u1", 10L, 1700000000123L, "top", "lv", 1, 2, 3, "{\"k\":\"v\"}"))"},
      // The SDK takes the trial flag before the test flag.
      {[&] { QVDSdk::logEventPurchase("gp", "p1", "Gem", 99, 700, "USD", true, false, false, nullptr); },
       R"(logEventPurchase("gp", "p1", "Gem", 99, 700, "USD", false, true, false, ""))"},
      {[&] { QVDSdk::logEventRegist("ch", "u1", &params); },
       R"(logEventRegist("ch", "u1", "{\"k\":\"v\"}"))"},
      {[&] { QVDSdk::trackEventLoading(true, nullptr); }, R"(trackEventLoading(true, ""))"},
      {[&] { QVDSdk::logAppsFlyerCustomEvent("af", nullptr); }, R"(afSendEvent("af", ""))"},
      {[&] { QVDSdk::logEventCompletedTutorial("t", "s", "c", "l", "u", "ab", 7, "f", nullptr); },
       R"(logEventCompletedTutorial("t", "s", "c", "l", "u", "ab", 7, "f", ""))"},
      {[&] { QVDSdk::trackAd("t", "at", "e", "ad", "pl", "pos", "l", "u", "top", 1, 2, 3, nullptr); },
       R"(trackAd("t", "at", "e", "ad", "pl", "pos", "l", "u", "top", 1, 2, 3, ""))"},
      // usepropcont goes as its decimal text.
      {[&] { QVDSdk::trackLevel("t", "l", "u", "act", 4, "lt", "win", "src", "ab", 5, "top", 1, 2, 3, nullptr); },
       R"(trackLevel("t", "l", "u", "act", 4, "lt", "win", "src", "ab", "5", "top", 1, 2, 3, ""))"},
      {[&] { QVDSdk::trackProduct("t", "pt", "pid", "pn", 1, 2, "sc", "l", "u", "uid", "src", "ab", "top", "in", nullptr); },
       R"(trackProduct("t", "pt", "pid", "pn", 1, 2, "sc", "l", "u", "uid", "src", "ab", "top", "in", ""))"},
      {[&] { QVDSdk::setTags(&tags); }, R"(setTags({"a", "b"}))"},
      {[&] { QVDSdk::setTags(&no_tags); }, ""},
      {[&] { QVDSdk::setTags(nullptr); }, ""},
      {[&] { QVDSdk::setOnlineTimeParams(&params); },
       R"(setOnlineTimeParams(<rt.engine.EngineActivity>, "{\"k\":\"v\"}"))"},
      {[&] { QVDSdk::setOnlineTimeParams(nullptr); }, ""},
      {[&] { QVDSdk::sendNewUserEvent(nullptr); }, R"(sendNewUserEvent(""))"},
      {[&] { QVDSdk::trackCCPA(true, nullptr); }, R"(trackccpa(true, ""))"},
      {[&] { QVDSdk::sendAttributeData("adjust", R"({"a":1})"); },
       R"(sendAttributeData("adjust", <org.json.JSONObject>))"},
  };
  for (const Case& c : cases) {
    rt::java::JavaVM::Instance().ClearCalls();
    c.operation();
    const std::vector<std::string> calls = CallsTo(kApi);
    if (c.call.empty()) {
      // The message after << is evaluated only when the expectation fails, so front() is not
      // reached on an empty list.
      EXPECT_TRUE(calls.empty()) << calls.front();
    } else {
      EXPECT_EQ(calls, std::vector<std::string>{std::string(kApi) + "." + c.call});
    }
  }
  // The text has to parse as a JSON object first; if it does not, the Java exception travels on to
  // the caller rather than being logged and swallowed.
  EXPECT_THROW(QVDSdk::sendAttributeData("adjust", "{not json"), rt::java::JavaException);
  QVDSdk::setUserIsAgreePrivatePolicy(true);
  EXPECT_TRUE(QVDSdk::isUserAgreePrivatePolicy());
}

TEST_F(QvdSdkTest, UncheckedOperationsCallJavaBeforeInit) {
  // This operation skips the init guard: it fetches the API instance itself and makes its Java
  // call. The channel value goes to Java as the text "adjust".
  EXPECT_EQ(QVDSdk::getAttributeWithChannel(QVDSdk::AttributeChannel::Adjust), "");
  EXPECT_EQ(CallsTo(kApi), (std::vector<std::string>{
                               std::string(kApi) + ".getAttributionData(<rt.engine.EngineActivity>, \"adjust\")"}));
  EXPECT_EQ(CallsTo(kLogical), (std::vector<std::string>{std::string(kLogical) + ".getInstance()"}));
}

// A result queued by a Java thread before the facade object exists runs at the first frame
// after it is made; results of one frame run in delivery order.
TEST_F(QvdSdkTest, ResultsQueuedBeforeTheFacadeRunAtItsFirstFrame) {
  // Records both outcomes in one list, so their order can be compared: a success as "success", a
  // failure as its error text.
  struct Verify final : QvPayVerifyCallback {
    std::vector<std::string> seen;
    void onSuccess() override { seen.push_back("success"); }
    void onValidateInAppFailure(const std::string& error) override { seen.push_back(error); }
  };
  auto verify = std::make_shared<Verify>();
  auto proxy = std::make_shared<PurchaseValidatorProxy>(verify);
  // The proxy is called by Java method name, as the SDK would do it. onValidateInApp ends in
  // onSuccess, and the failure is sent first so that delivery order can be told from a fixed
  // order.
  JavaThreads::Start("sdk", [proxy] {
    proxy->Invoke("onValidateInAppFailure", {"expired"});
    proxy->Invoke("onValidateInApp", {});
  });
  Frame();
  Frame();
  // Frames alone do not run queued results; it takes the facade object, which getInstance makes
  // below.
  EXPECT_TRUE(verify->seen.empty());
  QVDSdk::getInstance();
  Frame();
  EXPECT_EQ(verify->seen, (std::vector<std::string>{"expired", "success"}));
  // The queue is shared by the whole facade, so entries left behind would run in a later test.
  EXPECT_EQ(QVDSdk::actionlist().Count(), 0u);
}

// 8 Java threads deliver 10,000 device-information replies each while frames run: every reply
// reaches the callback on the main thread, each thread's in its order, and the list ends empty.
TEST_F(QvdSdkTest, ManyJavaThreadsDeliverWhileFramesRun) {
  constexpr int kThreads = 8;
  constexpr int kReplies = 10000;
  // A reply text that the callback can tell from the numbered ones; it answers the request itself
  // and is skipped there.
  QvdSdkFake::SetDeviceInfoReply("{}");
  QVDSdk::init("123456", "k", "avst");
  // Holds for each thread the index expected next. Plain ints are enough because the callback runs
  // on the main thread.
  std::vector<int> next(kThreads, 0);
  int out_of_order = 0;
  QVDSdk::getDeviceInfo([&](const std::string& reply) {
    if (reply == "{}") return;
    const auto colon = reply.find(':');
    const int thread = std::stoi(reply.substr(0, colon));
    const int index = std::stoi(reply.substr(colon + 1));
    // Reply "3:17" is in order when next[3] is 17, which then becomes 18. After a gap the
    // expectation moves on from the index received, so one lost reply is counted once and not for
    // all that follow.
    if (next[thread] != index) ++out_of_order;
    next[thread] = index + 1;
  });
  std::atomic<int> finished = 0;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while threads run. finished is captured
    // by reference, which holds because the test does not go on until each thread has raised it as
    // its last step.
    JavaThreads::Start("qvd-" + std::to_string(t), [t, &finished] {
      for (int i = 0; i < kReplies; ++i)
        QvdSdkFake::ReplyDeviceInfo(std::to_string(t) + ":" + std::to_string(i));
      ++finished;
    });
  }
  while (finished < kThreads) player->Step(0.001f);
  // Replies may have been queued after the last step emptied the list but before the final thread
  // reported itself finished; this frame runs them.
  Frame();
  EXPECT_EQ(out_of_order, 0);
  // Each thread's counter must end at 10000, which shows that the last replies arrived too; the
  // order check alone would miss a lost tail.
  EXPECT_EQ(next, std::vector<int>(kThreads, kReplies));
  EXPECT_EQ(QVDSdk::actionlist().Count(), 0u);
}

TEST_F(QvdSdkTest, HttpResponsesReachTheCallbackOnTheJavaThread) {
  struct Http final : QvHttpCallback {
    // The callback runs on a Java thread while the test goes on in the main thread, so the list
    // and the flag are guarded.
    std::mutex mutex;
    std::vector<std::string> responses;
    bool on_java_thread = true;
    void onReponse(int code, const std::string& request, const std::string& response) override {
      std::lock_guard lock(mutex);
      // Once false, the flag stays false, so a single response on the wrong thread is enough to
      // fail the test.
      on_java_thread = on_java_thread && JavaThreads::OnJavaThread();
      responses.push_back(std::to_string(code) + " " + request + " " + response);
    }
  };
  auto http = std::make_shared<Http>();
  QVDSdk::init("123456", "k", "avst");
  QVDSdk::setHttpCallback(http);
  QVDSdk::logCustomEvent("x", "x", nullptr);
  // Waits for the threads that deliver the response. No frame is run, which shows that HTTP
  // responses do not pass through the frame queue, and after the join the members can be read
  // without the lock.
  JavaThreads::JoinAll();
  EXPECT_EQ(http->responses, (std::vector<std::string>{
                                 R"(200 {"event":"logCustomEvent"} {"code":0,"msg":"ok"})"}));
  EXPECT_TRUE(http->on_java_thread);
}

TEST_F(QvdSdkTest, TheSdksLogMessagesReachTheEngineLogByName) {
  // The last argument turns on debug mode; the inits above leave it out and Java receives false.
  QVDSdk::init("123456", "k", "avst", true);
  // The capture begins after init and still sees the message, because the SDK's log lines are
  // handed over and written during a frame.
  rt::LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "QVDSDK init done"));
}

}  // namespace
