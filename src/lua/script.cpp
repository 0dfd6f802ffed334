/*
 * Connects the engine's lifecycle calls to Lua globals: Awake boots the script manager and stores
 * the functions, and the later callbacks forward to whatever was stored. An empty slot is how a
 * missing function is remembered, so each forwarding call tests its own slot first.
 */
#include "lua/script.h"

#include "engine/x_debug.h"
#include "runtime/core/time.h"

namespace Quillory {

void Script::Awake() {
  // Stored before Startup, so if Startup throws, LateUpdate still has a manager to tick while the
  // function slots stay empty.
  _scriptMgr = &Tessary::LuaScriptMgr::Instance();
  _scriptMgr->Startup(Tessary::LuaScriptMgr::kEntryModule);
  _LuaFuncInit = _scriptMgr->GetFunctionInt("gameInit");
  _LuaFuncPause = _scriptMgr->GetFunction("gamePause");
  _LuaFuncShortcutDown = _scriptMgr->GetFunctionInt("I_ShotcutDown");
  _LuaFuncFocus = _scriptMgr->GetFunction("gameFocus");
  _LuaFuncRelease = _scriptMgr->GetFunction("gameRelease");
  _LuaFuncUpdate = _scriptMgr->GetFunctionInt("gameUpdate");
  _LuaFuncLateUpdate = _scriptMgr->GetFunctionInt("gameLateUpdate");
  if (_LuaFuncInit && _LuaFuncPause && _LuaFuncShortcutDown && _LuaFuncFocus && _LuaFuncRelease &&
      _LuaFuncUpdate && _LuaFuncLateUpdate) {
    // The cast truncates: a step of 0.03 gives 33.33 and so 33.
    const int frameRate = static_cast<int>(1.0f / rt::Time::fixedDeltaTime());
    // A Lua error in "gameInit" leaves here as an exception, so "Start" never runs on
    // half-initialised script state.
    _scriptMgr->CallFunctionRaising("gameInit", static_cast<float>(frameRate));
    _scriptMgr->CallFunction("Start");
  } else {
    XDebug::LogError("Script.initApp: Load 'Script.lua' failed, initApp call failed!",
                     XDebug::CHANNEL_COMMON, true);
  }
}

void Script::Update() {
  if (_LuaFuncUpdate) _LuaFuncUpdate(rt::Time::deltaTime());
}

void Script::LateUpdate() {
  const float deltaTime = rt::Time::deltaTime();
  // With a smoothed delta of 0.017, a frame of 0.016 runs the tick and one of 0.05 skips it.
  if (_scriptMgr != nullptr && deltaTime <= rt::Time::smoothDeltaTime()) _scriptMgr->Update();
  if (_LuaFuncLateUpdate) _LuaFuncLateUpdate(deltaTime);
}

void Script::OnApplicationPause(bool paused) {
  if (paused) {
    if (_LuaFuncPause) _LuaFuncPause();
  } else if (_LuaFuncFocus) {
    _LuaFuncFocus();
  }
}

void Script::OnApplicationQuit() {
  if (_LuaFuncRelease) _LuaFuncRelease();
}

}  // namespace Quillory
