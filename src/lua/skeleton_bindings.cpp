/*
 * Exposes skeleton animation to scripts in three layers: the runtime objects (track entries,
 * skeletons, animation states), the components that own them, and static helpers that play
 * animations. A script usually starts at a component, hands it a text asset through Initialize,
 * and then reaches the skeleton and the animation state through the component's properties. Both
 * skeleton components get their common members from one template, so they look alike to scripts.
 * Faults in the skeleton data are thrown as C++ exceptions before the component is touched.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "lua/bindings.h"
#include "runtime/assets/text_asset.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/skeleton/clip_animation.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "runtime/skeleton/skeleton_types.h"
#include "ui/game_util.h"
#include "ui/tween_extension.h"

namespace Tessary {
namespace {

using Quillory::GameUtil;
using rt::lua::Class;

// The skeleton data a text asset holds; a Lua error naming the fault when it holds none.
std::shared_ptr<const rt::SkeletonData> DataOf(const rt::Ref<rt::TextAsset>& asset) {
  // Tested first because the next line reads through the reference.
  if (!asset) throw std::invalid_argument("no skeleton text asset");
  auto data = rt::SkeletonData::FromJson(asset->text());
  // The asset's name goes in front of the parser's message, so a script author can tell which of
  // many assets is broken: an asset "hero" gives "hero: " and then the parser's text.
  if (!data) throw std::runtime_error(asset->name() + ": " + data.error());
  return data.value();
}

void RegisterRuntime(lua_State* L) {
  // Skeleton data arrives as text assets.
  Class<rt::TextAsset>("TextAsset")
      .Base<rt::Object>()
      .Property("text", &rt::TextAsset::text)
      .Register(L);
  // Animation, TrackIndex and IsComplete have no setter and are read-only for scripts; loop, time
  // and speed can be changed on a running entry.
  Class<rt::TrackEntry>("TrackEntry")
      .Property("Animation", &rt::TrackEntry::animationName)
      .Property("TrackIndex", &rt::TrackEntry::trackIndex)
      .Property("Loop", &rt::TrackEntry::loop, &rt::TrackEntry::SetLoop)
      .Property("TrackTime", &rt::TrackEntry::trackTime, &rt::TrackEntry::SetTrackTime)
      .Property("TimeScale", &rt::TrackEntry::timeScale, &rt::TrackEntry::SetTimeScale)
      .Property("IsComplete", &rt::TrackEntry::isComplete)
      // The single completion slot: adding replaces the handler held, removing clears it.
      .Method("AddComplete2",
              [](rt::TrackEntry& entry, std::function<void(std::shared_ptr<rt::TrackEntry>)> fn) {
                // The wrapper adapts the signatures: the runtime reports a reference, while the
                // script's function expects a shared pointer. An empty function still takes the
                // slot, and the test inside then makes completion do nothing.
                entry.SetComplete2([fn = std::move(fn)](rt::TrackEntry& e) {
                  // Aliasing an empty owner gives a non-null pointer that owns nothing: it neither
                  // keeps the entry alive nor deletes it. It is valid only as long as the runtime
                  // keeps the entry, so a handler should use it during the call and not store it.
                  if (fn) fn(std::shared_ptr<rt::TrackEntry>(std::shared_ptr<void>(), &e));
                });
              })
      .Method("RemoveComplete2", &rt::TrackEntry::ClearComplete2)
      .Register(L);
  Class<rt::Skeleton>("Skeleton")
      .Property("color", &rt::Skeleton::color, &rt::Skeleton::SetColor)
      .Property("a", &rt::Skeleton::a, &rt::Skeleton::SetA)
      .Property("Skin", &rt::Skeleton::skin)
      .Method("SetSkin", [](rt::Skeleton& s, const std::string& name) { s.SetSkin(name); })
      .Method("SetToSetupPose", &rt::Skeleton::SetToSetupPose)
      .Method("SetBonesToSetupPose", &rt::Skeleton::SetBonesToSetupPose)
      .Method("SetSlotsToSetupPose", &rt::Skeleton::SetSlotsToSetupPose)
      .Method("HasAnimation",
              [](rt::Skeleton& s, const std::string& name) {
                // Looks in the skeleton's data, not in the animation state, so scripts can ask
                // before playing and nothing on any track changes.
                return s.data().FindAnimation(name) != nullptr;
              })
      .Register(L);
  // SetAnimation and AddAnimation both return what the runtime returns for the new entry;
  // AddAnimation takes a delay as well. The lambdas fix the exact parameters a script passes.
  Class<rt::AnimationState>("AnimationState")
      .Property("TimeScale", &rt::AnimationState::timeScale, &rt::AnimationState::SetTimeScale)
      .Method("SetAnimation",
              [](rt::AnimationState& s, int track, const std::string& name, bool loop) {
                return s.SetAnimation(track, name, loop);
              })
      .Method("AddAnimation",
              [](rt::AnimationState& s, int track, const std::string& name, bool loop,
                 float delay) { return s.AddAnimation(track, name, loop, delay); })
      .Method("GetCurrent", &rt::AnimationState::GetCurrent)
      .Method("ClearTrack", &rt::AnimationState::ClearTrack)
      .Method("ClearTracks", &rt::AnimationState::ClearTracks)
      .Method("Update", &rt::AnimationState::Update)
      .Register(L);
}

// Adds the members both skeleton components share. C must offer every getter, setter and method
// named here, or the template does not compile for it. "skeleton" and "Skeleton" use the same
// getter, so scripts may write either.
template <class C>
Class<C>& SkeletonMembers(Class<C>& cls) {
  cls.Property("skeleton", &C::sharedSkeleton)
      .Property("Skeleton", &C::sharedSkeleton)
      .Property("AnimationState", &C::sharedState)
      .Property("valid", &C::valid)
      .Property("timeScale", &C::timeScale, &C::SetTimeScale)
      .Property("meshRebuildCount", &C::meshRebuildCount)
      .Method("Initialize", [](C& c, const rt::Ref<rt::TextAsset>& asset) {
        // DataOf runs before Initialize is entered, so a missing or malformed asset throws and the
        // component keeps what it had.
        c.Initialize(DataOf(asset));
      })
      .Method("Update", [](C& c, float delta) { c.Update(delta); })
      .Method("LateUpdate", &C::LateUpdateMesh);
  // The same object comes back, so the caller can chain Register onto it.
  return cls;
}

void RegisterComponents(lua_State* L) {
  // A named variable is needed here and for the graphic, because SkeletonMembers takes a non-const
  // reference and cannot bind to a temporary. Base and the component's own members are added
  // first, the shared ones next, and Register ends the chain.
  Class<rt::SkeletonAnimation> world("SkeletonAnimation");
  world.Base<rt::Behaviour>().Property("culling", &rt::SkeletonAnimation::culling,
                                       &rt::SkeletonAnimation::SetCulling);
  SkeletonMembers(world).Register(L);
  Class<rt::SkeletonGraphic> graphic("SkeletonGraphic");
  graphic.Base<rt::Graphic>();
  SkeletonMembers(graphic).Register(L);
  Class<rt::Animation>("Animation")
      .Base<rt::Behaviour>()
      .Property("isPlaying", &rt::Animation::isPlaying)
      .Method("Play", [](rt::Animation& a) { return a.Play(); })
      .Method("Play", [](rt::Animation& a, const std::string& name) { return a.Play(name); })
      .Method("Stop", &rt::Animation::Stop)
      .Method("IsPlaying",
              [](rt::Animation& a, const std::string& name) { return a.IsPlaying(name); })
      .Register(L);
}

void RegisterGameUtil(lua_State* L) {
  using Go = const rt::Ref<rt::SceneObject>&;
  using Spine = const rt::Ref<rt::SkeletonAnimation>&;
  using Ui = const rt::Ref<rt::SkeletonGraphic>&;
  // PlaySkeletonAnimationWithZh is bound once for the world component and once for the UI graphic;
  // the parameter type of each lambda selects the matching C++ call. PlayClipAnimation's lambda
  // returns nothing, so scripts get no result from it.
  Class<GameUtil>("Quillory.GameUtil")
      .Static("PlaySkeletonAnimation",
              [](Go go, const std::string& name, bool loop, ACTION_BOOL cb, bool instantFinish) {
                return GameUtil::PlaySkeletonAnimation(go, name, loop, std::move(cb),
                                                       instantFinish);
              })
      .Static("PlaySkeletonAnimationWithZh",
              [](Spine spine, const std::string& name, bool loop) {
                return GameUtil::PlaySkeletonAnimationWithZh(spine, name, loop);
              })
      .Static("PlaySkeletonAnimationWithZh",
              [](Ui graphic, const std::string& name, bool loop) {
                return GameUtil::PlaySkeletonAnimationWithZh(graphic, name, loop);
              })
      .Static("PlayClipAnimation", [](Go go, const std::string& clip) {
        GameUtil::PlayClipAnimation(go, clip);
      })
      .Register(L);
  Class<TweenExtension>("Tessary.TweenExtension")
      .Static("ScreenPlayGreySkeleton", &TweenExtension::ScreenPlayGreySkeleton)
      .Static("ScreenPlayNormalSkeleton", &TweenExtension::ScreenPlayNormalSkeleton)
      .Register(L);
}

}  // namespace

void OpenSkeletonBindings(lua_State* L) {
  // Runs before the Lua classes are bound, since these functions work with the skeleton component
  // types.
  rt::RegisterSkeletonTypes();
  RegisterRuntime(L);
  RegisterComponents(L);
  RegisterGameUtil(L);
}

}  // namespace Tessary
