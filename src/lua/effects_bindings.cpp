#include <string>
#include <utility>

#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "ui/animation_event_handler.h"
#include "ui/bone_follower.h"
#include "ui/cartoon_ctrl.h"
#include "ui/fbx_transparency.h"
#include "ui/particle_move.h"
#include "ui/skeleton_animation_ctrl.h"
#include "ui/skeleton_graphic_ctrl.h"

namespace Tessary {
namespace {

using rt::lua::Class;

void RegisterSkeletonCtrls(lua_State* L) {
  using Quillory::SkeletonAnimationCtrl;
  using Quillory::SkeletonGraphicCtrl;
  using S = SkeletonAnimationCtrl;
  Class<S>("Quillory.SkeletonAnimationCtrl")
      .Base<rt::Behaviour>()
      .Method("Play", [](S& c, const std::string& name, bool loop,
                         ACTION finished) { c.Play(name, loop, std::move(finished)); })
      .Method("SetTimeScale", &S::SetTimeScale)
      .Method("SetAnimation",
              [](S& c, const std::string& name, float time, ACTION finished) {
                c.SetAnimation(name, time, std::move(finished));
              })
      .Method("SetFinishCallback", &S::SetFinishCallback)
      .Method("SetMaterialFloat",
              [](S& c, const std::string& name, float value) { c.SetMaterialFloat(name, value); })
      .Method("GetMaterialFloat",
              [](S& c, const std::string& name) { return c.GetMaterialFloat(name); })
      .Method("SetMaterialColor",
              [](S& c, const std::string& name, const rt::Color& color, int frameCount) {
                c.SetMaterialColor(name, color, frameCount);
              })
      .Method("SetSortingLayer", [](S& c, std::string name) { c.SetSortingLayer(std::move(name)); })
      .Method("SetSortingOrder", &S::SetSortingOrder)
      .Register(L);
  Class<SkeletonGraphicCtrl>("Quillory.SkeletonGraphicCtrl")
      .Base<rt::Behaviour>()
      .Method("SetAnimation", [](SkeletonGraphicCtrl& c, const std::string& name,
                                 ACTION finished) { c.SetAnimation(name, std::move(finished)); })
      .Method("SetTimeScale", &SkeletonGraphicCtrl::SetTimeScale)
      .Register(L);
  Class<Quillory::CartoonCtrl>("Quillory.CartoonCtrl")
      .Base<rt::Behaviour>()
      .Method("Play", &Quillory::CartoonCtrl::Play)
      .Register(L);
}

void RegisterCompanions(lua_State* L) {
  using Quillory::AnimationEventHandler;
  using Quillory::BoneFollower;
  using H = AnimationEventHandler;
  Class<H>("Quillory.AnimationEventHandler")
      .Base<rt::Behaviour>()
      .Method("OnAnimationComplete", &H::OnAnimationComplete)
      .Method("OnAnimationStart", &H::OnAnimationStart)
      .Method("SetCompleteCallback", &H::SetCompleteCallback)
      .Method("SetStartCallback", &H::SetStartCallback)
      .Register(L);
  Class<BoneFollower>("BoneFollower")
      .Base<rt::Behaviour>()
      .Field("target", &BoneFollower::target)
      .Field("bone", &BoneFollower::bone)
      .Field("distance", &BoneFollower::distance)
      .Field("offset", &BoneFollower::offset)
      .Register(L);
}

void RegisterSceneEffects(lua_State* L) {
  using Quillory::FbxTransparency;
  Class<FbxTransparency>("FbxTransparency")
      .Base<rt::Behaviour>()
      .Method("FadeIn", &FbxTransparency::FadeIn)
      .Method("FadeOut", &FbxTransparency::FadeOut)
      .Method("Reset", &FbxTransparency::Reset)
      .Register(L);
  Class<ParticleMove>("ParticleMove")
      .Base<rt::Behaviour>()
      .Field("boarder", &ParticleMove::boarder)
      .Field("cam", &ParticleMove::cam)
      .Field("viewRect", &ParticleMove::viewRect)
      .Register(L);
}

}  // namespace

void OpenEffectsBindings(lua_State* L) {
  RegisterSkeletonCtrls(L);
  RegisterCompanions(L);
  RegisterSceneEffects(L);
}

}  // namespace Tessary
