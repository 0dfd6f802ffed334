/*
 * Makes the layout groups and three UI components reachable from Lua. OpenLayoutBindings runs
 * three registrars on one Lua state; each describes a class through a builder chain that ends in
 * Register, the call that receives the state. The registrars share no data besides that state.
 * Members are mostly bound by pointer, with a lambda only where the script's argument needs
 * unpacking first.
 */
#include <lua.hpp>

#include "lua/bindings.h"
#include "lua/callback_field.h"
#include "lua/script_package_args.h"
#include "runtime/lua/class_binder.h"
#include "runtime/ui/grid_layout_group.h"
#include "runtime/ui/horizontal_layout_group.h"
#include "ui/panel_fader.h"
#include "ui/reward_container.h"
#include "ui/turn_table_component.h"

namespace Tessary {
namespace {

using rt::lua::Class;

void RegisterLayoutGroups(lua_State* L) {
  // The values run row by row, three to a row: row * 3 + column, so MiddleRight is 1 * 3 + 2 = 5.
  rt::lua::RegisterEnum(L, "TextAnchor",
                        {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                         {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                         {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
  // Has no members of its own here; it is registered ahead of the two groups that name it as their
  // base.
  Class<rt::LayoutGroup>("LayoutGroup").Base<rt::Behaviour>().Register(L);
  Class<rt::HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Base<rt::LayoutGroup>()
      .PropertiesFromRegistry()
      .Register(L);
  Class<rt::GridLayoutGroup>("GridLayoutGroup")
      .Base<rt::LayoutGroup>()
      .PropertiesFromRegistry()
      .Enum("Corner", {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}})
      .Enum("Axis", {{"Horizontal", 0}, {"Vertical", 1}})
      .Enum("Constraint", {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}})
      .Register(L);
}

void RegisterLayoutAids(lua_State* L) {
  using R = Quillory::RewardContainer;
  // DisableLayout is bound with Static, so scripts call it on the class, not on a container.
  Class<R>("Quillory.RewardContainer")
      .Base<rt::Behaviour>()
      .Method("AddItem", &R::AddItem)
      .Static("DisableLayout", &R::DisableLayout)
      .Method("SetSpacing", &R::SetSpacing)
      .Register(L);
  using P = Quillory::PanelFader;
  Class<P>("Quillory.PanelFader")
      .Base<rt::Behaviour>()
      .Method("SetAlpha", &P::SetAlpha)
      .Method("FadeIn", &P::FadeIn)
      .Method("FadeOut", &P::FadeOut)
      .Field("BounceBack", &P::BounceBack)
      .Field("StartScale", &P::StartScale)
      .Field("EndScale", &P::EndScale)
      .Field("FinalScale", &P::FinalScale)
      .Register(L);
}

void RegisterTurnTable(lua_State* L) {
  using T = Quillory::TurnTableComponent;
  // Kept in a variable because AddCallbackField takes the builder itself, which a single chain
  // could not offer.
  Class<T> cls("Quillory.TurnTableComponent");
  cls.Base<rt::Behaviour>()
      .Method("Start", &T::Start)
      .Method("Initialize",
              [](T& strip, const ScriptNames& data, int targetIndex) {
                // Scripts pass their names as a ScriptNames argument; only the list inside it goes
                // on to the component.
                strip.Initialize(data.names, targetIndex);
              })
      .Method("SetCompletedCallback", &T::SetCompletedCallback)
      .Method("SetMaxSpeedCallback", &T::SetMaxSpeedCallback)
      .Method("StartMove", &T::StartMove)
      .Method("StopMove", &T::StopMove)
      .Method("GetFinalItem", &T::GetFinalItem)
      .Method("GetFinalItemPosition", &T::GetFinalItemPosition)
      .Method("SetMaxSpeed", &T::SetMaxSpeed)
      .Method("SetMinSpeed", &T::SetMinSpeed)
      .Method("GetItemPostion", &T::GetItemPostion)
      .Field("itemTemplate", &T::itemTemplate);
  AddCallbackField(cls, "onMaxSpeed", &T::onMaxSpeed);
  AddCallbackField(cls, "onCompleted", &T::onCompleted);
  // Comes last, after both callback fields have been added to the description.
  cls.Register(L);
}

}  // namespace

void OpenLayoutBindings(lua_State* L) {
  RegisterLayoutGroups(L);
  RegisterLayoutAids(L);
  RegisterTurnTable(L);
}

}  // namespace Tessary
