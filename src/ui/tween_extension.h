#pragma once

#include "runtime/core/actions.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/math/vector3.h"
#include "runtime/ui/ui_components.h"

namespace Tessary {

// The framework's ready-made motions with fixed timings: the pressed and released look of a
// button-like image, a slide in and out, a slow straight path move and a camera shake. Main
// thread only.
class TweenExtension {
 public:
  // Pressed look: colour (126, 126, 126) and oScale x 0.8 in 0.35 s; released look: white and
  // oScale in 0.25 s. The colour eases InSine, the scale takes the default ease; running tweens
  // are not killed first. With instant both are set at once.
  static void ScreenPlayGrey(const rt::Ref<rt::Image>& target, const rt::Vector3& oScale,
                             bool instant);
  static void ScreenPlayNormal(const rt::Ref<rt::Image>& target, const rt::Vector3& oScale,
                               bool instant);
  // The same on the image of target (on target, else its first active descendant with one);
  // the scale changes on target itself. No image logs an error and changes nothing.
  static void ScreenPlayGreySceneObject(const rt::Ref<rt::SceneObject>& target,
                                        const rt::Vector3& oScale, bool instant);
  static void ScreenPlayNormalSceneObject(const rt::Ref<rt::SceneObject>& target,
                                          const rt::Vector3& oScale, bool instant);
  // The same on the UI skeleton graphic of target, found the same way.
  static void ScreenPlayGreySkeleton(const rt::Ref<rt::SceneObject>& target,
                                     const rt::Vector3& oScale, bool instant);
  static void ScreenPlayNormalSkeleton(const rt::Ref<rt::SceneObject>& target,
                                       const rt::Vector3& oScale, bool instant);
  // Slides target 300 units right in 1 s, holds 3 s, slides back in 1 s; the moves add to
  // other moves of the same object.
  static void FadeIn(const rt::Ref<rt::SceneObject>& target);
  // Kills the transform's tweens, then moves it in a straight 15-second path to end, facing
  // along the path; complete_callback (when given) joins the completion handlers.
  static void DoMove(const rt::Ref<rt::Transform>& trans, const rt::Vector3& end,
                     ACTION complete_callback);
  // Shakes the position of the main camera, or of the camera on its direct child "SceneCamera"
  // when there is one, eased OutExpo; complete_callback (when given) runs at the end, or at
  // once without a main camera.
  static void DoShakeCamera(float duration, float strength, int vibrato, float randomness,
                            bool fadeOut, ACTION complete_callback);

  TweenExtension() = delete;
};

}  // namespace Tessary
