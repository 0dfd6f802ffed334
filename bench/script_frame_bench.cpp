#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <optional>
#include <string>

#include "lua/lua_script_mgr.h"
#include "lua/script.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/protected_call.h"
#include "runtime/lua/state.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scripting contract with empty functions.
constexpr const char* kLauncher =
    "function gameInit() end function gamePause() end function I_ShotcutDown() end\n"
    "function gameFocus() end function gameRelease() end\n"
    "function gameUpdate(dt) end function gameLateUpdate(dt) end";

// Script with its frame callbacks reachable, to run one frame's work without the rest of the
// player's frame.
class FrameScript : public Quillory::Script {
 public:
  using Script::LateUpdate;
  using Script::Update;
};

// One frame of Script: "gameUpdate", the maintenance tick and "gameLateUpdate".
void BM_ScriptFrame(benchmark::State& state) {
  rt::Debug::SetConsoleEnabled(false);
  rt::Player player;
  Tessary::LuaScriptMgr::Instance().SetLoader(
      [](const std::string& path) -> std::optional<std::string> {
        if (path == "Launcher") return std::string(kLauncher);
        return std::nullopt;
      });
  FrameScript* script =
      rt::SceneObject::Create("__EngineRoot__")->AddComponent<FrameScript>().get();
  player.Step(kFrame);  // steady frames: each runs the tick
  for (auto _ : state) {
    script->Update();
    script->LateUpdate();
  }
}
BENCHMARK(BM_ScriptFrame);

// The same two empty functions called through the raw C API.
void BM_RawCApiFrame(benchmark::State& state) {
  rt::lua::State L;
  luaL_dostring(L, kLauncher);
  lua_getglobal(L, "gameUpdate");
  const int update = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_getglobal(L, "gameLateUpdate");
  const int late_update = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, update);
    lua_pushnumber(L, kFrame);
    lua_pcall(L, 1, 0, 0);
    lua_rawgeti(L, LUA_REGISTRYINDEX, late_update);
    lua_pushnumber(L, kFrame);
    lua_pcall(L, 1, 0, 0);
  }
}
BENCHMARK(BM_RawCApiFrame);

// The raw calls with the traceback handler every call into Lua carries, for reference.
void BM_RawCApiFrameWithTraceback(benchmark::State& state) {
  rt::lua::State L;
  luaL_dostring(L, kLauncher);
  lua_getglobal(L, "gameUpdate");
  const int update = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_getglobal(L, "gameLateUpdate");
  const int late_update = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    for (int function : {update, late_update}) {
      lua_pushcfunction(L, rt::lua::TracebackHandler);
      lua_rawgeti(L, LUA_REGISTRYINDEX, function);
      lua_pushnumber(L, kFrame);
      lua_pcall(L, 1, 0, -3);
      lua_pop(L, 1);
    }
  }
}
BENCHMARK(BM_RawCApiFrameWithTraceback);

}  // namespace

BENCHMARK_MAIN();
