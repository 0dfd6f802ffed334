#include "ui/effect_extension.h"

#include <algorithm>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"

namespace Tessary {
namespace {

// The wipe rate for a duration: 1 when 1 / duration is not above 0; a duration of 0 gives an
// unbounded rate, so the wipe is over after its first frame.
float RateOf(float duration) {
  const float rate = 1.0f / duration;
  return rate > 0.0f ? rate : 1.0f;
}

rt::Vector2 FocusOf(const rt::Camera& camera, const rt::Vector3& position) {
  const rt::Vector3 point = camera.WorldToScreenPoint(position);
  return rt::Vector2(point.x / static_cast<float>(std::max(1, rt::Screen::width())),
                     point.y / static_cast<float>(std::max(1, rt::Screen::height())));
}

}  // namespace

rt::Ref<rt::Camera> EffectExtension::GetSceneCamera() {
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
  if (auto wipe = NewCircleWipe(duration)) wipe->SetFocus(FocusOf(*rt::Camera::main(), position));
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
  if (auto wipe = camera->gameObject()->GetComponent<XEffect::tools::DissolveWipe>()) {
    rt::Object::Destroy(rt::Ref<rt::Object>(wipe));
  }
}

}  // namespace Tessary
