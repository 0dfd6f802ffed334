/*
 * Runs a DevLauncher component inside a simulated player and reads what it did from a Lua table
 * named `calls`. A test chooses the platform and writes a config resource into a temporary
 * application folder, then creates the launcher and steps frames. The launcher picks up its Lua
 * globals and its configured chunk when it starts, so all of these must be in place before the
 * first step. Paths, device settings, resources and the Lua state are shared by the whole process,
 * which is why the fixture saves, replaces and restores them.
 */
#include "lua/dev_launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/config_manager.h"
#include "engine/game_const.h"
#include "lua_host_test_util.h"
#include "runtime/assets/builtin_resources.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/input.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/device/device_info.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

using Tessary::LuaScriptMgr;

// Notes every call of the develop-mode globals in `calls`, and every run of a configured chunk
// with its chunk name.
constexpr const char* kScripts =
    "calls = {}\n"
    "function DrawGizmos() calls[#calls + 1] = 'DrawGizmos()' end\n"
    "function I_ShotcutDown(code) calls[#calls + 1] = 'I_ShotcutDown(' .. code .. ')' end\n";
// Level 1 of `debug.getinfo` is the running chunk itself, so `source` is the name it was loaded
// under. Loaded as ScriptManager, it notes "chunk ScriptManager".
constexpr const char* kConfiguredChunk =
    "calls[#calls + 1] = 'chunk ' .. debug.getinfo(1, 'S').source";

// An application folder with the built-in resources "Version/AppVersion" and "config".
class DevLauncherTest : public testing::Test {
 protected:
  // The shared paths and settings are copied in the initializer list, before the body replaces the
  // paths.
  DevLauncherTest()
      : saved_paths(rt::AppPaths::Current()), saved_settings(rt::DeviceInfo::Settings()) {
    rt::AppPaths::SetCurrent({app.path(), app.path() / "data"});
    // Cleared so that a version left by an earlier test cannot satisfy the check for "7.1.0".
    Quillory::GameConst::s_versionApp.clear();
    Put("Version/AppVersion.txt", "7.1.0");
  }
  // The body runs before the members are destroyed, so the paths stop pointing at the temporary
  // folder while that folder still exists.
  ~DevLauncherTest() override {
    Unload();
    rt::DeviceInfo::SetSettings(saved_settings);
    rt::AppPaths::SetCurrent(saved_paths);
  }

  // Drops both resources so that the next load takes the files as they are now, not a text loaded
  // earlier.
  static void Unload() {
    rt::BuiltinResources::Unload("config");
    rt::BuiltinResources::Unload("Version/AppVersion");
  }
  // The file name has an extension, while the resource name used for unloading has none. The
  // temporary stream closes at the end of its statement, so the text is on disk before the
  // resources are dropped.
  void Put(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = app.path() / "Resources" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    Unload();
  }
  // Only quotes and backslashes are escaped, so `a"b` becomes `a\"b`. A script with a line break
  // would give invalid JSON and must not be passed here.
  void Configure(const std::string& script) {
    std::string escaped;
    for (char c : script) {
      if (c == '"' || c == '\\') escaped += '\\';
      escaped += c;
    }
    Put("config.json", R"({"parameters": {"Script": ")" + escaped + R"("}})");
  }
  // Copies the current settings and changes the platform alone, leaving the other values as they
  // were.
  static void PlayPlatform(rt::RuntimePlatform platform) {
    rt::DeviceSettings settings = rt::DeviceInfo::Settings();
    settings.platform = platform;
    rt::DeviceInfo::SetSettings(settings);
  }
  // The calls noted since the last look, joined by " ".
  static std::string TakeCalls() {
    lua_State* L = LuaScriptMgr::Instance().LuaEnv();
    // An empty table joins to "", which is how the tests see that nothing ran.
    const std::string calls = test::EvalLua(L, "table.concat(calls, ' ')");
    // The script functions look up the global `calls` on each run, so later calls land in this new
    // table.
    test::RunLua(L, "calls = {}");
    return calls;
  }

  // The globals are defined first because the launcher fetches them when it starts. The single
  // step is a full frame: in the editor it already notes one DrawGizmos call.
  void StartLauncher() {
    LuaScriptMgr::Instance().DoString(kScripts, "test");
    root = rt::SceneObject::Create("DevLauncher");
    root->AddComponent<Quillory::DevLauncher>();
    player.Step(0.02f);
  }

  rt::AppPaths saved_paths;
  rt::DeviceSettings saved_settings;
  test::TempDir app;
  rt::Player player;
  test::ScriptFiles scripts;
  rt::Ref<rt::SceneObject> root;
};

