#include "engine/crash_report_init.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_system.h"
#include "engine/version.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/device/device_info.h"

namespace {

using rt::CrashLogSeverity;
using rt::CrashReportAgent;

class CrashReportInitTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The first engine system initialised stays the registered one for the process.
    static std::shared_ptr<Tessary::EngineSystem> engine = [] {
      auto made = std::make_shared<Tessary::EngineSystem>();
      made->Init(nullptr, false, nullptr);
      return made;
    }();
    Tessary::EngineSystem::Instance()->SetRequiredVersion(Tessary::Version::FromString("3.4.5"));
  }

  void SetUp() override {
    agent().Reset();
    CrashReportInit::SetAppId("app-123");
    rt::DeviceSettings device;
    device.device_model = "Test Model";
    device.device_name = "Bench Phone";
    device.device_type = rt::DeviceType::Handheld;
    device.unique_identifier = "uid-42";
    device.graphics_memory_mb = 2048;
    device.system_memory_mb = 7891;
    device.engine_version = "2021.3.1";
    rt::DeviceInfo::SetSettings(device);
  }

  void TearDown() override {
    agent().Reset();
    CrashReportInit::SetAppId(std::nullopt);
    rt::DeviceInfo::SetSettings({});
  }

  static CrashReportAgent& agent() { return CrashReportAgent::Instance(); }

  static void InitDefault() { CrashReportInit::Init("7.1.0r", "distribute", "device-uid"); }
};

TEST_F(CrashReportInitTest, InitConfiguresTheAgent) {
  agent().SetDebugMode(true);
  agent().SetAutoQuit(true);
  InitDefault();

  EXPECT_FALSE(agent().DebugMode());
  const rt::CrashReportDefaults defaults = agent().DefaultConfig();
  EXPECT_EQ(defaults.channel, "distribute");
  EXPECT_EQ(defaults.version, "7.1.0r");
  EXPECT_EQ(defaults.user, "device-uid");
  EXPECT_EQ(defaults.delay, 0);
  EXPECT_EQ(agent().AutoReportLevel(), CrashLogSeverity::LogAssert);
  EXPECT_FALSE(agent().AutoQuit());
  EXPECT_TRUE(agent().IsInitialized());
  EXPECT_EQ(agent().AppId(), "app-123");
  EXPECT_TRUE(agent().IsExceptionHandlerEnabled());
  EXPECT_TRUE(agent().HasExtrasProvider());
}

TEST_F(CrashReportInitTest, AppIdFallsBackToTheEnvironment) {
  CrashReportInit::SetAppId(std::nullopt);
  ::unsetenv(CrashReportInit::kAppIdVariable);
  EXPECT_EQ(CrashReportInit::AppId(), "");
  ::setenv(CrashReportInit::kAppIdVariable, "from-env", 1);
  EXPECT_EQ(CrashReportInit::AppId(), "from-env");
  InitDefault();
  EXPECT_EQ(agent().AppId(), "from-env");
  CrashReportInit::SetAppId("set");
  EXPECT_EQ(CrashReportInit::AppId(), "set");
  ::unsetenv(CrashReportInit::kAppIdVariable);
}

TEST_F(CrashReportInitTest, UserIdReachesTheAgentOnlyAfterInit) {
  CrashReportInit::SetUserId("too-early");
  EXPECT_EQ(agent().UserId(), "");
  InitDefault();
  CrashReportInit::SetUserId("player-9");
  EXPECT_EQ(agent().UserId(), "player-9");
}

struct ClassifyCase {
  const char* label;
  const char* name;
  const char* reason;
  const char* stack;
  int type;
  const char* posted_name;
};

