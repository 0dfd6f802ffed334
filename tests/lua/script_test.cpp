/*
 * Checks how the script component loads the Lua entry module "Launcher" and forwards engine events
 * to the module's global functions. A test puts generated Lua source into the fake script files,
 * adds the component to a fresh root object and then steps, pauses or quits the player. The
 * generated functions note their calls in a Lua table, which the test drains as one string and
 * compares. The Lua state belongs to a shared manager, so tests that start the component more than
 * once must first reset the module cache and any leftover globals.
 */
#include "lua/script.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "lua_host_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using Tessary::LuaScriptMgr;

// Global functions the entry module has to define: leaving out any one of them makes the start log
// kInitFailed. "Start" is not listed because the component also starts without it.
const std::vector<std::string> kContract = {"gameInit",      "gamePause",   "I_ShotcutDown",
                                            "gameFocus",     "gameRelease", "gameUpdate",
                                            "gameLateUpdate"};
constexpr const char* kInitFailed =
    "Script.initApp: Load 'Script.lua' failed, initApp call failed!";

// An entry module defining `functions` (and "Start" when asked): each call is noted in the
// global `calls` as "name(args)".
std::string Launcher(const std::vector<std::string>& functions, bool start) {
  std::string code =
      "calls = {}\n"
      "local function note(name)\n"
      "  return function(...) calls[#calls + 1] = name .. '(' .. table.concat({...}, ',') .. ')' "
      "end\n"
      "end\n";
  // Lua runs these assignments from top to bottom, so a definition that a test appends after this
  // code replaces the noting function of the same name.
  for (const std::string& name : functions) code += name + " = note('" + name + "')\n";
  if (start) code += "Start = note('Start')\n";
  return code;
}

class ScriptTest : public testing::Test {
 protected:
  // Looked up on each use from the one manager instance, so repeated starts inside a test share
  // the same globals and loaded modules.
  static lua_State* L() { return LuaScriptMgr::Instance().LuaEnv(); }
  static std::string Eval(const std::string& expression) { return test::EvalLua(L(), expression); }
  // The calls noted since the last look, joined by " ".
  static std::string TakeCalls() {
    const std::string calls = Eval("table.concat(calls, ' ')");
    // Swaps in a new table rather than emptying the old one. The noting functions read `calls` as
    // a global at each call, so they write to the new table from here on.
    test::RunLua(L(), "calls = {}");
    return calls;
  }

  void StartScript() {
    root = rt::SceneObject::Create("__EngineRoot__");
    root->AddComponent<Quillory::Script>();
  }

  rt::Player player;
  test::ScriptFiles scripts;
  rt::Ref<rt::SceneObject> root;
};

TEST_F(ScriptTest, ForwardsStartFramesPauseResumeAndQuit) {
  scripts.files["Launcher"] = Launcher(kContract, true);
  StartScript();
  // The entry module is the one script asked for, and it is asked for once.
  EXPECT_EQ(scripts.asked, std::vector<std::string>{"Launcher"});
  EXPECT_EQ(TakeCalls(), "gameInit(50.0) Start()");
  player.Step(0.125f);
  player.Step(0.25f);
  EXPECT_EQ(TakeCalls(),
            "gameUpdate(0.125) gameLateUpdate(0.125) gameUpdate(0.25) gameLateUpdate(0.25)");
  // Fetched once: a function redefined later is not picked up.
  test::RunLua(L(), "gameUpdate = function() calls[#calls + 1] = 'new' end");
  // These three notifications add just two calls, gamePause() and gameFocus(), before the next
  // frame.
  player.SetApplicationPaused(true);
  player.SetApplicationPaused(false);
  player.SetApplicationFocused(false);
  player.Step(0.125f);
  player.Quit();
  EXPECT_EQ(TakeCalls(),
            "gamePause() gameFocus() gameUpdate(0.125) gameLateUpdate(0.125) gameRelease()");
}

TEST_F(ScriptTest, GameInitGetsTheWholeFrameRateOfTheFixedStep) {
  scripts.files["Launcher"] = Launcher(kContract, false);
  // The argument is one divided by the fixed step, cut to a whole number but still a Lua float: 1
  // / 0.02 gives 50.0, 1 / 0.1 gives 10.0, and 1 / 0.03 = 33.3 gives 33.0.
  const struct {
    float step;
    const char* call;
  } cases[] = {{0.02f, "gameInit(50.0)"}, {0.1f, "gameInit(10.0)"}, {0.03f, "gameInit(33.0)"}};
  for (const auto& c : cases) {
    rt::Time::SetFixedDeltaTime(c.step);
    // Lua caches a module by its name. Without this reset the second start would reuse the loaded
    // module, and gameInit would not be fetched from a fresh run.
    LuaScriptMgr::Instance().DoString("package.loaded.Launcher = nil", "test");
    StartScript();
    // Without "Start", "gameInit" is all that runs at start.
    EXPECT_EQ(TakeCalls(), c.call) << c.step;
  }
}

