/*
 * Reloads Lua modules in a running interpreter when their files change, and checks that the tables
 * scripts already hold get the new functions but keep their state. Some tests write real files and
 * step frames until the watcher reacts, others hand it paths directly, and others call the script
 * function `hotfix` without stepping a frame. Results are read from the engine log, from the
 * captured `print` lines and from the module tables. The watcher has to be started with a first
 * frame before `hotfix` is called. The working folder and the interpreter are shared by the
 * process, so the fixture replaces both and puts the folder back.
 */
#include "lua/lua_file_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "lua/dev_lua_file_cache.h"
#include "lua_host_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Tessary::LuaScriptMgr;

// Only an upper bound for slow file notifications; a passing test goes on as soon as the reload is
// logged.
constexpr auto kDeadline = std::chrono::seconds(20);

// Feeds change events as the watcher's thread would.
class FedLuaFileWatcher : public LuaFileWatcher {
 public:
  using LuaFileWatcher::OnChanged;
};

// A project folder as the working folder, its script folder as the develop-mode script
// cache, a fresh interpreter whose `print` notes its lines in the global `printed`, and a
// watcher started by the first frame.
class LuaFileWatcherTest : public testing::Test {
 protected:
  // The old working folder is noted in the initializer list, before the body changes it.
  LuaFileWatcherTest() : saved_folder(fs::current_path()) {
    rt::AppPaths::SetCurrent({project.path(), project.path() / "data"});
    fs::current_path(project.path());
    // Comes before the `print` replacement below, which would otherwise go away together with the
    // old interpreter.
    LuaScriptMgr::Instance().Destroy();
    // Asked for only once the project folder is in place, since the result is expected to lie
    // below it.
    scripts = LuaFileWatcher::ScriptFolder();
    fs::create_directories(scripts);
    cache.emplace(scripts.string());
    // select('#', ...) also counts nil arguments, which the length of a packed table could miss.
    // The extra parentheses around the inner select cut its result to one value, so tostring sees
    // just the i-th argument.
    Run("printed = {}\n"
        "print = function(...)\n"
        "  local parts = {}\n"
        "  for i = 1, select('#', ...) do parts[i] = tostring((select(i, ...))) end\n"
        "  printed[#printed + 1] = table.concat(parts, ' ')\n"
        "end");
  }
  ~LuaFileWatcherTest() override {
    cache.reset();
    LuaScriptMgr::Instance().Destroy();
    // This body runs before the members are destroyed, so the process has left the project folder
    // by the time `project` goes.
    fs::current_path(saved_folder);
  }

  // A script error leaves DoString as an exception, so faulty Lua in a test ends that test instead
  // of passing unnoticed.
  static void Run(const std::string& code) { LuaScriptMgr::Instance().DoString(code, "test"); }
  static std::string Eval(const std::string& expression) {
    return test::EvalLua(LuaScriptMgr::Instance().LuaEnv(), expression);
  }
  // The lines printed since the last look, joined by " | ".
  static std::string TakePrinted() {
    const std::string printed = Eval("table.concat(printed, ' | ')");
    Run("printed = {}");
    return printed;
  }

  void WriteScript(const std::string& relative, const std::string& code) {
    const fs::path path = scripts / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the whole file is written
    // before the caller goes on. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << code;
  }

  // The type parameter lets a test put in the watcher that takes change events by hand.
  template <class Watcher = LuaFileWatcher>
  void StartWatcher() {
    root = rt::SceneObject::Create("DevScene");
    root->AddComponent<Watcher>();
    player.Step(0.02f);
  }

  // Steps frames until the module's reload was logged; false after the deadline.
  bool StepUntilReloaded(rt::LogCapture& capture, const std::string& module) {
    // The watcher hears of changes on its own thread, so no fixed number of frames would do. The
    // awaited line is also logged for a failed reload and for a module that was never loaded: true
    // means the change was handled, not that the module was replaced.
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    while (!capture.Contains(rt::LogType::Log, "Reload:" + module)) {
      if (std::chrono::steady_clock::now() > until) return false;
      player.Step(0.02f);
      std::this_thread::yield();
    }
    return true;
  }

  fs::path saved_folder;
  // Declared before the cache, the player and the scene object, hence destroyed after them.
  test::TempDir project;
  fs::path scripts;
  std::optional<Tessary::DevLuaFileCache> cache;
  rt::Player player;
  rt::Ref<rt::SceneObject> root;
};