TEST_F(CrashReportInitTest, ClassifiesAndRenames) {
  const std::vector<ClassifyCase> cases = {
      {"lua name, main city", "LuaException", "error in MainCity/Build", "f ()", 6,
       "MainCityException"},
      {"match three wins over main city", "LuaException", "MainCity then MatchThree", "f ()", 6,
       "MatchThreeException"},
      {"lua name only", "LuaException", "nil value", "f ()", 6, "LuaException"},
      {"capital Lua in reason only", "NullReferenceException", "Lua broke in MainCity", "f ()", 4,
       "NullReferenceException"},
      {"lower-case lua in reason", "NullReferenceException", "lua broke", "f ()", 6,
       "NullReferenceException"},
      {"script file in stack", "Error", "MatchThree board", "board.lua.12", 6,
       "MatchThreeException"},
      {"lua exception in stack", "Error", "x", "LuaInterface.LuaException.Raise ()", 6, "Error"},
      {"error thrower in stack", "Error", "x", "LuaState.ThrowExceptionFromError ()", 6, "Error"},
      {"markers are case-sensitive", "luaexception", "MainCity", "BOARD.LUA", 4, "luaexception"},
      {"native keeps its name", "IOException", "MatchThree file", "f ()", 4, "IOException"},
  };
  for (const ClassifyCase& c : cases) {
    SCOPED_TRACE(c.label);
    agent().Reset();
    InitDefault();
    CrashReportInit::ReportException(false, c.name, c.reason, c.stack);
    const auto posts = agent().Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].type, c.type);
    EXPECT_EQ(posts[0].name, c.posted_name);
    EXPECT_EQ(posts[0].reason, c.reason);
    EXPECT_FALSE(posts[0].quit);
  }
}

struct TrimCase {
  const char* label;
  const char* stack;
  const char* posted;
};

TEST_F(CrashReportInitTest, TrimsStackTraces) {
  const std::vector<TrimCase> cases = {
      {"path shortened from the assets folder, own case and colons kept",
       "Game:Update () (at C:/Proj/Assets/Game.cs:10)", "Game.Update () (at /Assets/Game.cs:10)\n"},
      {"upper-case markers are found", "A:B (AT x/ASSETS/y:1)", "A.B (at /ASSETS/y:1)\n"},
      {"no assets folder: whole line with points", "Foo:Bar (at lib/x.cs:3)",
       "Foo.Bar (at lib/x.cs.3)\n"},
      {"marker at the first character: whole line", "(at C:/p/assets/x.cs:1)",
       "(at C./p/assets/x.cs.1)\n"},
      {"blank lines dropped, lines trimmed", "  one:1 \r\n\n \t \ntwo\n", "one.1\ntwo\n"},
      {"noise frames dropped",
       "System.Collections.Generic.List`1.ForEach ()\n"
       "ShimEnumerator.MoveNext ()\n"
       "CrashReportAgent.HandleUncaught ()\n"
       "Sdk.firebase.Send ()\n"
       "Game.Board..ctor ()\n"
       "Firebase.Send ()\n"
       "Game.Board.ctor ()\n"
       "  System.Collections.Generic.Dictionary`2.Add ()",
       "Firebase.Send ()\nGame.Board.ctor ()\n"},
      {"only noise: nothing left", "ShimEnumerator.MoveNext ()", ""},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.label);
    agent().Reset();
    InitDefault();
    CrashReportInit::ReportException(false, "Error", "reason", c.stack);
    const auto posts = agent().Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].stack_trace, c.posted);
  }
}

TEST_F(CrashReportInitTest, LogsTheReportAtErrorSeverity) {
  InitDefault();
  rt::LogCapture capture;
  CrashReportInit::ReportException(false, "IOException", "disk full", "f");

  const auto log = agent().LogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].severity, CrashLogSeverity::LogError);
  EXPECT_EQ(log[0].message, "ReportException: IOException disk full\n*********\nf\n\n*********");
  EXPECT_EQ(capture.Messages(rt::LogType::Error), std::vector<std::string>{log[0].message});
  agent().WaitForReports();
  EXPECT_EQ(agent().Posts().size(), 1u);
}

