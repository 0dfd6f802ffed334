/*
 * Makes the animation and path classes usable from Lua scripts. OpenAnimBindings runs four
 * registration steps on one Lua state: animators, animator helpers, paths and movers. Most entries
 * forward straight to a native method; a lambda stands between where an overload must be chosen,
 * an argument filled in, a reference wrapped or a script list copied into a std::vector.
 * FindPathAndMove differs: it reads its arguments from the Lua stack itself, because it has to
 * compare two of them as Lua values before they are converted.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "lua/lua_path_nodes.h"
#include "runtime/anim/animator.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/native_call.h"
#include "runtime/lua/stack_guard.h"
#include "scene/animator_extension.h"
#include "scene/bridge_path.h"
#include "scene/crow_fly.h"
#include "scene/dynamic_animator_ctrl.h"
#include "scene/i_find_path.h"
#include "scene/npc_path_move.h"
#include "scene/path_util.h"
#include "scene/scene_object_animator_extension.h"

namespace Tessary {
namespace {

using rt::lua::Class;
using Points = const LuaType::Vector3List&;
using Obj = const rt::Ref<rt::Object>&;
using Go = const rt::Ref<rt::SceneObject>&;

// The native path functions get a std::vector of their own, so the script's list is left as it
// was; an empty list gives an empty vector.
std::vector<rt::Vector3> ToVector(Points points) { return {points.begin(), points.end()}; }

// Methods with optional trailing arguments are registered once per argument count, and each form
// calls the native method with just those arguments. Play("run"), Play("run", 0) and Play("run",
// 0, 0.5) are therefore three entries under one name, and a new optional argument needs an entry
// of its own.
void RegisterAnimator(lua_State* L) {
  using A = rt::Animator;
  using Info = rt::AnimatorStateInfo;
  // Names and numbers are listed by hand, so a change to the native culling modes reaches the
  // scripts only when this table is changed with it.
  rt::lua::RegisterEnum(L, "AnimatorCullingMode",
                        {{"AlwaysAnimate", 0}, {"CullUpdateTransforms", 1}, {"CullCompletely", 2}});
  Class<rt::AnimationClip>("AnimationClip")
      .Base<rt::Object>()
      .Property("length", &rt::AnimationClip::length)
      .Property("isLooping", &rt::AnimationClip::isLooping)
      .Property("frameRate", &rt::AnimationClip::frameRate)
      .Register(L);
  // The values are plain data members, not getter methods, so lambdas read them. No setter is
  // given: a script can inspect a state but not alter it through this class.
  Class<Info>("AnimatorStateInfo")
      .Property("normalizedTime", [](const Info& i) { return i.normalizedTime; })
      .Property("length", [](const Info& i) { return i.length; })
      .Property("speed", [](const Info& i) { return i.speed; })
      .Property("loop", [](const Info& i) { return i.loop; })
      .Method("IsName", [](const Info& i, const std::string& name) { return i.IsName(name); })
      .Method("IsTag", [](const Info& i, const std::string& tag) { return i.IsTag(tag); })
      .Register(L);
  // A property with two functions can be read and written; parameterCount and layerCount have a
  // getter only. The script method Update is bound to Step, so a search for the native method must
  // use that name.
  Class<A>("Animator")
      .Base<rt::Behaviour>()
      .Property("runtimeAnimatorController", &A::runtimeAnimatorController,
                &A::SetRuntimeAnimatorController)
      .Property("speed", &A::speed, &A::SetSpeed)
      .Property("cullingMode", &A::cullingMode, &A::SetCullingMode)
      .Property("applyRootMotion", &A::applyRootMotion, &A::SetApplyRootMotion)
      .Property("parameterCount", &A::parameterCount)
      .Property("layerCount", &A::layerCount)
      .Method("SetFloat", [](A& a, const std::string& n, float v) { a.SetFloat(n, v); })
      .Method("SetInteger", [](A& a, const std::string& n, int v) { a.SetInteger(n, v); })
      .Method("SetBool", [](A& a, const std::string& n, bool v) { a.SetBool(n, v); })
      .Method("SetTrigger", [](A& a, const std::string& n) { a.SetTrigger(n); })
      .Method("ResetTrigger", [](A& a, const std::string& n) { a.ResetTrigger(n); })
      .Method("GetFloat", [](const A& a, const std::string& n) { return a.GetFloat(n); })
      .Method("GetInteger", [](const A& a, const std::string& n) { return a.GetInteger(n); })
      .Method("GetBool", [](const A& a, const std::string& n) { return a.GetBool(n); })
      .Method("Play", [](A& a, const std::string& s) { a.Play(s); })
      .Method("Play", [](A& a, const std::string& s, int layer) { a.Play(s, layer); })
      .Method("Play", [](A& a, const std::string& s, int layer, float t) { a.Play(s, layer, t); })
      .Method("CrossFade", [](A& a, const std::string& s, float d) { a.CrossFade(s, d); })
      .Method("CrossFade",
              [](A& a, const std::string& s, float d, int layer) { a.CrossFade(s, d, layer); })
      .Method("CrossFadeInFixedTime",
              [](A& a, const std::string& s, float d) { a.CrossFadeInFixedTime(s, d); })
      .Method("CrossFadeInFixedTime", [](A& a, const std::string& s, float d,
                                         int layer) { a.CrossFadeInFixedTime(s, d, layer); })
      .Method("HasState",
              [](const A& a, int layer, const std::string& s) { return a.HasState(layer, s); })
      .Method("IsInTransition", &A::IsInTransition)
      .Method("GetCurrentAnimatorStateInfo", &A::GetCurrentAnimatorStateInfo)
      .Method("GetNextAnimatorStateInfo", &A::GetNextAnimatorStateInfo)
      .Method("GetLayerWeight", &A::GetLayerWeight)
      .Method("SetLayerWeight", &A::SetLayerWeight)
      .Method("Update", &A::Step)
      .Register(L);
}

// Registers the same kind of operation in two shapes: as statics of AnimatorExtension, which take
// the target object first, and as methods called on a SceneObject, which go through
// SceneObjectAnimatorExtension. The two animator controllers follow.
void RegisterAnimatorHelpers(lua_State* L) {
  using X = AnimatorExtension;
  using S = SceneObjectAnimatorExtension;
  Class<X>("Tessary.AnimatorExtension")
      .Static("SetTrigger", [](Obj t, const std::string& n,
                               const std::string& reset) { X::SetTrigger(t, n, reset); })
      .Static("SetTrigger", [](Obj t, const std::string& n) { X::SetTrigger(t, n, ""); })
      .Static(
          "CallbackTrigger",
          [](Obj t, const std::string& n, ACTION cb, bool recursively, const std::string& trace) {
            // The callback arrived by value and is not used again here, so it is moved on instead
            // of copied.
            X::CallbackTrigger(t, n, std::move(cb), recursively, trace);
          })
      .Static("GetClipLength", &X::GetClipLength)
      .Static("SetInt", &X::SetInt)
      .Static("SetFloat", &X::SetFloat)
      .Static("SetBoolean", &X::SetBoolean)
      .Static("EnableApplyRootMotion", &X::EnableApplyRootMotion)
      .Static("Stop", &X::Stop)
      .Register(L);
  using O = rt::SceneObject&;
  // The binder hands a method its object as a plain reference, while the helpers take a Ref, so
  // this wraps the object's address. The method lambdas capture it by value because they stay
  // registered after this function has returned; a captured reference to this local would dangle.
  auto self = [](O o) { return rt::Ref<rt::SceneObject>(&o); };
  // OpenObjectBindings registers a class under this name too; the entries here are its animation
  // methods. PlayAnim without the force argument passes false: obj:PlayAnim("walk", 0.2) runs as
  // PlayAnim(obj, "walk", 0.2, false).
  Class<rt::SceneObject>("SceneObject")
      .Method("PlayAnim", [self](O o, const std::string& n, float fade,
                                 bool force) { S::PlayAnim(self(o), n, fade, force); })
      .Method("PlayAnim", [self](O o, const std::string& n,
                                 float fade) { S::PlayAnim(self(o), n, fade, false); })
      .Method("GetAnimLength",
              [self](O o, const std::string& clip) { return S::GetAnimLength(self(o), clip); })
      .Method("SetTrigger", [self](O o, const std::string& n) { S::SetTrigger(self(o), n); })
      .Method("SetInt", [self](O o, const std::string& n, int v) { S::SetInt(self(o), n, v); })
      .Method("SetFloat",
              [self](O o, const std::string& n, float v) { S::SetFloat(self(o), n, v); })
      .Method("SetBool", [self](O o, const std::string& n, bool v) { S::SetBool(self(o), n, v); })
      .Register(L);
  Class<DynamicAnimatorCtrl>("Tessary.DynamicAnimatorCtrl")
      .Base<rt::Behaviour>()
      .Property("modelName", &DynamicAnimatorCtrl::modelName, &DynamicAnimatorCtrl::SetModelName)
      .Method("Play", &DynamicAnimatorCtrl::Play)
      .Register(L);
  // Offers the same members as DynamicAnimatorCtrl but names Behaviour as its base, so a member
  // added to one registration does not appear in the other.
  Class<TobrinDynamicAnimatorCtrl>("Tessary.TobrinDynamicAnimatorCtrl")
      .Base<rt::Behaviour>()
      .Property("modelName", &TobrinDynamicAnimatorCtrl::modelName,
                &TobrinDynamicAnimatorCtrl::SetModelName)
      .Method("Play", &TobrinDynamicAnimatorCtrl::Play)
      .Register(L);
}

// Bridge.Path.FindPathAndMove(trans, beg, end, destination, speed, cbks, delay): beg and end
// are WayPoints or script tables (copied as Pathfinding.Astar.SearchPath copies them); the
// same value twice walks straight to destination without a search. Raises an error without
// cbks.
int FindPathAndMove(lua_State* L) {
  rt::lua::StackGuard guard(L);
  // The numbers are stack positions: 1 trans, 2 beg, 3 end, 4 destination, 5 speed, 6 cbks, 7
  // delay. Positions 2 and 3 stay unread here, because they are compared and copied as Lua values
  // further down.
  auto trans = rt::lua::Stack<rt::Ref<rt::Transform>>::Get(L, 1);
  const rt::Vector3 destination = rt::lua::Stack<rt::Vector3>::Get(L, 4);
  // A value that is neither a number nor a text convertible to one raises a Lua error here.
  const auto speed = static_cast<float>(luaL_checknumber(L, 5));
  auto cbks = rt::lua::Stack<std::shared_ptr<IFindPath>>::Get(L, 6);
  // A missing or nil delay counts as 0; another value that is not a number raises an error.
  const auto delay = static_cast<float>(luaL_optnumber(L, 7, 0.0));
  // Tested before trans, so a call lacking both reports cbks.
  if (!cbks) return luaL_error(L, "Bridge.Path.FindPathAndMove: cbks is required");
  if (!trans) return luaL_error(L, "Bridge.Path.FindPathAndMove: trans is nil");
  // Raw equality ignores any __eq metamethod: one table passed twice is the same, while two tables
  // with equal contents are not and are copied separately.
  const bool same = lua_rawequal(L, 2, 3) != 0;
  // The copy runs inside CallNative, which yields either the nodes or an error. The error is
  // raised only after the lambda has returned.
  rt::Result<std::vector<Pathfinding::NodePtr>> copied = rt::lua::CallNative(L, [&] {
    return same ? Pathfinding::CopyLuaNodes(L, {{2, "beg"}})
                : Pathfinding::CopyLuaNodes(L, {{2, "beg"}, {3, "end"}});
  });
  if (!copied) rt::lua::RaiseError(L, copied.error());
  std::vector<Pathfinding::NodePtr> nodes = std::move(copied).value();
  // Restores the pair after a single copy. With one table given as both beg and end, nodes holds
  // one entry before this line and two equal ones after it, so nodes[0] and nodes[1] both exist
  // and the native call can recognise them as the same node.
  if (same) nodes.push_back(nodes.front());
  rt::lua::CallNative(L, [&] {
    Bridge::Path::FindPathAndMove(trans, nodes[0], nodes[1], destination, speed, cbks, delay);
  });
  // The script receives no result, unlike with MoveToDirect, DoPath and DoLocalPath, which return
  // a tween.
  return 0;
}

// A script creates an IFindPath, assigns the callbacks it wants and passes the object to
// Bridge.Path.FindPathAndMove as cbks.
void RegisterPaths(lua_State* L) {
  using Bridge::Path;
  using Tr = const rt::Ref<rt::Transform>&;
  rt::lua::RegisterEnum(L, "PathType", {{"Linear", 0}, {"CatmullRom", 1}});
  // Reading a callback property tells whether one is set, as true or false, and does not give the
  // function back. Assigning replaces the earlier callback, so a script that wants to chain
  // callbacks must keep its own copy of the function.
  Class<IFindPath>("IFindPath")
      .Constructor<>()
      .Property(
          "OnSearchFinished",
          [](const IFindPath& p) { return static_cast<bool>(p.OnSearchFinished); },
          [](IFindPath& p, ACTION_FLOAT f) { p.OnSearchFinished = std::move(f); })
      .Property(
          "OnUpdate", [](const IFindPath& p) { return static_cast<bool>(p.OnUpdate); },
          [](IFindPath& p, ACTION_FLOAT f) { p.OnUpdate = std::move(f); })
      .Property(
          "OnWayPoint", [](const IFindPath& p) { return static_cast<bool>(p.OnWayPoint); },
          [](IFindPath& p, ACTION_VECTOR3 f) { p.OnWayPoint = std::move(f); })
      .Property(
          "OnPathComplete", [](const IFindPath& p) { return static_cast<bool>(p.OnPathComplete); },
          [](IFindPath& p, ACTION f) { p.OnPathComplete = std::move(f); })
      .Method("InvokeSearchFinished", &IFindPath::InvokeSearchFinished)
      .Method("InvokeUpdate", &IFindPath::InvokeUpdate)
      .Method("InvokeWayPoint", &IFindPath::InvokeWayPoint)
      .Method("InvokePathComplete", &IFindPath::InvokePathComplete)
      .Register(L);
  using TweenPtr = std::shared_ptr<rt::Tween>;
  // FindPathAndMove is registered raw because it works on the Lua state directly. Optimize
  // receives the script's own list, not a copy as the moving functions do, so its changes show in
  // that list.
  Class<Path>("Bridge.Path")
      .RawStatic("FindPathAndMove", &FindPathAndMove)
      .Static("MoveToDirect",
              [](Tr target, Points path, float speed, ACTION callback, ACTION_INT onWayPoint,
                 bool linear) -> TweenPtr {
                return Path::MoveToDirect(target, ToVector(path), speed, std::move(callback),
                                          std::move(onWayPoint), linear);
              })
      .Static("DoPath",
              [](Tr transform, Points waypoints, float duration, rt::Ease ease, ACTION callback,
                 ACTION_INT onWayPoint, rt::PathType pt, ACTION onkill) -> TweenPtr {
                return Path::DoPath(transform, ToVector(waypoints), duration, ease,
                                    std::move(callback), std::move(onWayPoint), pt,
                                    std::move(onkill));
              })
      .Static("DoLocalPath",
              [](Tr transform, Points waypoints, float duration, rt::Ease ease, ACTION callback,
                 float delay, rt::PathType pt) -> TweenPtr {
                // The sixth argument is the delay here but the waypoint callback in DoPath, so a
                // script cannot switch between the two by changing the name alone.
                return Path::DoLocalPath(transform, ToVector(waypoints), duration, ease,
                                         std::move(callback), delay, pt);
              })
      .Static("Optimize", [](LuaType::Vector3List& path) { Path::Optimize(path); })
      .Static("GetWayPoint", &Path::GetWayPoint)
      .Static("GetGOPath", &Path::GetGOPath)
      .Register(L);
  Class<Quillory::PathUtil>("Quillory.PathUtil")
      .Static("GetPathLength",
              [](Points points) { return Quillory::PathUtil::GetPathLength(ToVector(points)); })
      .Static("GetPathSpeed",
              [](Points points) { return Quillory::PathUtil::GetPathSpeed(ToVector(points)); })
      .Register(L);
}

void RegisterMovers(lua_State* L) {
  using Quillory::BasicPathConfig;
  using Quillory::CrowFly;
  using Quillory::NpcPathMove;
  using Config = const std::shared_ptr<BasicPathConfig>&;
  Class<NpcPathMove>("Quillory.NpcPathMove")
      .Base<rt::Behaviour>()
      .Method("StartWithPath",
              [](NpcPathMove& m, Config c, ACTION done, ACTION_INT point) {
                m.StartWithPath(c, std::move(done), std::move(point));
              })
      .Method("Update", [](NpcPathMove& m) { m.Update(); })
      .Method("Stop", [](NpcPathMove& m) { m.Stop(); })
      .Property("TotalTime", &NpcPathMove::TotalTime)
      .Register(L);
  // Registered after NpcPathMove, which it names as its base. StartWithPath, Update and Stop are
  // listed again with a CrowFly receiver, so the calls resolve to that class's versions; TotalTime
  // is left to the base registration.
  Class<CrowFly>("Quillory.CrowFly")
      .Base<NpcPathMove>()
      .Method("StartWithPath",
              [](CrowFly& m, Config c, ACTION done, ACTION_INT point) {
                m.StartWithPath(c, std::move(done), std::move(point));
              })
      .Method("Update", [](CrowFly& m) { m.Update(); })
      .Method("UpdateManual", &CrowFly::UpdateManual)
      .Method("Stop", [](CrowFly& m) { m.Stop(); })
      .Field("MaskName", &CrowFly::MaskName)
      .Register(L);
}

}  // namespace

// The classes here name Object and Behaviour as bases and add methods to SceneObject, so this has
// to run after OpenObjectBindings, as it does in OpenBindings.
void OpenAnimBindings(lua_State* L) {
  RegisterAnimator(L);
  RegisterAnimatorHelpers(L);
  RegisterPaths(L);
  RegisterMovers(L);
}

}  // namespace Tessary