// A counter module: `count` is module state in an upvalue, `step` what the file's version adds.
std::string Counter(int step, const std::string& extra = "") {
  // OnReload runs on a reload and not on a plain require, so the global `reloads` stays nil until
  // a reload has succeeded.
  return "local M = {}\n"
         "local count = 0\n"
         "function M.next() count = count + " +
         std::to_string(step) +
         " return count end\n"
         "function M:OnReload() reloads = (reloads or 0) + 1 end\n" +
         extra + "return M\n";
}

TEST(LuaFileWatcherModuleNameTest, ThePathBelowTheScriptFolderWithPoints) {
  const fs::path folder = "/work/LuaScript/Assets/WendMoor/LuaScript";
  // Only files ending in .lua, with a name before the ending, below the folder have a module name.
  // Both kinds of slash become points. The folder is taken off once, so an inner LuaScript folder
  // stays in the name, and LuaScriptOther does not count as being inside LuaScript.
  const struct {
    const char* path;
    std::optional<std::string> module;
  } cases[] = {
      {"/work/LuaScript/Assets/WendMoor/LuaScript/Launcher.lua", "Launcher"},
      {"/work/LuaScript/Assets/WendMoor/LuaScript/ui/main.lua", "ui.main"},
      {"/work/LuaScript/Assets/WendMoor/LuaScript/a/b/c.lua", "a.b.c"},
      {"/work/LuaScript/Assets/WendMoor/LuaScript/LuaScript/x.lua", "LuaScript.x"},
      {"/work/LuaScript/Assets/WendMoor/LuaScript/win\\style.lua", "win.style"},
      {"/work/LuaScript/Assets/WendMoor/LuaScript/.lua", std::nullopt},
      {"/work/LuaScript/Assets/WendMoor/LuaScript/notes.txt", std::nullopt},
      {"/work/LuaScript/Assets/WendMoor/LuaScriptOther/x.lua", std::nullopt},
      {"/work/other/x.lua", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LuaFileWatcher::ModuleName(folder, c.path), c.module) << c.path;
  // A slash at the end of the folder must not change the result or cost the name its first letter.
  EXPECT_EQ(LuaFileWatcher::ModuleName(folder.native() + "/", folder.native() + "/ui/main.lua"),
            "ui.main");
}

TEST_F(LuaFileWatcherTest, WatchesTheScriptFolderOfTheProject) {
  EXPECT_EQ(scripts, project.path() / "Assets/WendMoor/LuaScript");
}

TEST_F(LuaFileWatcherTest, AChangedFileIsReloadedInPlaceKeepingItsState) {
  WriteScript("counter.lua", Counter(1));
  WriteScript("ui/main.lua", "local M = {}\nfunction M.name() return 'old' end\nreturn M\n");
  // The two calls bring the counter to 2 before the reload.
  Run("counter = require 'counter'; main = require 'ui.main'; counter.next(); counter.next()");
  StartWatcher();
  rt::LogCapture capture;

  // Run from scratch the new file would answer 10; with the kept upvalue it answers 2 + 10 = 12.
  WriteScript("counter.lua", Counter(10));
  ASSERT_TRUE(StepUntilReloaded(capture, "counter"));
  // The held table runs the new body, from the count the old one reached.
  EXPECT_EQ(Eval("counter.next()"), "12");
  EXPECT_EQ(Eval("package.loaded.counter == counter"), "true");
  // Only that the hook ran is checked, not how often, as the system may report one write as
  // several changes.
  EXPECT_NE(Eval("reloads"), "nil");
  EXPECT_NE(TakePrinted().find("replaced succeed"), std::string::npos);

  // A module in a subfolder.
  WriteScript("ui/main.lua", "local M = {}\nfunction M.name() return 'new' end\nreturn M\n");
  ASSERT_TRUE(StepUntilReloaded(capture, "ui.main"));
  EXPECT_EQ(Eval("main.name()"), "new");
}

TEST_F(LuaFileWatcherTest, AFailedReloadKeepsTheOldModule) {
  WriteScript("counter.lua", Counter(1));
  Run("counter = require 'counter'; counter.next()");
  StartWatcher();
  rt::LogCapture capture;

  // The missing brace keeps the file from compiling, so none of it runs.
  WriteScript("counter.lua", "local M = {\nreturn M\n");
  ASSERT_TRUE(StepUntilReloaded(capture, "counter"));
  EXPECT_NE(TakePrinted().find("reload lua file failed."), std::string::npos);
  EXPECT_EQ(Eval("package.loaded.counter == counter"), "true");
  // The old body goes on from 1 and still adds 1.
  EXPECT_EQ(Eval("counter.next()"), "2");
  EXPECT_EQ(Eval("reloads"), "nil");

  // Mended, it reloads again with its state.
  capture.Clear();
  WriteScript("counter.lua", Counter(100));
  ASSERT_TRUE(StepUntilReloaded(capture, "counter"));
  // The failed attempt cost no state: 2 + 100 = 102.
  EXPECT_EQ(Eval("counter.next()"), "102");
}

TEST_F(LuaFileWatcherTest, AModuleNeverLoadedIsOnlyReported) {
  StartWatcher();
  rt::LogCapture capture;
  // The global would give it away if the file were run merely because it changed.
  WriteScript("never.lua", "loaded_never = true\nreturn {}\n");
  ASSERT_TRUE(StepUntilReloaded(capture, "never"));
  EXPECT_EQ(TakePrinted(), "this file nevev loaded: never");
  EXPECT_EQ(Eval("package.loaded.never"), "nil");
  EXPECT_EQ(Eval("loaded_never"), "nil");
}

TEST_F(LuaFileWatcherTest, ChangesBetweenTwoFramesReloadEachModuleOnce) {
  // Written before the watcher starts, so that the only changes it hears of are those fed below.
  WriteScript("a.lua", Counter(1));
  WriteScript("b.lua", Counter(1));
  Run("a = require 'a'; b = require 'b'");
  StartWatcher<FedLuaFileWatcher>();
  auto* watcher = static_cast<FedLuaFileWatcher*>(root->GetComponent<FedLuaFileWatcher>().get());
  rt::LogCapture capture;
  // Module b is named first and twice, yet the log shows a and then b, once each: the names are
  // collected without repeats and handled in sorted order. The text file and the path outside the
  // script folder add nothing.
  for (const char* file : {"b.lua", "a.lua", "b.lua", "notes.txt"})
    watcher->OnChanged((scripts / file).native());
  watcher->OnChanged((project.path() / "elsewhere.lua").native());
  player.Step(0.02f);
  // A second frame without new events must not reload again. Both modules count in the same
  // global, so two reloads make 2.
  player.Step(0.02f);
  EXPECT_EQ(capture.Messages(rt::LogType::Log), (std::vector<std::string>{"Reload:a", "Reload:b"}));
  EXPECT_EQ(Eval("reloads"), "2");
}

TEST_F(LuaFileWatcherTest, AReloadThatRaisesIsLoggedAndTheNamesAreForgotten) {
  WriteScript("a.lua", Counter(1));
  WriteScript("b.lua",
              "local M = {}\nfunction M:OnReload() error('reload hook broke') end\n"
              "return M\n");
  Run("a = require 'a'; b = require 'b'");
  StartWatcher<FedLuaFileWatcher>();
  auto* watcher = static_cast<FedLuaFileWatcher*>(root->GetComponent<FedLuaFileWatcher>().get());
  rt::LogCapture capture;
  watcher->OnChanged((scripts / "b.lua").native());
  player.Step(0.02f);
  // Either error type is accepted; what counts is that the message reaches the log and the frame
  // goes on.
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "reload hook broke") ||
              capture.Contains(rt::LogType::Exception, "reload hook broke"));
  // The held table stays the loaded one.
  EXPECT_EQ(Eval("package.loaded.b == b"), "true");
  // After clearing, another frame must stay quiet. Were the name kept when the hook raises, the
  // same module would be reloaded on every frame.
  capture.Clear();
  player.Step(0.02f);
  EXPECT_FALSE(capture.Contains(rt::LogType::Log, "Reload:"));
}