TEST_F(ScriptTest, AnEntryModuleThatFailsStartsNothingAndTheEngineGoesOn) {
  const struct {
    const char* launcher;  // nullptr: no entry module
    const char* error;
  } cases[] = {
      {nullptr, "module 'Launcher' not found"},
      {"error('launcher broke')", "launcher broke"},
      {"function gameUpdate(", "error loading module 'Launcher'"},
  };
  // The three cases are a module that cannot be found, one that raises an error while running and
  // one that does not compile. Each is logged as an exception carrying Lua's own message, without
  // the kInitFailed error that reports an incomplete contract.
  for (const auto& c : cases) {
    scripts.files.erase("Launcher");
    if (c.launcher != nullptr) scripts.files["Launcher"] = c.launcher;
    // The contract is there, but only running the entry module would fetch it.
    LuaScriptMgr::Instance().DoString(Launcher(kContract, true), "test");
    LuaScriptMgr::Instance().DoString("package.loaded.Launcher = nil", "test");
    rt::LogCapture capture;
    StartScript();
    EXPECT_TRUE(capture.Contains(rt::LogType::Exception, c.error)) << c.error;
    EXPECT_FALSE(capture.Contains(rt::LogType::Error, kInitFailed));
    const int frames = rt::Time::frameCount();
    player.Step(0.125f);
    player.SetApplicationPaused(true);
    player.SetApplicationPaused(false);
    player.Step(0.125f);
    // Both steps count as frames although the component forwards nothing, neither updates nor the
    // pause.
    EXPECT_EQ(rt::Time::frameCount(), frames + 2);
    EXPECT_EQ(TakeCalls(), "") << c.error;
  }
}

TEST_F(ScriptTest, AnErrorInGameInitEndsTheCreationBeforeStart) {
  // The appended gameInit overrides the noting one. It notes its call before raising the error, so
  // the log shows that it ran, while the absent "Start()" shows that the start stopped there.
  scripts.files["Launcher"] = Launcher(kContract, true) +
                              "function gameInit(rate)\n"
                              "  calls[#calls + 1] = 'gameInit(' .. rate .. ')'\n"
                              "  error('init broke')\n"
                              "end\n";
  rt::LogCapture capture;
  StartScript();
  EXPECT_TRUE(capture.Contains(rt::LogType::Exception, "init broke"));
  EXPECT_FALSE(capture.Contains(rt::LogType::Error, kInitFailed));
  EXPECT_EQ(TakeCalls(), "gameInit(50.0)");
  // The functions were fetched before the error: the frames still reach them.
  player.Step(0.125f);
  EXPECT_EQ(TakeCalls(), "gameUpdate(0.125) gameLateUpdate(0.125)");
}

TEST_F(ScriptTest, WithAFunctionMissingNothingStartsButTheOthersStillRun) {
  // Each round leaves out a different function, so every name in the contract is shown to be
  // required.
  for (const std::string& missing : kContract) {
    std::vector<std::string> functions;
    for (const std::string& name : kContract)
      if (name != missing) functions.push_back(name);
    scripts.files["Launcher"] = Launcher(functions, true);
    // Globals survive from the round before, so the function under test must be cleared by hand.
    // Otherwise the start would find the old definition and see a complete contract.
    LuaScriptMgr::Instance().DoString("package.loaded.Launcher = nil " + missing + " = nil",
                                      "test");
    rt::LogCapture capture;
    StartScript();
    EXPECT_EQ(capture.Messages(rt::LogType::Error), std::vector<std::string>{kInitFailed})
        << missing;
    player.Step(0.125f);
    player.SetApplicationPaused(true);
    // The calls are read for the first time after the start, so a gameInit or Start call would
    // show up here as well. With gameUpdate missing, the text is "gameLateUpdate(0.125)
    // gamePause()".
    std::string expected;
    for (const char* name : {"gameUpdate", "gameLateUpdate"})
      if (missing != name) expected += std::string(expected.empty() ? "" : " ") + name + "(0.125)";
    // The leading space is right in every round: at most one of the two frame functions is
    // missing, so the text is not empty here.
    if (missing != "gamePause") expected += " gamePause()";
    EXPECT_EQ(TakeCalls(), expected) << missing;
    player.SetApplicationPaused(false);
    // Keeps this round's component from forwarding the next round's frame too, which would double
    // the noted calls.
    root->SetActive(false);
    TakeCalls();
  }
}

