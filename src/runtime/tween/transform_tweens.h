#pragma once

#include <memory>

#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"

namespace rt {

// Which axes a look-at rotation may turn about: None turns freely; X, Y or Z keeps the
// rotation about that axis only.
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8, W = 16 };

// Ready-made tweens of a transform. Each targets the transform (Tweens::Kill(transform) finds
// it) and stops silently once the transform is destroyed. Durations are seconds.
class TransformTweens {
 public:
  static std::shared_ptr<Tweener<Vector3>> Move(const Ref<Transform>& transform,
                                                const Vector3& endValue, float duration);
  // One world axis (0 x, 1 y, 2 z), the others left as they are at each step.
  static std::shared_ptr<Tweener<float>> MoveAxis(const Ref<Transform>& transform, int axis,
                                                  float endValue, float duration);
  static std::shared_ptr<Tweener<Vector3>> LocalMove(const Ref<Transform>& transform,
                                                     const Vector3& endValue, float duration);
  static std::shared_ptr<Tweener<float>> LocalMoveAxis(const Ref<Transform>& transform, int axis,
                                                       float endValue, float duration);
  static std::shared_ptr<Tweener<Vector3>> Scale(const Ref<Transform>& transform,
                                                 const Vector3& endValue, float duration);
  // World and local rotation to the rotation of the Euler angles, the shortest way.
  static std::shared_ptr<Tweener<Quaternion>> Rotate(const Ref<Transform>& transform,
                                                     const Vector3& endValue, float duration);
  static std::shared_ptr<Tweener<Quaternion>> LocalRotate(const Ref<Transform>& transform,
                                                          const Vector3& endValue,
                                                          float duration);
  // The local z angle as a plain number: from 350 to 10 the transform turns back through 180.
  // The local x and y angles stay as read when the tween is made.
  static std::shared_ptr<Tweener<float>> LocalRotateZ(const Ref<Transform>& transform,
                                                      float endValue, float duration);
  // Rotation until the transform's forward looks at the world point, limited to the axis.
  static std::shared_ptr<Tweener<Quaternion>> LookAt(const Ref<Transform>& transform,
                                                     const Vector3& towards, float duration,
                                                     AxisConstraint axis = AxisConstraint::None,
                                                     const Vector3& up = Vector3::up());
  // A world-position move to endValue in numJumps hops of height jumpPower.
  static std::shared_ptr<Tween> Jump(const Ref<Transform>& transform, const Vector3& endValue,
                                     float jumpPower, int numJumps, float duration);
  // Adds byValue to the world position over the duration, on top of other moves running on
  // the same transform.
  static std::shared_ptr<Tween> BlendableMoveBy(const Ref<Transform>& transform,
                                                const Vector3& byValue, float duration);
  // Shakes the world position around where it is at start: vibrato shakes of up to strength
  // units, each turned up to randomness degrees from the opposite of the last one; with
  // fadeOut they shrink to nothing. The transform ends where it started.
  static std::shared_ptr<Tween> ShakePosition(const Ref<Transform>& transform, float duration,
                                              float strength, int vibrato, float randomness,
                                              bool fadeOut);
};

}  // namespace rt
