/*
 * Publishes the UI helpers and the toolkit's extension methods to Lua through the Class builder.
 * Two paths lead in: OpenUiBindings registers whole classes on a lua_State, while the
 * Add...Extensions functions append methods to a builder that the caller owns and leave the
 * Register call to that caller. Entries mostly hand a native function pointer straight to the
 * binder. A lambda appears where one C++ overload must be picked, an argument may be absent, or a
 * result has to become a list type that scripts hold. RotateVectorWithRandomAngle instead works on
 * the Lua stack by hand, because it returns three values.
 */
#include "lua/ui_bindings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "runtime/lua/native_call.h"
#include "runtime/lua/component_type_arg.h"
#include "ui/base_fader.h"
#include "ui/component_extensions.h"
#include "ui/game_util.h"
#include "ui/go_util.h"
#include "ui/object_extensions.h"
#include "ui/scene_object_extension.h"
#include "ui/scene_object_extensions.h"
#include "ui/transform_extensions.h"
#include "ui/vector_helpers.h"

namespace Tessary {
namespace {

using Quillory::GameUtil;
using Quillory::GOUtil;
using rt::lua::Class;
using ObjRef = const rt::Ref<rt::Object>&;
using GoRef = const rt::Ref<rt::SceneObject>&;
using CompRef = const rt::Ref<rt::Component>&;
using Type = const rt::ComponentType&;
using Vec2 = const rt::Vector2&;
using Vec3 = const rt::Vector3&;
using Name = std::string_view;

using E = ComponentExtensions;
using S = SceneObjectExtensions;
using X = SceneObjectExtension;
using T = TransformExtensions;

using RectRef = const rt::Ref<rt::RectTransform>&;
using CameraRef = const rt::Ref<rt::Camera>&;

// GameUtil.RotateVectorWithRandomAngle(target, to, rotCount, rect, randomRadius): the scatter
// (a Vector2List, nil when rotCount is at or below 0), then tPos and end.
int RotateVectorWithRandomAngle(lua_State* L) {
  using rt::lua::Stack;
  // The five arguments are copied off the stack by fixed position, 1 to 5, before any native work
  // starts. A new argument has to be read here under its own index, and scripts must pass it in
  // that same place.
  const rt::Vector3 target = Stack<rt::Vector3>::Get(L, 1);
  const rt::Vector3 to = Stack<rt::Vector3>::Get(L, 2);
  // The count stays fractional: 2.5 from a script reaches the native call as 2.5f, with no
  // rounding here. luaL_checknumber raises a Lua error if the third argument is neither a number
  // nor a string that converts to one.
  const auto rotCount = static_cast<float>(luaL_checknumber(L, 3));
  const rt::Ref<rt::RectTransform> rect = Stack<rt::Ref<rt::RectTransform>>::Get(L, 4);
  const rt::Vector2 radius = Stack<rt::Vector2>::Get(L, 5);
  // The lambda captures the locals by reference. That holds because its result is needed to
  // initialise scatter, so it has finished running while they are still in scope.
  GameUtil::Scatter scatter = rt::lua::CallNative(L, [&] {
    return GameUtil::RotateVectorWithRandomAngle(target, to, rotCount, rect, radius);
  });
  // Both branches push exactly one value. Without the nil, tPos would move up into the first
  // result and a script unpacking three values would read each from the wrong place.
  if (scatter.points) {
    // The points are copied into a new Vector2List from the native range, so the list the script
    // receives is separate from scatter, which ends with this function.
    Stack<LuaType::Vector2List>::Push(
        L, LuaType::Vector2List(scatter.points->begin(), scatter.points->end()));
  } else {
    lua_pushnil(L);
  }
  // These two are pushed whether or not there were points, so a script that gets nil first can
  // still read both positions.
  Stack<rt::Vector2>::Push(L, scatter.tPos);
  Stack<rt::Vector2>::Push(L, scatter.end);
  // Must equal the number of pushes above. Lua takes that many values from the top of the stack,
  // the earliest pushed being the first result.
  return 3;
}

void RegisterGameUtil(lua_State* L) {
  // WorldToUISpace is registered twice under one name, as (rect, camera, worldPos) and (rect,
  // worldPos). Each lambda spells out its parameter types, since the bare address of an overloaded
  // function does not say which overload is meant. The entries bound by plain pointer rely on
  // having a single C++ overload; adding a second one to GameUtil would make such a line ambiguous
  // until it gets a lambda too.
  Class<GameUtil>("Quillory.GameUtil")
      .Static("WorldToUISpace",
              [](RectRef rect, CameraRef camera, Vec3 worldPos) {
                return GameUtil::WorldToUISpace(rect, camera, worldPos);
              })
      .Static("WorldToUISpace",
              [](RectRef rect, Vec3 worldPos) { return GameUtil::WorldToUISpace(rect, worldPos); })
      .Static("ScreenToUISpace", &GameUtil::ScreenToUISpace)
      .Static("ScreenToWorldPoint", &GameUtil::ScreenToWorldPoint)
      .Static("IsUIRectContainsScreenPoint", &GameUtil::IsUIRectContainsScreenPoint)
      .Static("FollowMe", &GameUtil::FollowMe)
      .Static("FollowMeOnUI", &GameUtil::FollowMeOnUI)
      .RawStatic("RotateVectorWithRandomAngle", &RotateVectorWithRandomAngle)
      .Static("BlockAll",
              [](float duration, const std::optional<std::string>& key,
                 const std::optional<std::string>& traceBack) {
                // An optional holding no value is replaced by the literal given to value_or, so
                // BlockAll receives a string in both places whatever the script left out. The
                // duration has no such fallback and is required.
                GameUtil::BlockAll(duration, key.value_or(""), traceBack.value_or(""));
              })
      .Static("CreateCanvas", &GameUtil::CreateCanvas)
      .Static("FindOrAddCanvas", &GameUtil::FindOrAddCanvas)
      .Static("SetCanvasRenderMode", &GameUtil::SetCanvasRenderMode)
      .Static("GetSafeArea", &GameUtil::GetSafeArea)
      .Static("GetScreenRadio", &GameUtil::GetScreenRadio)
      .Static("GetScreenWidth", &GameUtil::GetScreenWidth)
      .Static("FindGOByTag", &GameUtil::FindGOByTag)
      .Static("FindorCreateGO", &GameUtil::FindorCreateGO)
      .Static("OpenUrl", &GameUtil::OpenUrl)
      .Static("Vibrate", &GameUtil::Vibrate)
      .Static("RotateVector", &GameUtil::RotateVector)
      .Static("RotateVector3", &GameUtil::RotateVector3)
      .Static("SetLocalPosition", &GameUtil::SetLocalPosition)
      .Static("SetPosition", &GameUtil::SetPosition)
      .Static("SetLocalPositionZero", &GameUtil::SetLocalPositionZero)
      .Static("SetPositionZero", &GameUtil::SetPositionZero)
      .Static("SetLocalPositionX", &GameUtil::SetLocalPositionX)
      .Static("SetLocalPositionY", &GameUtil::SetLocalPositionY)
      .Static("SetLocalPositionZ", &GameUtil::SetLocalPositionZ)
      .Static("SetPositionX", &GameUtil::SetPositionX)
      .Static("SetPositionY", &GameUtil::SetPositionY)
      .Static("SetPositionZ", &GameUtil::SetPositionZ)
      .Static("MoveLocalPositionX", &GameUtil::MoveLocalPositionX)
      .Static("SetLocalRotation", &GameUtil::SetLocalRotation)
      .Static("SetRotation", &GameUtil::SetRotation)
      .Static("SetEulerAngles", &GameUtil::SetEulerAngles)
      .Static("SetLocalEulerAnglesZero", &GameUtil::SetLocalEulerAnglesZero)
      .Static("SetLocalEulerAnglesX", &GameUtil::SetLocalEulerAnglesX)
      .Static("SetLocalEulerAnglesY", &GameUtil::SetLocalEulerAnglesY)
      .Static("SetLocalEulerAnglesZ", &GameUtil::SetLocalEulerAnglesZ)
      .Static("SetLocalEulerAnglesX_Add", &GameUtil::SetLocalEulerAnglesX_Add)
      .Static("SetLocalEulerAnglesY_Add", &GameUtil::SetLocalEulerAnglesY_Add)
      .Static("SetLocalEulerAnglesZ_Add", &GameUtil::SetLocalEulerAnglesZ_Add)
      .Static("SetEulerAnglesX", &GameUtil::SetEulerAnglesX)
      .Static("SetEulerAnglesY", &GameUtil::SetEulerAnglesY)
      .Static("SetEulerAnglesZ", &GameUtil::SetEulerAnglesZ)
      .Static("SetEulerAnglesX_Add", &GameUtil::SetEulerAnglesX_Add)
      .Static("SetEulerAnglesY_Add", &GameUtil::SetEulerAnglesY_Add)
      .Static("SetEulerAnglesZ_Add", &GameUtil::SetEulerAnglesZ_Add)
      .Static("SetLocalScale", &GameUtil::SetLocalScale)
      .Static("SetLocalScaleOne", &GameUtil::SetLocalScaleOne)
      .Static("SetLocalScaleX", &GameUtil::SetLocalScaleX)
      .Static("SetLocalScaleY", &GameUtil::SetLocalScaleY)
      .Static("SetLocalScaleZ", &GameUtil::SetLocalScaleZ)
      .Static("ModifySceneObjectLayer", &GameUtil::ModifySceneObjectLayer)
      .Register(L);
}

// Behaviour has to be registered before this runs, because the fader takes its inherited members
// from it. StartAlpha is reachable both as a bound data member and through SetStartAlpha; access
// through the field goes to the member itself and does not run the setter.
void RegisterFaders(lua_State* L) {
  using F = Quillory::BaseFader;
  Class<F>("Quillory.BaseFader")
      .Base<rt::Behaviour>()
      .Field("StartAlpha", &F::StartAlpha)
      .Method("SetStartAlpha", &F::SetStartAlpha)
      .Method("FadeIn", &F::FadeIn)
      .Method("FadeOut", &F::FadeOut)
      .Method("FadeInFromTo", &F::FadeInFromTo)
      .Register(L);
}

// The string in each entry is what scripts look up and the pointer is what runs. Renaming the C++
// function needs a change only on this side, while altering a string, even by one letter, breaks
// the scripts that call it.
void RegisterGOUtil(lua_State* L) {
  Class<GOUtil>("Quillory.GOUtil")
      .Static("SetPos", &GOUtil::SetPos)
      .Static("SetPosWithTarget", &GOUtil::SetPosWithTarget)
      .Static("SetRotationWithTarget", &GOUtil::SetRotationWithTarget)
      .Static("SetRotate", &GOUtil::SetRotate)
      .Static("Translate", &GOUtil::Translate)
      .Static("TranslateTo", &GOUtil::TranslateTo)
      .Static("RotateToDirection", &GOUtil::RotateToDirection)
      .Static("RotateAngle", &GOUtil::RotateAngle)
      .Static("SetLocalRotation2D", &GOUtil::SetLocalRotation2D)
      .Static("ResetLocalTransform", &GOUtil::ResetLocalTransform)
      .Static("WorldPositionToLocal", &GOUtil::WorldPositionToLocal)
      .Static("LocalPositionToWorld", &GOUtil::LocalPositionToWorld)
      .Static("ClearChildren", &GOUtil::ClearChildren)
      .Static("SetLayer", &GOUtil::SetLayer)
      .Static("SetLocalPostion", &GOUtil::SetLocalPostion)
      .Static("SetScale", &GOUtil::SetScale)
      .Static("BeforeRecyle", &GOUtil::BeforeRecyle)
      .Register(L);
}

void RegisterStatics(lua_State* L) {
  // Only GetTransform is offered as a static here. The other ObjectExtensions functions bound in
  // this file are attached as methods on engine objects by AddObjectExtensions, so scripts reach
  // them through an instance.
  Class<ObjectExtensions>("ObjectExtensions")
      .Static("GetTransform", &ObjectExtensions::GetTransform)
      .Register(L);
  // TransformExtension and TransformExtensions are two separate C++ types. This one also supplies
  // FindComponentInParentChild to AddTransformExtensions, whose remaining entries come from the
  // plural type.
  Class<TransformExtension>("TransformExtension")
      .Static("FindComponentInParentRecursion", &TransformExtension::FindComponentInParentRecursion)
      .Register(L);
  Class<SceneObjectExtensions>("SceneObjectExtensions")
      .Static("FindInScene", &S::FindInScene)
      .Register(L);
  // ToleranceTime_ms is bound through a getter and setter pair, not as a field, because the native
  // container and the list type used by scripts are converted on each crossing.
  Class<ComponentExtensions>("ComponentExtensions")
      .StaticProperty(
          "ToleranceTime_ms",
          [] {
            // Every read builds a new list. A script that reads the property and appends to the
            // result changes only its own copy; the native values change when a list is assigned
            // back to the property.
            return std::make_shared<LuaType::IntList>(E::ToleranceTime_ms.begin(),
                                                      E::ToleranceTime_ms.end());
          },
          [](const LuaType::IntList& values) {
            // Assignment replaces the whole content, length included: giving a list of two over
            // three stored values leaves two, and an empty list leaves none.
            E::ToleranceTime_ms.assign(values.begin(), values.end());
          })
      .Register(L);
}

// The bound functions are statics of helper classes rather than members of the vectors, so the
// vector a script calls the method on arrives as their first argument. ToV2 and ToV3 sit in
// GameUtil, while Flat and XZ sit in Vector3Extensions.
void RegisterVectorMethods(lua_State* L) {
  Class<rt::Vector3>("Vector3")
      .Method("Flat", &Vector3Extensions::Flat)
      .Method("XZ", &Vector3Extensions::XZ)
      .Method("ToV2", &GameUtil::ToV2)
      .Register(L);
  Class<rt::Vector2>("Vector2").Method("ToV3", &GameUtil::ToV3).Register(L);
}

// The direct children as the scripts hold an array of engine objects.
std::shared_ptr<LuaType::UObjectList> AllChildren(const rt::Transform& t) {
  // Each call makes a new list, so adding to or removing from it leaves the transform's hierarchy
  // alone. A transform with no children gives an empty list, not a null pointer, and scripts can
  // loop over the result without a nil test.
  auto list = std::make_shared<LuaType::UObjectList>();
  // Children keep the order in which GetAllChild yields them; each is converted to the list's
  // element type as it is added.
  for (const auto& child : T::GetAllChild(t)) list->emplace_back(child);
  return list;
}

}  // namespace

// Some names added here are bound again for more specific classes with other functions:
// SetAnchoredPosition for Component, and FindComponentInChildren for SceneObject and Transform.
// When changing one of these, check the other registrations, since a script may be reaching a
// different C++ function under the same name.
void AddObjectExtensions(Class<rt::Object>& cls) {
  cls.Method("SetLocalEularAngles", &ObjectExtensions::SetLocalEularAngles)
      .Method("SetAnchoredPosition", &ObjectExtensions::SetAnchoredPosition)
      .Method("SetLocalEulerAngleZ", &ObjectExtensions::SetLocalEulerAngleZ)
      .Method("GetLocalEulerAngleZ", &ObjectExtensions::GetLocalEulerAngleZ)
      .Method("GetVisible", &ObjectExtensions::GetVisible)
      .Method("SetParent", &ObjectExtensions::SetParent)
      .Method("FindComponentInChildren", &ObjectExtensions::FindComponentInChildren)
      .Method("GetParent", &ObjectExtensions::GetParent)
      .Method("GetHierachyPath", &ObjectExtensions::GetHierachyPath);
}

// SetLocalPosition and SetLocalScale each take four shapes: a Vector2, a Vector3, two numbers or
// three numbers. So SetLocalPosition(1, 2) runs the (x, y) lambda and SetLocalPosition(1, 2, 3)
// the (x, y, z) one. SetPosition is bound by pointer and has just the one native form. FindDeep
// and FindDeepWithLog are two names for the same function, so calls through either behave alike.
void AddComponentExtensions(Class<rt::Component>& cls) {
  cls.Method("SetActive", &E::SetActive)
      .Method("SafeActive", &E::SafeActive)
      .Method("SafeDeactive", &E::SafeDeactive)
      .Method("SetLocalPosition", [](rt::Component& c, Vec2 v) { E::SetLocalPosition(c, v); })
      .Method("SetLocalPosition", [](rt::Component& c, Vec3 v) { E::SetLocalPosition(c, v); })
      .Method("SetLocalPosition",
              [](rt::Component& c, float x, float y) { E::SetLocalPosition(c, x, y); })
      .Method("SetLocalPosition",
              [](rt::Component& c, float x, float y, float z) { E::SetLocalPosition(c, x, y, z); })
      .Method("SetLocalScale", [](rt::Component& c, Vec2 v) { E::SetLocalScale(c, v); })
      .Method("SetLocalScale", [](rt::Component& c, Vec3 v) { E::SetLocalScale(c, v); })
      .Method("SetLocalScale",
              [](rt::Component& c, float x, float y) { E::SetLocalScale(c, x, y); })
      .Method("SetLocalScale",
              [](rt::Component& c, float x, float y, float z) { E::SetLocalScale(c, x, y, z); })
      .Method("SetPosition", &E::SetPosition)
      .Method("SetPositionX", &E::SetPositionX)
      .Method("SetPositionY", &E::SetPositionY)
      .Method("SetPositionZ", &E::SetPositionZ)
      .Method("SetEulerAngleX", &E::SetEulerAngleX)
      .Method("SetEulerAngleY", &E::SetEulerAngleY)
      .Method("SetEulerAngleZ", &E::SetEulerAngleZ)
      .Method("SetLocalEulerAngleX", &E::SetLocalEulerAngleX)
      .Method("SetLocalEulerAngleZ", &E::SetLocalEulerAngleZ)
      .Method("GetLocalPosition", &E::GetLocalPosition)
      .Method("GetPosition", &E::GetPosition)
      .Method("GetLocalScale", &E::GetLocalScale)
      .Method("GetLocalPositionX", &E::GetLocalPositionX)
      .Method("GetLocalPositionY", &E::GetLocalPositionY)
      .Method("GetLocalScaleY", &E::GetLocalScaleY)
      .Method("GetPositionZ", &E::GetPositionZ)
      .Method("SetAnchoredPosition", &E::SetAnchoredPosition)
      .Method("FindSceneObject", &E::FindSceneObject)
      .Method("FindDeep", &E::FindDeep)
      .Method("FindDeepWithLog", &E::FindDeep)
      .Method("HasChild", &E::HasChild);
}

// Methods come from two helper types, S and X, and land on the one SceneObject class. Several Lua
// names share a function: FindSceneObject, FindSceneObjectWithLog and GetChild all run
// S::FindSceneObject, and FindDeep and FindDeepWithLog both run S::FindDeep. A change to either
// function therefore shows under each of its names.
void AddSceneObjectExtensions(Class<rt::SceneObject>& cls) {
  using O = rt::SceneObject&;
  // The overloaded setters here accept a Vector3 or three numbers. The Vector2 and two-number
  // forms that Component has for SetLocalScale and SetLocalPosition are not added, so a script
  // switching from a component to its scene object must supply z as well. SafeGetComponent is
  // pinned to the overload that takes a component type.
  cls.Method("GetLocalScale", &S::GetLocalScale)
      .Method("GetLocalScaleX", &S::GetLocalScaleX)
      .Method("GetLocalScaleY", &S::GetLocalScaleY)
      .Method("GetLocalScaleZ", &S::GetLocalScaleZ)
      .Method("SetLocalScale", [](O o, Vec3 v) { S::SetLocalScale(o, v); })
      .Method("SetLocalScale", [](O o, float x, float y, float z) { S::SetLocalScale(o, x, y, z); })
      .Method("GetLocalPosition", &S::GetLocalPosition)
      .Method("GetPosition", &S::GetPosition)
      .Method("GetLocalPositionX", &S::GetLocalPositionX)
      .Method("GetLocalPositionY", &S::GetLocalPositionY)
      .Method("GetPositionX", &S::GetPositionX)
      .Method("GetPositionY", &S::GetPositionY)
      .Method("GetPositionZ", &S::GetPositionZ)
      .Method("SetLocalPosition", [](O o, Vec3 v) { S::SetLocalPosition(o, v); })
      .Method("SetLocalPosition",
              [](O o, float x, float y, float z) { S::SetLocalPosition(o, x, y, z); })
      .Method("SetLocalPositionX", &S::SetLocalPositionX)
      .Method("SetLocalPositionY", &S::SetLocalPositionY)
      .Method("SetLocalPositionZ", &S::SetLocalPositionZ)
      .Method("SetPosition", [](O o, Vec3 v) { S::SetPosition(o, v); })
      .Method("SetPosition", [](O o, float x, float y, float z) { S::SetPosition(o, x, y, z); })
      .Method("SetLocalEulerAngle", &S::SetLocalEulerAngle)
      .Method("SetEulerAngle", [](O o, float x, float y, float z) { S::SetEulerAngle(o, x, y, z); })
      .Method("SetEulerAngle", [](O o, Vec3 v) { S::SetEulerAngle(o, v); })
      .Method("SetEulerAngleX", &S::SetEulerAngleX)
      .Method("SetEulerAngleY", &S::SetEulerAngleY)
      .Method("SetEulerAngleZ", &S::SetEulerAngleZ)
      .Method("SetRotation", &S::SetRotation)
      .Method("LookAt", &S::LookAt)
      .Method("SafeGetComponent", [](O o, Type t) { return S::SafeGetComponent(o, t); })
      .Method("FindSceneObject", &S::FindSceneObject)
      .Method("FindSceneObjectWithLog", &S::FindSceneObject)
      .Method("GetChild", &S::FindSceneObject)
      .Method("FindInDeep", &S::FindInDeep)
      .Method("FindDeep", &S::FindDeep)
      .Method("FindDeepWithLog", &S::FindDeep)
      .Method("FindDeepNoCase", &S::FindDeepNoCase)
      .Method("FindDeepNoCaseContain", &S::FindDeepNoCaseContain)
      .Method("FindComponentInChildren", &S::FindComponentInChildren)
      .Method("FindComponentInParentChild", &S::FindComponentInParentChild)
      .Method("HasChild", &S::HasChild)
      .Method("IsIdentity", &S::IsIdentity)
      .Method("IsChildNameUnique", &S::IsChildNameUnique)
      .Method("GetOrAddComponent", &X::GetOrAddComponent)
      .Method("SetParentAlign", &X::SetParentAlign)
      .Method("SetParentRect", &X::SetParentRect)
      .Method("OnButtonClick", &X::OnButtonClick)
      .Method("SetTimeOut", &X::SetTimeOut)
      .Method("LuaStopAllRoutines", &X::LuaStopAllRoutines)
      .Method("AttachToParent", &X::AttachToParent)
      .Method("AttachToParentAt", &X::AttachToParentAt)
      .Method("GetOrCreateChild", &X::GetOrCreateChild)
      .Method("SetLayerRecursively", &X::SetLayerRecursively)
      .Method("SetCaption", &X::SetCaption)
      .Method("RemoveAllChildren", &X::RemoveAllChildren);
}

// GetAllChild is callable with or without a boolean. The flag is accepted and ignored:
// GetAllChild(), GetAllChild(true) and GetAllChild(false) all return the list AllChildren builds.
// RemoveAllChildren, ClearAllChildren and ClearInDeep are bound to three different functions, so
// they are not interchangeable aliases.
void AddTransformExtensions(Class<rt::Transform>& cls) {
  cls.Method("FindSceneObject", &T::FindSceneObject)
      .Method("FindInDeep", &T::FindInDeep)
      .Method("FindComponentInChildren", &T::FindComponentInChildren)
      .Method("FindComponentInParentChild", &TransformExtension::FindComponentInParentChild)
      .Method("GetFullPath", &T::GetFullPath)
      .Method("GetHierachyPathIn", &T::GetHierachyPathIn)
      .Method("GetAllChild", [](const rt::Transform& t) { return AllChildren(t); })
      .Method("GetAllChild", [](const rt::Transform& t, bool) { return AllChildren(t); })
      .Method("RemoveAllChildren", &T::RemoveAllChildren)
      .Method("ClearAllChildren", &T::ClearAllChildren)
      .Method("ClearInDeep", &T::ClearInDeep)
      .Method("SetSizeDelta", &T::SetSizeDelta)
      .Method("SetSizeDeltaWith", &T::SetSizeDeltaWith)
      .Method("SetSizeDeltaHeight", &T::SetSizeDeltaHeight)
      .Method("WorldPosition2CanvasLocalPosition", &T::WorldPosition2CanvasLocalPosition);
}

// Of these steps only RegisterFaders names a base class, so Behaviour must already be registered
// when this is called. The Add...Extensions functions are not run from here; they need the
// builders of the engine classes and are called wherever those are set up.
void OpenUiBindings(lua_State* L) {
  RegisterGameUtil(L);
  RegisterGOUtil(L);
  RegisterFaders(L);
  RegisterStatics(L);
  RegisterVectorMethods(L);
}

}  // namespace Tessary