// What a reload makes of a module's table: one case per kind of value.
TEST_F(LuaFileWatcherTest, TheReloadUpdatesTheOldTableFromTheNewOne) {
  // Each row loads `before`, runs `use`, reloads with `after` and compares `check`. In the second
  // row the limit starts at 1, is set to 3 and is 5 in the new file: the old table keeps 3 and
  // gains the new key, hence "3x".
  const struct {
    const char* what;
    const char* before;
    const char* after;
    const char* use;  // Lua run after the first load
    const char* check;
    const char* expected;
  } cases[] = {
      {"a function under a new key is added", "local M = {}\nreturn M\n",
       "local M = {}\nfunction M.added() return 'added' end\nreturn M\n", "", "m.added()", "added"},
      {"a new value is added, an old one keeps its state", "local M = {limit = 1}\nreturn M\n",
       "local M = {limit = 5, extra = 'x'}\nreturn M\n", "m.limit = 3", "m.limit .. m.extra", "3x"},
      {"a nested table keeps its identity and gets the new functions",
       "local M = {sub = {}}\nfunction M.sub.f() return 1 end\nreturn M\n",
       "local M = {sub = {}}\nfunction M.sub.f() return 2 end\nreturn M\n", "held = m.sub",
       "held == m.sub and m.sub.f()", "2"},
      {"the metatable's functions are updated",
       "local M = setmetatable({}, {__index = {kind = function() return 'old' end}})\nreturn M\n",
       "local M = setmetatable({}, {__index = {kind = function() return 'new' end}})\nreturn M\n",
       "", "m.kind()", "new"},
      {"a metatable that is its own metatable",
       "local mt = {v = function() return 1 end}\nsetmetatable(mt, mt)\n"
       "return setmetatable({}, mt)\n",
       "local mt = {v = function() return 2 end}\nsetmetatable(mt, mt)\n"
       "return setmetatable({}, mt)\n",
       "", "getmetatable(m).v()", "2"},
      {"an upvalue holding false keeps it",
       "local M = {}\nlocal on = true\nfunction M.set(v) on = v end\n"
       "function M.get() return on end\nreturn M\n",
       "local M = {}\nlocal on = true\nfunction M.set(v) on = v end\n"
       "function M.get() return on end\nreturn M\n",
       "m.set(false)", "m.get()", "false"},
      {"native functions are replaced without touching their upvalues",
       "local M = {gen = coroutine.wrap(function() coroutine.yield('old') end)}\nreturn M\n",
       "local M = {gen = coroutine.wrap(function() coroutine.yield('new') end),\n"
       "           len = string.len}\nreturn M\n",
       "", "m.gen() .. m.len('abc')", "new3"},
      {"a module that returns nothing runs again", "version = 1\n", "version = 2\n", "", "version",
       "2"},
  };
  StartWatcher();
  int index = 0;
  for (const auto& c : cases) {
    // A name of its own for each row, so that require finds no module left by an earlier row.
    const std::string name = "case" + std::to_string(index++);
    WriteScript(name + ".lua", c.before);
    Run("m = require '" + name + "'\n" + c.use);
    WriteScript(name + ".lua", c.after);
    // Called directly and without stepping a frame, so the outcome does not depend on when the
    // file events arrive.
    Run("hotfix('" + name + "')");
    EXPECT_EQ(Eval(c.check), c.expected) << c.what;
    // This holds for the module without a return value too, because require then stores and
    // returns true.
    EXPECT_EQ(Eval("package.loaded['" + name + "'] == m"), "true") << c.what;
    EXPECT_NE(TakePrinted().find("replaced succeed"), std::string::npos) << c.what;
  }
}

TEST_F(LuaFileWatcherTest, UpvaluesAreReportedByName) {
  WriteScript("named.lua",
              "local M = {}\nlocal hits = 0\nfunction M.hit() hits = hits + 1 end\n"
              "return M\n");
  Run("m = require 'named'");
  StartWatcher();
  // The file has not changed; the reload still walks the functions and names the upvalues it
  // carries over.
  Run("hotfix('named')");
  const std::string printed = TakePrinted();
  EXPECT_NE(printed.find("set up value: name: hits"), std::string::npos) << printed;
}

TEST_F(LuaFileWatcherTest, AMissingScriptFolderIsLoggedAndHotfixStillWorks) {
  fs::remove_all(scripts);
  // Opened before the start, because the error is logged while the watcher starts.
  rt::LogCapture capture;
  StartWatcher();
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "cannot watch '" + scripts.native() + "'"));
  Run("hotfix('absent')");
  EXPECT_EQ(TakePrinted(), "this file nevev loaded: absent");
  // One more frame shows that the watcher keeps running with no folder to watch.
  player.Step(0.02f);
}

}  // namespace
