#pragma once

#include <filesystem>
#include <string>

#include "app/composition.h"
#include "app/main_application.h"
#include "lua/lua_script_mgr.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/device/device_info.h"
#include "runtime/io/app_paths.h"
#include "runtime/java/java_threads.h"
#include "temp_dir.h"

namespace test {

// The composed host playing an Android phone over the stand-in SDKs, shared by the bridge tests
// of one test program and started once by its suite.
class SdkHost {
 public:
  // The application ("app") and data ("data") folders live here; a suite may write the
  // application's built-in resources before Start.
  static const std::filesystem::path& Folder() {
    static TempDir* folder = new TempDir;
    return folder->path();
  }
  static std::filesystem::path App() { return Folder() / "app"; }

  // Plays Android, registers the host's types, installs the stand-ins, runs the shell's Init,
  // then `frames` frames; true when the stand-ins' warning was logged.
  static bool Start(int frames) {
    rt::AppPaths::SetCurrent({App(), Folder() / "data"});
    rt::DeviceSettings settings = rt::DeviceInfo::Settings();
    settings.platform = rt::RuntimePlatform::Android;
    rt::DeviceInfo::SetSettings(settings);
    player_ = new rt::Player;
    Quillory::RegisterHostTypes();
    rt::LogCapture log;
    Quillory::InstallSdkStandIns();
    const bool warned = log.Contains(rt::LogType::Warning, "SDK STAND-INS ARE BUILT IN");
    Quillory::MainApplication::Instance().Init();
    for (int i = 0; i < frames; ++i) Frame();
    return warned;
  }

  // Lets the Java threads finish what they were given; a suite calls it when it ends, so no SDK
  // thread outlives the program.
  static void Stop() { rt::java::JavaThreads::JoinAll(); }

  // A global of the host's Lua state as text ("nil" when unset).
  static std::string Global(const char* name) {
    lua_State* L = Tessary::LuaScriptMgr::Instance().LuaEnv();
    lua_getglobal(L, name);
    std::string text = lua_isnil(L, -1) ? "nil" : luaL_tolstring(L, -1, nullptr);
    lua_settop(L, 0);
    return text;
  }

  // Lets the Java threads finish what they were given, then steps a frame of 0.02 s.
  static void Frame() {
    rt::java::JavaThreads::JoinAll();
    player_->Step(0.02f);
  }

 private:
  static inline rt::Player* player_ = nullptr;
};

}  // namespace test
