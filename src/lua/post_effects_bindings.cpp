/*
 * Exposes the screen effect components and the static functions of EffectExtension to Lua.
 * OpenPostEffectsBindings first registers the components, starting with PostEffectsBase, from
 * which the other effect classes derive in the binding, and then the functions that scripts call
 * without an instance.
 */
#include <utility>

#include "lua/bindings.h"
#include "lua/callback_field.h"
#include "runtime/lua/class_binder.h"
#include "ui/effect_extension.h"

namespace Tessary {
namespace {

using rt::lua::Class;

// Most effects are bound by name and base alone, so scripts can hold them and use what the base
// offers. PostEffectsBase is registered ahead of the classes that name it as their base.
void RegisterEffects(lua_State* L) {
  using namespace XEffect::tools;
  Class<PostEffectsBase>("XEffect.tools.PostEffectsBase").Base<rt::Behaviour>().Register(L);
  Class<CircleWipe>("XEffect.tools.CircleWipe").Base<PostEffectsBase>().Register(L);
  Class<CircleWipeCircle>("XEffect.tools.CircleWipeCircle").Base<PostEffectsBase>().Register(L);
  Class<DissolveWipe>("XEffect.tools.DissolveWipe").Base<PostEffectsBase>().Register(L);
  Class<DistortEffect>("XEffect.tools.DistortEffect").Base<PostEffectsBase>().Register(L);
  Class<DreamEffect>("XEffect.tools.DreamEffect").Base<PostEffectsBase>().Register(L);
  Class<GrayEffect>("XEffect.tools.GrayEffect").Base<PostEffectsBase>().Register(L);
  // Kept in a variable because AddCallbackField below needs the binder before Register completes
  // it. Scripts reach the fields by exactly these strings, so a renamed string breaks the scripts
  // that use it.
  auto line = Class<LineEffect>("XEffect.tools.LineEffect");
  line.Base<PostEffectsBase>()
      .Method("SetCurrentPosition", &LineEffect::SetCurrentPosition)
      .Method("StartEffect", &LineEffect::StartEffect)
      .Method("StopEffect", &LineEffect::StopEffect)
      .Field("totalFactor", &LineEffect::totalFactor)
      .Field("radius", &LineEffect::radius)
      .Field("curPostion", &LineEffect::curPostion);
  AddCallbackField(line, "finishedCallback", &LineEffect::finishedCallback);
  line.Register(L);
  Class<BlurEffect>("XEffect.tools.BlurEffect").Base<PostEffectsBase>().Register(L);
}

// Binds static functions only, with no constructor, so scripts call them on the class itself.
void RegisterFacade(lua_State* L) {
  using E = EffectExtension;
  Class<E>("Tessary.EffectExtension")
      .Static("GetSceneCamera", &E::GetSceneCamera)
      .Static("AddGrayEffect", &E::AddGrayEffect)
      .Static("AddScreenTwistEffect", &E::AddScreenTwistEffect)
      .Static("AddDistortEffect", &E::AddDistortEffect)
      .Static("AddBlurEffect", &E::AddBlurEffect)
      .Static("BeginDreamEffect", &E::BeginDreamEffect)
      .Static("EndDreamEffect", &E::EndDreamEffect)
      .Static("AddRenderAfterPostEffect", &E::AddRenderAfterPostEffect)
      .Static("AddCircleWipe", &E::AddCircleWipe)
      .Static("AddCircleWipeWithPosition", &E::AddCircleWipeWithPosition)
      .Static("AddCircleWipeCircleWithPosition", &E::AddCircleWipeCircleWithPosition)
      .Static("AddDissolveWipe", &E::AddDissolveWipe)
      .Static("RemoveDissolveWipe", &E::RemoveDissolveWipe)
      .Static("AddLineEffect", &E::AddLineEffect)
      .Register(L);
}

}  // namespace

void OpenPostEffectsBindings(lua_State* L) {
  RegisterEffects(L);
  RegisterFacade(L);
}

}  // namespace Tessary
