#pragma once

#include "engine/shortcut_listener.h"
#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"

namespace Quillory {

// The entry behaviour of develop scenes: runs the configured script chunk and hands the editor's
// gizmo drawing and the keyboard shortcuts to the scripts.
class DevLauncher : public rt::Behaviour {
 public:
  // Fetches the globals "DrawGizmos" and "I_ShotcutDown", then runs the parameter "Script" of
  // the built-in configuration (never one fetched online), when it is not empty, as a chunk named
  // "ScriptManager". A chunk that does not load or raises an error leaves as a LuaException.
  void InitApp();

 protected:
  // Stores the built-in resource "Version/AppVersion" in GameConst::s_versionApp, then InitApp.
  void Start() override;
  // A shortcut that went down this frame goes to "I_ShotcutDown" as its key code.
  void Update() override;
  // "DrawGizmos".
  void OnDrawGizmos() override;

 private:
  Tessary::ShortcutListener _ShortcutListener;
  ACTION _LuaFuncGizmos;
  ACTION_FLOAT _LuaFuncShortcutDown;
};

}  // namespace Quillory