TEST_F(DevLauncherTest, StartStoresTheAppVersionAndRunsTheBuiltInScriptChunk) {
  // Off the editor no gizmo calls are noted, so the expected text holds the chunk's entry alone.
  PlayPlatform(rt::RuntimePlatform::Android);
  Configure(kConfiguredChunk);
  // A configuration fetched online never supplies the chunk.
  Tessary::ConfigManager::Instance().config.parameters["Script"] = "calls[#calls + 1] = 'online'";
  StartLauncher();
  EXPECT_EQ(Quillory::GameConst::s_versionApp, "7.1.0");
  // The exact match also shows that the online chunk did not run, since it would have added
  // "online".
  EXPECT_EQ(TakeCalls(), "chunk ScriptManager");
  // The config manager outlives the test, so the entry is taken out again.
  Tessary::ConfigManager::Instance().config.parameters.erase("Script");
}

TEST_F(DevLauncherTest, WithoutTheParameterOrTheGlobalsNothingRuns) {
  PlayPlatform(rt::RuntimePlatform::Editor);
  Put("config.json", R"({"parameters": {"Other": "x"}})");
  rt::LogCapture capture;
  root = rt::SceneObject::Create("DevLauncher");
  root->AddComponent<Quillory::DevLauncher>();
  rt::Input::PressKey(rt::KeyCode::LeftShift);
  rt::Input::PressKey(rt::KeyCode::F);
  // The launcher starts with neither globals nor parameter, with shift and F already down, and
  // then runs a second frame in the same state.
  player.Step(0.02f);
  player.Step(0.02f);
  EXPECT_EQ(capture.Count(rt::LogType::Error) + capture.Count(rt::LogType::Exception), 0u);
  // Defined after the start, the globals are not picked up.
  LuaScriptMgr::Instance().DoString(kScripts, "test");
  // F has to go down afresh while shift stays held. A key that is merely held sends nothing, so
  // the empty result would otherwise prove little.
  rt::Input::ReleaseKey(rt::KeyCode::F);
  rt::Input::PressKey(rt::KeyCode::F);
  player.Step(0.02f);
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(DevLauncherTest, AShortcutGoesToTheScriptsAsItsKeyCode) {
  PlayPlatform(rt::RuntimePlatform::Android);
  Configure("");
  StartLauncher();
  // The codes are those of the lower-case letters: "f" is 102 and "a" is 97. They reach Lua as
  // floats, so `..` writes 102.0. Z stands for a key that is not a shortcut.
  const struct {
    rt::KeyCode key;
    const char* calls;
  } cases[] = {{rt::KeyCode::F, "I_ShotcutDown(102.0)"},
               {rt::KeyCode::A, "I_ShotcutDown(97.0)"},
               {rt::KeyCode::Z, ""}};
  for (const auto& c : cases) {
    rt::Input::PressKey(rt::KeyCode::LeftShift);
    rt::Input::PressKey(c.key);
    player.Step(0.02f);
    EXPECT_EQ(TakeCalls(), c.calls) << static_cast<int>(c.key);
    // Held on, it went down once.
    player.Step(0.02f);
    EXPECT_EQ(TakeCalls(), "");
    // Only the letter is released; shift stays down for the next case.
    rt::Input::ReleaseKey(c.key);
  }
  rt::Input::ReleaseKey(rt::KeyCode::LeftShift);
  // Without shift, a key that was a shortcut above sends nothing.
  rt::Input::PressKey(rt::KeyCode::F);
  player.Step(0.02f);
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(DevLauncherTest, GizmosAreDrawnEachFrameOnlyInTheEditor) {
  Configure("");
  PlayPlatform(rt::RuntimePlatform::Editor);
  StartLauncher();
  player.Step(0.02f);
  // One call comes from the frame in StartLauncher and one from the step above.
  EXPECT_EQ(TakeCalls(), "DrawGizmos() DrawGizmos()");
  // The same launcher keeps running while the platform changes, so the platform has to be looked
  // at each frame, not just at the start.
  for (rt::RuntimePlatform platform :
       {rt::RuntimePlatform::Android, rt::RuntimePlatform::IOS, rt::RuntimePlatform::WindowsPlayer,
        rt::RuntimePlatform::Other}) {
    PlayPlatform(platform);
    player.Step(0.02f);
    EXPECT_EQ(TakeCalls(), "") << static_cast<int>(platform);
  }
  // A disabled launcher draws nothing.
  PlayPlatform(rt::RuntimePlatform::Editor);
  // The platform is the editor again by now, so being disabled is the sole reason for the silence.
  root->GetComponent<Quillory::DevLauncher>()->SetEnabled(false);
  player.Step(0.02f);
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(DevLauncherTest, AConfiguredChunkThatFailsIsLogged) {
  PlayPlatform(rt::RuntimePlatform::Android);
  Configure("error('configured chunk broke')");
  // Capturing begins before the launcher starts, because the chunk fails during that first frame.
  rt::LogCapture capture;
  StartLauncher();
  EXPECT_TRUE(capture.Contains(rt::LogType::Exception, "configured chunk broke"));
  // The shortcut was fetched before the chunk ran.
  rt::Input::PressKey(rt::KeyCode::LeftShift);
  rt::Input::PressKey(rt::KeyCode::B);
  player.Step(0.02f);
  // The call, with 98 for "b", shows that the failed chunk did not stop the launcher from
  // updating.
  EXPECT_EQ(TakeCalls(), "I_ShotcutDown(98.0)");
}

}  // namespace
