#include <utility>

#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "ui/effect_extension.h"

namespace Tessary {
namespace {

using rt::lua::Class;

void RegisterEffects(lua_State* L) {
  using namespace XEffect::tools;
  Class<PostEffectsBase>("XEffect.tools.PostEffectsBase").Base<rt::Behaviour>().Register(L);
  Class<CircleWipe>("XEffect.tools.CircleWipe")
      .Base<PostEffectsBase>()
      .Register(L);
  Class<CircleWipeCircle>("XEffect.tools.CircleWipeCircle")
      .Base<PostEffectsBase>()
      .Register(L);
  Class<DissolveWipe>("XEffect.tools.DissolveWipe")
      .Base<PostEffectsBase>()
      .Method("Revert", &DissolveWipe::Revert)
      .Method("IsInAnimation", &DissolveWipe::IsInAnimation)
      .Register(L);
  Class<GrayEffect>("XEffect.tools.GrayEffect").Base<PostEffectsBase>().Register(L);
  Class<BlurEffect>("XEffect.tools.BlurEffect").Base<PostEffectsBase>().Register(L);
}

void RegisterFacade(lua_State* L) {
  using E = EffectExtension;
  Class<E>("Tessary.EffectExtension")
      .Static("GetSceneCamera", &E::GetSceneCamera)
      .Static("AddGrayEffect", &E::AddGrayEffect)
      .Static("AddScreenTwistEffect", &E::AddScreenTwistEffect)
      .Static("AddBlurEffect", &E::AddBlurEffect)
      .Static("AddCircleWipe", &E::AddCircleWipe)
      .Static("AddCircleWipeWithPosition", &E::AddCircleWipeWithPosition)
      .Static("AddDissolveWipe", &E::AddDissolveWipe)
      .Static("RemoveDissolveWipe", &E::RemoveDissolveWipe)
      .Register(L);
}

}  // namespace

void OpenPostEffectsBindings(lua_State* L) {
  RegisterEffects(L);
  RegisterFacade(L);
}

}  // namespace Tessary
