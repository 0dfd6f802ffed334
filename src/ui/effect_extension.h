#pragma once

#include <string>

#include "runtime/core/camera.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector3.h"
#include "ui/blur_effect.h"
#include "ui/circle_wipe.h"
#include "ui/circle_wipe_circle.h"
#include "ui/dissolve_wipe.h"
#include "ui/distort_effect.h"
#include "ui/dream_effect.h"
#include "ui/gray_effect.h"
#include "ui/line_effect.h"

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
  // Scene camera: its distortion, added if missing.
  static void AddDistortEffect();
  // Scene camera: one more blur pulse on every call.
  static void AddBlurEffect();
  // Scene camera: a new dream effect, or the running one's twist started again.
  static void BeginDreamEffect();
  // Scene camera: its dream effect plays back and then removes itself.
  static void EndDreamEffect();
  // go's redraw after the screen effects, added if missing.
  static void AddRenderAfterPostEffect(const rt::Ref<rt::SceneObject>& go);
  // Main camera: a new wipe at the rate 1 / duration (1 when duration is not above 0).
  static void AddCircleWipe(float duration);
  // As AddCircleWipe, focused on the position's point on the screen.
  static void AddCircleWipeWithPosition(float duration, const rt::Vector3& position);
  // Main camera: a new two-point wipe at the same rate, closing on posLhs's screen point and
  // opening on posRhs's, in the HTML colour (opaque black when the text does not parse).
  static void AddCircleWipeCircleWithPosition(float duration, const rt::Vector3& posLhs,
                                              const rt::Vector3& posRhs,
                                              const std::string& htmlStringRGBA);

  // None without a main camera or a texture; else a new dissolve into tex on the main camera.
  static rt::Ref<XEffect::tools::DissolveWipe> AddDissolveWipe(const rt::Ref<rt::Texture>& tex);
  static void RemoveDissolveWipe();
  // Main camera: a new line highlight started at startPos; none without a main camera.
  static rt::Ref<XEffect::tools::LineEffect> AddLineEffect(const rt::Vector3& startPos,
                                                           float width, float height);

  EffectExtension() = delete;

 private:
  static rt::Ref<XEffect::tools::CircleWipe> NewCircleWipe(float duration);
};

}  // namespace Tessary
