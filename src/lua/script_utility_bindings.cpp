/*
 * Gives scripts access to four engine classes: a behaviour with assignable callbacks, the scene
 * manager, a set of static helpers and the game constants. OpenScriptUtilityBindings runs one
 * registration function per class on the same Lua state. The two behaviour classes also have a
 * type registration of their own, which runs just before their Lua class is built. The functions
 * keep no state here; what scripts read or write lives in the bound objects and in the static
 * variables of Consts.
 */
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/consts.h"
#include "engine/lua_behaviour.h"
#include "engine/lua_helper.h"
#include "engine/lua_scene_manager.h"
#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "lua/callback_field.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/invoker.h"
#include "runtime/lua/lua_function_ref.h"

namespace Tessary {
namespace {

using Quillory::LuaBehaviour;
using Quillory::LuaSceneManager;
using rt::lua::Class;

void RegisterLuaBehaviour(lua_State* L) {
  Quillory::RegisterLuaBehaviourType();
  // Held in a named variable because AddCallbackField takes the class object itself; Register
  // comes last, once the four callback fields and the method are on it.
  Class<LuaBehaviour> cls("Quillory.LuaBehaviour");
  AddCallbackField(cls, "startCallback", &LuaBehaviour::startCallback);
  AddCallbackField(cls, "updateCallback", &LuaBehaviour::updateCallback);
  AddCallbackField(cls, "fixedUpdateCallback", &LuaBehaviour::fixedUpdateCallback);
  AddCallbackField(cls, "onDestroyCallback", &LuaBehaviour::onDestroyCallback);
  cls.Method("StartDelayCallback", &LuaBehaviour::StartDelayCallback).Register(L);
}

void RegisterLuaSceneManager(lua_State* L) {
  Quillory::RegisterLuaSceneManagerType();
  Class<LuaSceneManager>("Quillory.LuaSceneManager")
      // The list itself, which keeps its behaviour in memory while a script holds it.
      .Property("loadSceneList",
                [](LuaSceneManager& manager) {
                  // The aliasing constructor shares the manager's reference count but points at
                  // its member, so nothing is copied and a script's changes to the list reach the
                  // manager directly. shared_from_this needs a manager that is already owned by a
                  // shared_ptr.
                  return std::shared_ptr<LuaType::StringList>(manager.shared_from_this(),
                                                              &manager.loadSceneList);
                })
      .Method("LoadSceneAsync", &LuaSceneManager::LoadSceneAsync)
      .Method("UnloadSceneAsync", &LuaSceneManager::UnloadSceneAsync)
      .Register(L);
}

// InstantiateGameObj is bound twice under one name, for a scene object and for a prefab; both
// lambdas pass the object alone, so scripts have no further argument to give. FloatSmooth is bound
// to the same class name by RegisterBridgeTweening, so look there too when changing this class.
void RegisterLuaHelper(lua_State* L) {
  using Quillory::LuaHelper;
  Class<LuaHelper>("Quillory.LuaHelper")
      .Static("LoadSprite", &LuaHelper::LoadSprite)
      .Static("LoadGameObj", &LuaHelper::LoadGameObj)
      .Static("LoadAnimator", &LuaHelper::LoadAnimator)
      .Static("LoadFont", &LuaHelper::LoadFont)
      .Static("AddSpriteRenderer", &LuaHelper::AddSpriteRenderer)
      .Static("AddBoxCollider2D", &LuaHelper::AddBoxCollider2D)
      .Static("GetSpriteRenderer", &LuaHelper::GetSpriteRenderer)
      .Static("GetUIRectangle", &LuaHelper::GetUIRectangle)
      .Static("GetCanvas", &LuaHelper::GetCanvas)
      .Static(
          "InstantiateGameObj",
          [](const rt::Ref<rt::SceneObject>& obj) { return LuaHelper::InstantiateGameObj(obj); })
      .Static("InstantiateGameObj",
              [](const rt::Prefab& obj) { return LuaHelper::InstantiateGameObj(obj); })
      .Static("LookAt2D", &LuaHelper::LookAt2D)
      .Static("UIScreenToWorldPoint", &LuaHelper::UIScreenToWorldPoint)
      .Static("SetParticleStartColor", &LuaHelper::SetParticleStartColor)
      .Static("ModifyParticleRate", &LuaHelper::ModifyParticleRate)
      .Static("PlayParitcleInChildren", &LuaHelper::PlayParitcleInChildren)
      .Static("SetMaterialFloat", &LuaHelper::SetMaterialFloat)
      .Static("SetMaterialColor", &LuaHelper::SetMaterialColor)
      .Static("MD5", &LuaHelper::MD5)
      .Static("ClearTrailRenderer", &LuaHelper::ClearTrailRenderer)
      .Static("CopyFolder", &LuaHelper::CopyFolder)
      .Static("GetSceneRootObjectByName", &LuaHelper::GetSceneRootObjectByName)
      .Static("GetSceneRootObjectByTag", &LuaHelper::GetSceneRootObjectByTag)
      .Static("GetBeijingDayStartTsFromUnixTimeSeconds",
              &LuaHelper::GetBeijingDayStartTsFromUnixTimeSeconds)
      .Register(L);
}

void RegisterConsts(lua_State* L) {
  using Quillory::Consts;
  // The row and column limits are bound by value as constants. The other four go through lambdas
  // that touch the static variable at each access, so C++ code sees what a script writes. Each
  // setter changes just its own variable: writing FRAME_RATE leaves FRAME_INTERVAL as it was, and
  // a script that wants them to agree must set both.
  Class<Consts>("Quillory.Consts")
      .Constant("MIN_ROW", Consts::MIN_ROW)
      .Constant("MIN_COL", Consts::MIN_COL)
      .Constant("MAX_ROW", Consts::MAX_ROW)
      .Constant("MAX_COL", Consts::MAX_COL)
      .StaticProperty(
          "EPSILON", [] { return Consts::EPSILON; }, [](float v) { Consts::EPSILON = v; })
      .StaticProperty(
          "FRAME_RATE", [] { return Consts::FRAME_RATE; }, [](float v) { Consts::FRAME_RATE = v; })
      .StaticProperty(
          "FRAME_INTERVAL", [] { return Consts::FRAME_INTERVAL; },
          [](float v) { Consts::FRAME_INTERVAL = v; })
      .StaticProperty(
          "MAX_ZONE", [] { return Consts::MAX_ZONE; }, [](int v) { Consts::MAX_ZONE = v; })
      .Register(L);
}

}  // namespace

void OpenScriptUtilityBindings(lua_State* L) {
  RegisterLuaBehaviour(L);
  RegisterLuaSceneManager(L);
  RegisterLuaHelper(L);
  RegisterConsts(L);
}

}  // namespace Tessary
