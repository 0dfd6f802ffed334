#pragma once

#include "lua/lua_script_mgr.h"
#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"

namespace Quillory {

// Starts the scripts and drives them: when created it runs the entry module "Launcher" and
// fetches the global functions of the scripting contract once; then it forwards every frame,
// late frame, pause, resume and quit to them. A function the scripts do not define is never
// called. Lives on the persistent root object.
class Script : public rt::Behaviour {
 protected:
  // LuaScriptMgr's start-up, then the functions. When all seven exist, "gameInit" gets the frame
  // rate (the integer part of 1 / the fixed time step) and "Start" is called; otherwise the error
  // "Script.initApp: Load 'Script.lua' failed, initApp call failed!" is logged. A missing entry
  // module or a Lua error in it leaves as an exception: nothing is fetched then. A Lua error in
  // "gameInit" also leaves as an exception, before "Start"; the functions fetched are still
  // called per frame.
  void Awake() override;
  // "gameUpdate" with the frame's delta time.
  void Update() override;
  // The maintenance tick when the frame's delta time is not above the smoothed delta time (slow
  // frames skip it), then "gameLateUpdate" with the delta time.
  void LateUpdate() override;
  // "gamePause" when paused, "gameFocus" when resumed.
  void OnApplicationPause(bool paused) override;
  // "gameRelease".
  void OnApplicationQuit() override;

 private:
  Tessary::LuaScriptMgr* _scriptMgr = nullptr;
  ACTION_FLOAT _LuaFuncInit;
  ACTION_FLOAT _LuaFuncUpdate;
  ACTION_FLOAT _LuaFuncLateUpdate;
  ACTION_FLOAT _LuaFuncShortcutDown;
  ACTION _LuaFuncPause;
  ACTION _LuaFuncFocus;
  ACTION _LuaFuncRelease;
};

}  // namespace Quillory
