#include "lua/dev_launcher.h"

#include "engine/config_manager.h"
#include "engine/game_const.h"
#include "engine/game_helper.h"
#include "lua/lua_script_mgr.h"

namespace Quillory {

void DevLauncher::Start() {
  GameConst::s_versionApp = GameHelper::LoadStringFromResourcesPath("Version/AppVersion");
  InitApp();
}

void DevLauncher::InitApp() {
  Tessary::LuaScriptMgr& scriptMgr = Tessary::LuaScriptMgr::Instance();
  _LuaFuncGizmos = scriptMgr.GetFunction("DrawGizmos");
  _LuaFuncShortcutDown = scriptMgr.GetFunctionInt("I_ShotcutDown");
  const std::string script = Tessary::ConfigManager(false).GetParam("Script", "");
  if (!script.empty()) scriptMgr.DoString(script, "ScriptManager");
}

void DevLauncher::Update() {
  const int key = _ShortcutListener.Update();
  if (key > 0 && _LuaFuncShortcutDown) _LuaFuncShortcutDown(static_cast<float>(key));
}

void DevLauncher::OnDrawGizmos() {
  if (_LuaFuncGizmos) _LuaFuncGizmos();
}

}  // namespace Quillory
