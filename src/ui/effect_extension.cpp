/*
 * Finds a camera, puts an effect component on its object and sets it up through the effect's own
 * methods. Gray, wipes, dissolve and line go on the main camera; blur, distortion and dream go on
 * the scene camera. Gray and distortion reuse a component that is already there and dream restarts
 * its twist, while the other effects get a new component on every call. Without a camera a call
 * does nothing or returns none.
 */
#include "ui/effect_extension.h"

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/color_utility.h"
#include "ui/render_after_post_effect.h"

namespace Tessary {
namespace {

// The wipe rate for a duration: 1 when 1 / duration is not above 0; a duration of 0 gives an
// unbounded rate, so the wipe is over after its first frame.
float RateOf(float duration) {
  // A duration of 2 gives the rate 0.5; -4 gives -0.25, which is replaced by 1. NaN fails the
  // comparison and gives 1 as well.
  const float rate = 1.0f / duration;
  return rate > 0.0f ? rate : 1.0f;
}


}  // namespace

rt::Ref<rt::Camera> EffectExtension::GetSceneCamera() {
  // Disabled cameras of that name are passed over. The main camera that stands in may itself be
  // none, so callers test the result.
  for (const auto& camera : rt::Object::FindObjectsOfType<rt::Camera>()) {
    if (camera->enabled() && camera->gameObject()->name() == SceneCameraName) return camera;
  }
  return rt::Camera::main();
}

void EffectExtension::AddGrayEffect() {
  if (auto camera = rt::Camera::main()) {
    camera->gameObject()->GetOrAddComponent<XEffect::tools::GrayEffect>();
  }
}

void EffectExtension::AddBlurEffect() {
  if (auto camera = GetSceneCamera()) {
    camera->gameObject()->AddComponent<XEffect::tools::BlurEffect>();
  }
}

void EffectExtension::AddDistortEffect() {
  if (auto camera = GetSceneCamera()) {
    camera->gameObject()->GetOrAddComponent<XEffect::tools::DistortEffect>();
  }
}

void EffectExtension::BeginDreamEffect() {
  auto camera = GetSceneCamera();
  if (!camera) return;
  if (auto dream = camera->gameObject()->GetComponent<XEffect::tools::DreamEffect>()) {
    // Only the twist goes back to 0; the blur's progress and the rate of the running effect stay
    // as they are.
    dream->ResetTwist();
  } else {
    camera->gameObject()->AddComponent<XEffect::tools::DreamEffect>();
  }
}

void EffectExtension::EndDreamEffect() {
  auto camera = GetSceneCamera();
  if (!camera) return;
  if (auto dream = camera->gameObject()->GetComponent<XEffect::tools::DreamEffect>()) {
    // Rewind flips the sign of the rate, so a second call before the effect is gone plays it
    // forwards again.
    dream->Rewind();
  }
}

void EffectExtension::AddRenderAfterPostEffect(const rt::Ref<rt::SceneObject>& go) {
  if (go) go->GetOrAddComponent<Quillory::RenderAfterPostEffect>();
}

// Shared start of both single-point wipes; the focus is left to the caller.
rt::Ref<XEffect::tools::CircleWipe> EffectExtension::NewCircleWipe(float duration) {
  auto camera = rt::Camera::main();
  if (!camera) return {};
  auto wipe = camera->gameObject()->AddComponent<XEffect::tools::CircleWipe>();
  wipe->SetTimeScale(RateOf(duration));
  return wipe;
}

void EffectExtension::AddCircleWipe(float duration) {
  if (auto wipe = NewCircleWipe(duration)) wipe->SetFocus(rt::Vector2(0.5f, 0.5f));
}

void EffectExtension::AddCircleWipeWithPosition(float duration, const rt::Vector3& position) {
  // The main camera is dereferenced without a test here, because NewCircleWipe returns a wipe only
  // after it has found that camera.
  if (auto wipe = NewCircleWipe(duration)) wipe->SetFocus(XEffect::tools::PostEffectsBase::ScreenFraction(*rt::Camera::main(), position));
}

void EffectExtension::AddCircleWipeCircleWithPosition(float duration, const rt::Vector3& posLhs,
                                                      const rt::Vector3& posRhs,
                                                      const std::string& htmlStringRGBA) {
  using XEffect::tools::PostEffectsBase;
  auto camera = rt::Camera::main();
  if (!camera) return;
  auto wipe = camera->gameObject()->AddComponent<XEffect::tools::CircleWipeCircle>();
  wipe->SetTimeScale(RateOf(duration));
  wipe->SetFocus(PostEffectsBase::ScreenFraction(*camera, posLhs),
                 PostEffectsBase::ScreenFraction(*camera, posRhs));
  rt::Color color;
  rt::ColorUtility::TryParseHtmlString(htmlStringRGBA, color);
  wipe->SetColor(color);
}

rt::Ref<XEffect::tools::DissolveWipe> EffectExtension::AddDissolveWipe(
    const rt::Ref<rt::Texture>& tex) {
  auto camera = rt::Camera::main();
  if (!camera || !tex) return {};
  auto wipe = camera->gameObject()->AddComponent<XEffect::tools::DissolveWipe>();
  wipe->SetTarget(tex);
  return wipe;
}

void EffectExtension::RemoveDissolveWipe() {
  auto camera = rt::Camera::main();
  if (!camera) return;
  // Ends the wipe without the dissolve back that Revert plays. One call takes off one component,
  // even if AddDissolveWipe has added several.
  if (auto wipe = camera->gameObject()->GetComponent<XEffect::tools::DissolveWipe>()) {
    rt::Object::Destroy(rt::Ref<rt::Object>(wipe));
  }
}

rt::Ref<XEffect::tools::LineEffect> EffectExtension::AddLineEffect(const rt::Vector3& startPos,
                                                                   float width, float height) {
  auto camera = rt::Camera::main();
  if (!camera) return {};
  auto line = camera->gameObject()->AddComponent<XEffect::tools::LineEffect>();
  line->StartEffect(startPos, width, height);
  return line;
}

}  // namespace Tessary