TEST_F(ScriptTest, TheTickRunsUnlessTheFrameIsSlowerThanTheSmoothedOne) {
  scripts.files["Launcher"] = Launcher(kContract, true) + "function spare() end";
  StartScript();
  LuaScriptMgr::Instance().Update();  // what start-up itself dropped
  // Baseline for the number of functions held in the Lua registry. A dropped function keeps its
  // entry until the next tick, so a count of held + 1 means that no tick has run since the drop.
  const int held = test::RegistryFunctions(L());
  auto drop = [] {
    ACTION spare = LuaScriptMgr::Instance().GetFunction("spare");
    spare = nullptr;
  };
  auto drop_on_worker = [] {
    // The function is fetched on this thread, while the capture is initialised; only the release
    // happens on the worker.
    std::thread worker(
        [spare = LuaScriptMgr::Instance().GetFunction("spare")]() mutable { spare = nullptr; });
    // The release must be over before the next step, or that step's tick could miss it.
    worker.join();
  };

  drop();
  player.Step(0.125f);  // the first frame is its own smoothed time
  EXPECT_EQ(rt::Time::deltaTime(), rt::Time::smoothDeltaTime());
  EXPECT_EQ(test::RegistryFunctions(L()), held);

  drop_on_worker();
  player.Step(0.125f);  // equal to the smoothed time
  EXPECT_EQ(rt::Time::deltaTime(), rt::Time::smoothDeltaTime());
  EXPECT_EQ(test::RegistryFunctions(L()), held);

  drop();
  player.Step(0.25f);  // slower than the smoothed time: no tick
  EXPECT_GT(rt::Time::deltaTime(), rt::Time::smoothDeltaTime());
  EXPECT_EQ(test::RegistryFunctions(L()), held + 1);
  // Skipping the tick does not skip the script's own frame functions.
  EXPECT_NE(TakeCalls().find("gameLateUpdate(0.25)"), std::string::npos);

  player.Step(0.125f);  // faster again
  EXPECT_EQ(test::RegistryFunctions(L()), held);
}

TEST_F(ScriptTest, AnErrorInGameUpdateEveryFrameIsLoggedAndLeaksNothing) {
  scripts.files["Launcher"] = Launcher(kContract, true) +
                              "function gameUpdate(dt) local t = {dt} error('update broke') end\n"
                              "function gameLateUpdate() late = (late or 0) + 1 end";
  StartScript();
  // Ten warm-up frames let one-time allocations settle before the stack, registry and memory
  // baselines are taken.
  for (int i = 0; i < 10; ++i) player.Step(0.125f);
  lua_gc(L(), LUA_GCCOLLECT);
  const int top = lua_gettop(L());
  const int registry = test::RegistrySize(L());
  const int kilobytes = lua_gc(L(), LUA_GCCOUNT);

  rt::LogCapture capture;
  for (int i = 0; i < 1000; ++i) {
    player.Step(0.125f);
    // Checked in every frame, since a single value left behind per error would pile up on the
    // stack.
    ASSERT_EQ(lua_gettop(L()), top) << i;
  }
  lua_gc(L(), LUA_GCCOLLECT);
  EXPECT_EQ(test::RegistrySize(L()), registry);
  // The count is in whole kilobytes, so one more is tolerated; a table leaked in each of 1000
  // frames would exceed that.
  EXPECT_LE(lua_gc(L(), LUA_GCCOUNT), kilobytes + 1);
  // 10 warm-up frames plus 1000 measured ones: gameLateUpdate runs even in frames where gameUpdate
  // failed.
  EXPECT_EQ(Eval("late"), "1010");
  const std::vector<std::string> errors = capture.Messages(rt::LogType::Error);
  // The capture began after the warm-up, so there is exactly one error for each measured frame.
  // Unlike a failure in gameInit, these are logged as errors and not as exceptions.
  ASSERT_EQ(errors.size(), 1000u);
  EXPECT_NE(errors.back().find("update broke"), std::string::npos);
  EXPECT_NE(errors.back().find("stack traceback:"), std::string::npos);
}

}  // namespace
