/*
 * Gives scripts access to building sorting, see-through buildings and the effects that play when
 * areas and regions are unlocked. OpenUnlockBindings runs three groups of registrations, and the
 * classes derived from Behaviour need it registered beforehand. For sorting, a script fills a
 * ColliderList and a ColliderDictionary, passes them to Sort with a camera and gets two lists
 * back. For unlocking, scripts pass callbacks that are moved on into the native controllers.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/native_call.h"
#include "runtime/lua/stack_guard.h"
#include "scene/building_sort.h"
#include "scene/building_transparent_manager.h"
#include "scene/group_effect_ctrl.h"
#include "scene/player_raycaster.h"
#include "scene/region_effect.h"
#include "scene/region_effect_gui.h"

namespace Tessary {
namespace {

using rt::lua::Class;
using Quillory::BuildingTransparentManager;
using Quillory::PlayerRaycaster;

// BuildingSort.Sort(cam, buildingColliders, allMapBuildings) returns the two lists the engine
// fills as out arguments: the building ids in draw order and each one's order number.
int Sort(lua_State* L) {
  auto cam = rt::lua::Stack<rt::Ref<rt::Camera>>::Get(L, 1);
  const ColliderList& colliders = rt::lua::Stack<ColliderList>::Get(L, 2);
  const ColliderDictionary& buildings = rt::lua::Stack<ColliderDictionary>::Get(L, 3);
  // luaL_error does not return, so nothing below runs without a camera; the return keyword only
  // satisfies the int signature. The test stands before the lists are created, so none exist yet
  // when the error is raised.
  if (!cam) return luaL_error(L, "BuildingSort.Sort: cam is nil");
  // Both lists start empty and are held by shared_ptr, so the values pushed to Lua share ownership
  // and outlive these locals.
  auto uids = std::make_shared<LuaType::IntList>();
  auto orders = std::make_shared<LuaType::IntList>();
  rt::lua::CallNative(L, [&] { BuildingSort::Sort(cam, colliders, buildings, *uids, *orders); });
  // The push order sets the result order: ids first, order numbers second. If the sort adds
  // nothing, the script receives two empty lists rather than nil.
  rt::lua::Stack<std::shared_ptr<LuaType::IntList>>::Push(L, uids);
  rt::lua::Stack<std::shared_ptr<LuaType::IntList>>::Push(L, orders);
  return 2;
}

void RegisterBuildingOrder(lua_State* L) {
  Class<ColliderList>("ColliderList")
      .Constructor<>()
      .Method("Add", &ColliderList::Add)
      .Property("Count", &ColliderList::Count)
      .Register(L);
  // The Lua name Add runs Set, so adding a key that is already present follows Set's rule and not
  // that of an insert. Check for that with ContainsKey first if it matters to the script.
  Class<ColliderDictionary>("ColliderDictionary")
      .Constructor<>()
      .Method("Add", &ColliderDictionary::Set)
      .Method("ContainsKey", &ColliderDictionary::ContainsKey)
      .Property("Count", &ColliderDictionary::Count)
      .Register(L);
  Class<BuildingSort>("BuildingSort")
      .Base<rt::Behaviour>()
      .Constant("distance", BuildingSort::distance)
      .RawStatic("Sort", &Sort)
      .Static("GetColliderDictionaty", &BuildingSort::GetColliderDictionaty)
      .Static("GetColliderList", &BuildingSort::GetColliderList)
      .Register(L);
  // Instance calls the C++ accessor on every read, so a script sees the current manager each time
  // it goes through the property. There is no setter.
  Class<BuildingTransparentManager>("Quillory.BuildingTransparentManager")
      .Base<rt::Behaviour>()
      .StaticProperty("Instance", [] { return BuildingTransparentManager::Instance(); })
      .Method("SetDetectEnabled", &BuildingTransparentManager::SetDetectEnabled)
      .Method("SetHitCollider", &BuildingTransparentManager::SetHitCollider)
      .Register(L);
  Class<PlayerRaycaster>("Quillory.PlayerRaycaster")
      .Base<rt::Behaviour>()
      .Field("distance", &PlayerRaycaster::distance)
      .Field("direction", &PlayerRaycaster::direction)
      .Register(L);
}

void RegisterAreaUnlock(lua_State* L) {
  // Comes first in this function because the floor, road, wall, rail and rubbish controllers below
  // name it as their base.
  Class<GroupEffectCtrl>("GroupEffectCtrl")
      .Base<rt::Behaviour>()
      .Method("Trigger", [](GroupEffectCtrl& c, bool immediately, ACTION callback) {
        // The callback arrives by value and is moved on, which hands over the callable without a
        // second copy. It must not be used after this call.
        c.Trigger(immediately, std::move(callback));
      })
      .Method("TriggerUnlockAction",
              [](GroupEffectCtrl& c, ACTION onFinish) { c.TriggerUnlockAction(std::move(onFinish)); })
      .Method("GetObjectCount", &GroupEffectCtrl::GetObjectCount)
      .Field("effectPath", &GroupEffectCtrl::effectPath)
      .Field("effect_delay", &GroupEffectCtrl::effect_delay)
      .Field("effect_duration", &GroupEffectCtrl::effect_duration)
      .Register(L);
  // A floor overloads Trigger with the single tile's form.
  Class<FloorsCtrl>("FloorsCtrl")
      .Base<GroupEffectCtrl>()
      .Method("Trigger", [](FloorsCtrl& c, bool immediately, ACTION callback) {
        // The group form is bound again beside the tile form, so FloorsCtrl lists both itself:
        // Trigger(true, fn) lands here, and Trigger("a", 0.5, true) goes to the tile overload.
        c.Trigger(immediately, std::move(callback));
      })
      .Method("Trigger", [](FloorsCtrl& c, const std::string& floorName, float delay,
                            bool immediately) { c.Trigger(floorName, delay, immediately); })
      .Register(L);
  // This and the next three add no members of their own; each gives a C++ type its own Lua class
  // with the members of GroupEffectCtrl.
  Class<RoadsCtrl>("RoadsCtrl").Base<GroupEffectCtrl>().Register(L);
  Class<WallsCtrl>("WallsCtrl").Base<GroupEffectCtrl>().Register(L);
  Class<RailsCtrl>("RailsCtrl").Base<GroupEffectCtrl>().Register(L);
  Class<RubishCtrl>("RubishCtrl").Base<GroupEffectCtrl>().Register(L);
  Class<BindingObject>("BindingObject").Base<rt::Behaviour>().Field("id", &BindingObject::id).Register(L);
}

void RegisterRegionUnlock(lua_State* L) {
  Class<RegionEffect>("RegionEffect")
      .Base<rt::Behaviour>()
      .Constant("INTERVAL", RegionEffect::INTERVAL)
      .Method("UnlockRegion",
              [](RegionEffect& e, int regionId, bool immediately, ACTION callback) {
                e.UnlockRegion(regionId, immediately, std::move(callback));
              })
      .Method("UnlockRect", &RegionEffect::UnlockRect)
      .Method("SetSceneVisible", &RegionEffect::SetSceneVisible)
      .Method("OnFinished", &RegionEffect::OnFinished)
      .Field("groupCount", &RegionEffect::groupCount)
      .Register(L);
  // The two registration methods take the same listener type but feed separate native functions,
  // so a listener meant for both regions and rects has to be registered twice. can_add_listener is
  // exposed as a plain field, and the lambdas pass listeners on without consulting it.
  Class<RegionEffectGUI>("RegionEffectGUI")
      .Base<rt::Behaviour>()
      .Method("GetRegionEffect", &RegionEffectGUI::GetRegionEffect)
      .Method("RegisterUnlockRegion",
              [](RegionEffectGUI& g, ACTION_INT listener) {
                g.RegisterUnlockRegion(std::move(listener));
              })
      .Method("RegisterUnlockRect",
              [](RegionEffectGUI& g, ACTION_INT listener) {
                g.RegisterUnlockRect(std::move(listener));
              })
      .Field("can_add_listener", &RegionEffectGUI::can_add_listener)
      .Field("region", &RegionEffectGUI::region)
      .Field("area", &RegionEffectGUI::area)
      .Register(L);
}

}  // namespace

void OpenUnlockBindings(lua_State* L) {
  RegisterBuildingOrder(L);
  RegisterAreaUnlock(L);
  RegisterRegionUnlock(L);
}

}  // namespace Tessary
