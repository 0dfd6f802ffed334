/*
 * Drives the process-wide crash report agent through logged messages, uncaught exceptions and
 * posted exceptions, and checks what reaches the step installed on it. Reports that start from a
 * log message are waited for with WaitForReports before the recorded calls are read. The agent
 * outlives a single test, so the fixture resets it on both sides of one. The recording step writes
 * into fixture members under a mutex.
 */
#include "runtime/device/crash_report_agent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/debug_log.h"

namespace {

using rt::CrashLogSeverity;
using rt::CrashReportAgent;

struct StepCall {
  bool uncaught;
  std::string name;
  std::string reason;
  std::string stack;
};

class CrashReportAgentTest : public testing::Test {
 protected:
  void SetUp() override { agent().Reset(); }
  // The recording step holds a pointer to this fixture while the agent lives on, so the reset has
  // to come while mutex_ and calls_ still exist.
  void TearDown() override { agent().Reset(); }

  static CrashReportAgent& agent() { return CrashReportAgent::Instance(); }

  // Installs a step that records its calls and, like the host's, logs an error through the
  // agent's log.
  void EnableRecordingStep() {
    agent().EnableExceptionHandler([this](bool uncaught, const std::string& name,
                                          const std::string& reason, const std::string& stack) {
      {
        // The lock ends before the logging below. Were a log call to lead back into this step on
        // the same thread, a held mutex_ would be locked twice.
        std::lock_guard lock(mutex_);
        calls_.push_back({uncaught, name, reason, stack});
      }
      agent().Log(CrashLogSeverity::LogError, "reported " + name);
      // Both logs are errors, so if they counted as new reports, one report would keep producing
      // more.
      rt::Debug::LogError("logged inside the step");
    });
  }

  std::vector<StepCall> Calls() {
    // The wait comes before the lock, because a step that is still running needs mutex_ to record
    // its call.
    agent().WaitForReports();
    std::lock_guard lock(mutex_);
    return calls_;
  }

  std::mutex mutex_;
  std::vector<StepCall> calls_;
};

TEST_F(CrashReportAgentTest, UserIdIsKeptOnlyOnceInitialised) {
  agent().SetUserId("early");
  EXPECT_EQ(agent().UserId(), "");
  agent().Initialize("app");
  agent().SetUserId("player-7");
  EXPECT_TRUE(agent().IsInitialized());
  EXPECT_EQ(agent().AppId(), "app");
  EXPECT_EQ(agent().UserId(), "player-7");
}

TEST_F(CrashReportAgentTest, LogMessagesAtOrAboveTheLevelReachTheStepOnce) {
  rt::Debug::LogError("before the handler");
  EnableRecordingStep();
  // At this level the plain message and the warning stay out while the error and the exception
  // pass, which gives two calls.
  agent().SetAutoReportLevel(CrashLogSeverity::LogAssert);
  rt::Debug::Log("plain");
  rt::Debug::LogWarning("careful");
  rt::Debug::LogError("broken");
  rt::Debug::LogException("std::runtime_error", "boom: twice");

  // The step's own error logs do not come back as reports.
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].uncaught);
  EXPECT_EQ(calls[0].name, "LogError");
  EXPECT_EQ(calls[0].reason, "broken");
  EXPECT_EQ(calls[0].stack, "");
  EXPECT_EQ(calls[1].name, "std::runtime_error");
  EXPECT_EQ(calls[1].reason, "boom: twice");

  // The new level applies to later messages. The earlier "careful" warning is not reported after
  // the fact, so the count goes from 2 to 3.
  agent().SetAutoReportLevel(CrashLogSeverity::LogWarning);
  rt::Debug::LogWarning("now reported");
  calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].name, "LogWarning");
}

TEST_F(CrashReportAgentTest, UncaughtExceptionsRunTheStepOnTheCallingThread) {
  agent().HandleUncaught("Ignored", "handler off", "");
  EnableRecordingStep();
  agent().HandleUncaught("NullReferenceException", "oops", "Game.Update ()");

  // There is no WaitForReports here: the call must already be recorded when HandleUncaught
  // returns.
  std::lock_guard lock(mutex_);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_TRUE(calls_[0].uncaught);
  EXPECT_EQ(calls_[0].name, "NullReferenceException");
  EXPECT_EQ(calls_[0].stack, "Game.Update ()");
}

TEST_F(CrashReportAgentTest, PostsCarryTheExtrasOfTheirMoment) {
  std::atomic<int> asked{0};
  agent().SetExtrasProvider([&asked] {
    // The counter rises with each request, so "Count" tells when the extras were taken: "1" with
    // the first post and "2" with the second.
    return rt::CrashExtras{{"Count", std::to_string(++asked)}, {"A", "b"}};
  });
  agent().PostException(4, "First", "r1", "s1", false);
  agent().PostException(6, "Second", "r2", "s2", true);

  auto posts = agent().Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].type, 4);
  EXPECT_EQ(posts[0].name, "First");
  EXPECT_EQ(posts[0].extras, (rt::CrashExtras{{"Count", "1"}, {"A", "b"}}));
  EXPECT_EQ(posts[1].type, 6);
  EXPECT_TRUE(posts[1].quit);
  EXPECT_EQ(posts[1].extras[0].second, "2");
}

TEST_F(CrashReportAgentTest, AFailingStepIsLoggedAsAWarning) {
  rt::LogCapture capture;
  agent().EnableExceptionHandler(
      [](bool, const std::string&, const std::string&, const std::string&) {
        throw std::runtime_error("step broke");
      });
  rt::Debug::LogError("first");
  agent().WaitForReports();
  agent().HandleUncaught("Uncaught", "second", "");

  // One warning comes from the logged error and one from the direct call, and the exception must
  // not escape HandleUncaught.
  EXPECT_EQ(capture.Count(rt::LogType::Warning), 2u);
  EXPECT_TRUE(capture.Contains(rt::LogType::Warning, "step broke"));
}

TEST_F(CrashReportAgentTest, LogMessagesFromManyThreadsAreEachReported) {
  EnableRecordingStep();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 25; ++i) rt::Debug::LogError("worker failure");
    });
  }
  // Joining first means all 4 * 25 = 100 messages have been logged before Calls starts to wait.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Calls().size(), 100u);
  EXPECT_EQ(agent().LogEntries().size(), 100u);
}

}  // namespace
