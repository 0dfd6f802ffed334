#pragma once

#include "runtime/core/camera.h"
#include "runtime/math/vector3.h"
#include "ui/blur_effect.h"
#include "ui/circle_wipe.h"
#include "ui/circle_wipe_circle.h"
#include "ui/dissolve_wipe.h"
#include "ui/gray_effect.h"

namespace Tessary {

// What the scripts call to put screen effects on the right camera.
class EffectExtension {
 public:
  static constexpr const char* SceneCameraName = "SceneCamera";

  // The first enabled camera named "SceneCamera", else the main camera.
  static rt::Ref<rt::Camera> GetSceneCamera();
  // Main camera: its gray effect, added if missing.
  static void AddGrayEffect();
  static void AddScreenTwistEffect() {}
  // Scene camera: one more blur pulse on every call.
  static void AddBlurEffect();
  // Main camera: a new wipe at the rate 1 / duration (1 when duration is not above 0).
  static void AddCircleWipe(float duration);
  // As AddCircleWipe, focused on the position's point on the screen.
  static void AddCircleWipeWithPosition(float duration, const rt::Vector3& position);

  // None without a main camera or a texture; else a new dissolve into tex on the main camera.
  static rt::Ref<XEffect::tools::DissolveWipe> AddDissolveWipe(const rt::Ref<rt::Texture>& tex);
  static void RemoveDissolveWipe();

  EffectExtension() = delete;

 private:
  static rt::Ref<XEffect::tools::CircleWipe> NewCircleWipe(float duration);
};

}  // namespace Tessary