TEST_F(CrashReportInitTest, AnEmptyStackTraceTakesTheCurrentOne) {
  InitDefault();
  CrashReportInit::ReportException(false, "Error", "reason", "");
  const auto posts = agent().Posts();
  ASSERT_EQ(posts.size(), 1u);
  const std::string& stack = posts[0].stack_trace;
  // Frames of this program, trimmed like any other trace: one a line, colons turned into points.
  EXPECT_NE(stack.find(program_invocation_short_name), std::string::npos) << stack;
  EXPECT_GT(std::count(stack.begin(), stack.end(), '\n'), 3) << stack;
  EXPECT_EQ(stack.find(':'), std::string::npos) << stack;
  EXPECT_NE(agent().LogEntries().back().message.find(stack), std::string::npos);
}

TEST_F(CrashReportInitTest, EmptyNamePostsNothing) {
  InitDefault();
  CrashReportInit::ReportException(true, "", "reason", "stack");
  EXPECT_TRUE(agent().Posts().empty());
  EXPECT_TRUE(agent().LogEntries().empty());
}

TEST_F(CrashReportInitTest, EngineErrorsAreReportedOnlyAfterInit) {
  rt::Debug::LogError("before init");
  agent().WaitForReports();
  EXPECT_TRUE(agent().Posts().empty());

  InitDefault();
  rt::Debug::LogWarning("below the level");
  rt::Debug::LogError("lua: board.lua:3: attempt to index nil");
  rt::Debug::LogException("NullReferenceException", "in MainCity");
  agent().WaitForReports();

  const auto posts = agent().Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].type, 6);
  EXPECT_EQ(posts[0].name, "LogError");
  // The trace of where the report step ran.
  EXPECT_NE(posts[0].stack_trace, "Empty");
  EXPECT_FALSE(posts[0].stack_trace.empty());
  EXPECT_FALSE(posts[0].quit);
  EXPECT_EQ(posts[1].type, 4);
  EXPECT_EQ(posts[1].name, "NullReferenceException");
  EXPECT_EQ(posts[1].reason, "in MainCity");
}

TEST_F(CrashReportInitTest, UncaughtReportsQuitOnlyWithAutoQuit) {
  InitDefault();
  agent().HandleUncaught("Fatal", "first", "");
  agent().SetAutoQuit(true);
  agent().HandleUncaught("Fatal", "second", "");
  CrashReportInit::ReportException(false, "Caught", "third", "");

  const auto posts = agent().Posts();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_FALSE(posts[0].quit);
  EXPECT_TRUE(posts[1].quit);
  EXPECT_FALSE(posts[2].quit);
}

TEST_F(CrashReportInitTest, ExtrasInOrder) {
  InitDefault();
  CrashReportInit::ReportException(false, "Error", "reason", "");
  const auto posts = agent().Posts();
  ASSERT_EQ(posts.size(), 1u);
  const rt::CrashExtras expected = {
      {"Version", "3.4.5"},
      {"TimeSinceLevelLoad", "0"},
      {"DeviceModel", "Test Model"},
      {"DeviceName", "Bench Phone"},
      {"DeviceType", "Handheld"},
      {"DeviceUID", "uid-42"},
      {"GraphicsMemorySize", "2048"},
      {"SystemMemorySize", "7891"},
      {CrashReportInit::kEngineVersionKey, "2021.3.1"},
  };
  EXPECT_EQ(posts[0].extras, expected);
}

}  // namespace

namespace {

// Log-driven reports ask for the extras on the agent's thread while frames run on the main
// thread; under the thread sanitizer this shows any unguarded read of the frame clock.
TEST_F(CrashReportInitTest, ReportsWhileFramesRunReadTheClockSafely) {
  rt::Player player;
  InitDefault();
  for (int frame = 0; frame < 50; ++frame) {
    player.Step(0.02f);
    if (frame % 10 == 0) rt::Debug::LogError("frame error " + std::to_string(frame));
  }
  agent().WaitForReports();
  const auto posts = agent().Posts();
  ASSERT_EQ(posts.size(), 5u);
  for (const auto& post : posts) {
    const auto found = std::find_if(post.extras.begin(), post.extras.end(), [](const auto& entry) {
      return entry.first == "TimeSinceLevelLoad";
    });
    ASSERT_NE(found, post.extras.end());
    EXPECT_GE(std::stof(found->second), 0.0f);
  }
}

}  // namespace
