/*
 * Builds tweens that move, scale, turn, hop or shake a Transform. The plain ones give TweenOn a
 * getter and a setter, while Jump and ShakePosition use Progress to compute a position from a 0..1
 * value and a stored start. BlendableMoveBy adds only the change since its last step, so it
 * combines with other movement. LocalRotateZ and LookAt read the transform when the tween is
 * built, which matters if it is delayed or placed in a sequence.
 */
#include "runtime/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "runtime/tween/tween_on.h"

namespace rt {
namespace {

using tween_detail::JumpHeight;
using tween_detail::TweenOn;

// Works on its own copy of v. An axis outside 0..2 is clamped, so the index stays inside the
// vector.
Vector3 WithAxis(Vector3 v, int axis, float value) {
  v[std::clamp(axis, 0, 2)] = value;
  return v;
}

// Flattens the direction across the constrained axis, builds the look rotation, then takes one
// Euler angle from it and the other two from the current rotation. W behaves like None here.
Quaternion LookRotationConstrained(const Transform& transform, const Vector3& towards,
                                   AxisConstraint axis, const Vector3& up) {
  Vector3 direction = towards - transform.position();
  // With axis Y, a target offset of (3, 5, 4) becomes (3, 0, 4), so its height has no influence on
  // the turn.
  if (axis == AxisConstraint::X) direction.x = 0.0f;
  if (axis == AxisConstraint::Y) direction.y = 0.0f;
  if (axis == AxisConstraint::Z) direction.z = 0.0f;
  // Nothing is left to face when the target is at the transform or lies straight along the
  // constrained axis, so the current rotation is kept.
  if (direction.sqrMagnitude() < 1e-12f) return transform.rotation();
  Quaternion look = Quaternion::LookRotation(direction, up);
  if (axis == AxisConstraint::None || axis == AxisConstraint::W) return look;
  // Keep only the turn about the constrained axis.
  const Vector3 current = transform.eulerAngles();
  const Vector3 wanted = look.eulerAngles();
  Vector3 kept = current;
  if (axis == AxisConstraint::X) kept.x = wanted.x;
  if (axis == AxisConstraint::Y) kept.y = wanted.y;
  if (axis == AxisConstraint::Z) kept.z = wanted.z;
  return Quaternion::Euler(kept);
}

// A 0..1 tween whose steps write through apply; start is read when the tween starts.
template <class Start, class ApplyFn>
std::shared_ptr<Tween> Progress(const Ref<Transform>& transform, float duration, Start start,
                                ApplyFn apply) {
  Ref<Transform> weak = transform.Weak();
  // The state takes whatever type start returns. It is shared because one lambda fills it and the
  // other reads it on each step.
  auto state = std::make_shared<decltype(start(std::declval<Transform&>()))>();
  auto tween = Tweens::To<float>(
      [weak, state, start]() {
        if (Transform* t = weak.get()) *state = start(*t);
        return 0.0f;
      },
      [weak, state, apply](const float& t) {
        // The progress is passed on unclamped, so apply must cope with values outside 0..1 from an
        // overshooting ease.
        if (Transform* transform_now = weak.get()) apply(*transform_now, *state, t);
      },
      1.0f, duration);
  tween->SetTarget(transform);
  return tween;
}

}  // namespace

std::shared_ptr<Tweener<Vector3>> TransformTweens::Move(const Ref<Transform>& transform,
                                                        const Vector3& endValue, float duration) {
  return TweenOn<Vector3>(
      transform, endValue, duration, [](Transform& t) { return t.position(); },
      [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

std::shared_ptr<Tweener<float>> TransformTweens::MoveAxis(const Ref<Transform>& transform,
                                                          int axis, float endValue,
                                                          float duration) {
  const int i = std::clamp(axis, 0, 2);
  // The position is read again on each step and only one axis replaced: (1, 2, 3) with axis 1 and
  // v = 5 becomes (1, 5, 3). Tweens of different axes can therefore run together.
  return TweenOn<float>(
      transform, endValue, duration, [i](Transform& t) { return t.position()[i]; },
      [i](Transform& t, const float& v) { t.SetPosition(WithAxis(t.position(), i, v)); });
}

std::shared_ptr<Tweener<Vector3>> TransformTweens::LocalMove(const Ref<Transform>& transform,
                                                             const Vector3& endValue,
                                                             float duration) {
  return TweenOn<Vector3>(
      transform, endValue, duration, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveAxis(const Ref<Transform>& transform,
                                                               int axis, float endValue,
                                                               float duration) {
  const int i = std::clamp(axis, 0, 2);
  return TweenOn<float>(
      transform, endValue, duration, [i](Transform& t) { return t.localPosition()[i]; },
      [i](Transform& t, const float& v) {
        // Same read and replace as in MoveAxis, but in the parent's space.
        t.SetLocalPosition(WithAxis(t.localPosition(), i, v));
      });
}

std::shared_ptr<Tweener<Vector3>> TransformTweens::Scale(const Ref<Transform>& transform,
                                                         const Vector3& endValue, float duration) {
  return TweenOn<Vector3>(
      transform, endValue, duration, [](Transform& t) { return t.localScale(); },
      [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

std::shared_ptr<Tweener<Quaternion>> TransformTweens::Rotate(const Ref<Transform>& transform,
                                                             const Vector3& endValue,
                                                             float duration) {
  // The angles become one orientation before the tween starts, so whole turns are lost: 370
  // degrees about an axis ends like 10.
  return TweenOn<Quaternion>(
      transform, Quaternion::Euler(endValue), duration, [](Transform& t) { return t.rotation(); },
      [](Transform& t, const Quaternion& q) { t.SetRotation(q); });
}

std::shared_ptr<Tweener<Quaternion>> TransformTweens::LocalRotate(
    const Ref<Transform>& transform, const Vector3& endValue, float duration) {
  return TweenOn<Quaternion>(
      transform, Quaternion::Euler(endValue), duration,
      [](Transform& t) { return t.localRotation(); },
      [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); });
}

std::shared_ptr<Tweener<float>> TransformTweens::LocalRotateZ(const Ref<Transform>& transform,
                                                              float endValue, float duration) {
  // Captured once, when the tween is built. X and y are written back from this copy on every step,
  // so changes made to them meanwhile are overwritten. The angle itself is tweened, so going from
  // 0 to 720 makes two full turns.
  const Vector3 start = transform ? transform->localEulerAngles() : Vector3::zero();
  return TweenOn<float>(
      transform, endValue, duration, [start](Transform&) { return start.z; },
      [start](Transform& t, const float& z) { t.SetLocalEulerAngles({start.x, start.y, z}); });
}

std::shared_ptr<Tweener<Quaternion>> TransformTweens::LookAt(const Ref<Transform>& transform,
                                                             const Vector3& towards,
                                                             float duration, AxisConstraint axis,
                                                             const Vector3& up) {
  // The end rotation is fixed here; the tween doesn't follow if the transform moves before or
  // during the turn. A null transform gets identity because there is no position to look from.
  const Quaternion end =
      transform ? LookRotationConstrained(*transform, towards, axis, up) : Quaternion::identity();
  return TweenOn<Quaternion>(
      transform, end, duration, [](Transform& t) { return t.rotation(); },
      [](Transform& t, const Quaternion& q) { t.SetRotation(q); });
}

std::shared_ptr<Tween> TransformTweens::Jump(const Ref<Transform>& transform,
                                             const Vector3& endValue, float jumpPower,
                                             int numJumps, float duration) {
  const int jumps = std::max(numJumps, 1);
  // The hop is added to the y of the straight line between start and endValue, so a jump can also
  // end higher or lower than it began.
  return Progress(
      transform, duration, [](Transform& t) { return t.position(); },
      [endValue, jumpPower, jumps](Transform& t, const Vector3& start, float progress) {
        Vector3 at = Vector3::LerpUnclamped(start, endValue, progress);
        at.y += JumpHeight(progress, jumpPower, jumps);
        t.SetPosition(at);
      });
}

std::shared_ptr<Tween> TransformTweens::BlendableMoveBy(const Ref<Transform>& transform,
                                                        const Vector3& byValue, float duration) {
  Ref<Transform> weak = transform.Weak();
  // How much of byValue has been added so far, shared by both lambdas and set back to zero when
  // the start value is read.
  auto applied = std::make_shared<Vector3>();
  auto tween = Tweens::To<Vector3>(
      [applied] {
        *applied = Vector3::zero();
        return Vector3::zero();
      },
      [weak, applied](const Vector3& value) {
        Transform* t = weak.get();
        if (!t) return;
        // Adds only the difference: with (2, 0, 0) applied and a value of (3, 0, 0), the transform
        // moves by 1. Several such tweens on one transform add up instead of overwriting each
        // other.
        t->SetPosition(t->position() + (value - *applied));
        *applied = value;
      },
      byValue, duration);
  tween->SetTarget(transform);
  return tween;
}

std::shared_ptr<Tween> TransformTweens::ShakePosition(const Ref<Transform>& transform,
                                                      float duration, float strength,
                                                      int vibrato, float randomness,
                                                      bool fadeOut) {
  const int shakes = std::max(vibrato, 1);
  // Offsets at the shake points, ending at rest; fixed per tween so a replay is the same.
  auto offsets = std::make_shared<std::vector<Vector3>>();
  // Seeded with the instance id, so the same object with the same arguments gets the same shake.
  std::mt19937 random(static_cast<unsigned>(transform ? transform->GetInstanceID() : 0));
  // Degrees of random turn per axis. The randomness must not be negative, since the distribution
  // needs its lower bound first.
  std::uniform_real_distribution<float> turn(-randomness, randomness);
  Vector3 direction = Vector3::right();
  for (int i = 0; i < shakes; ++i) {
    // With fadeOut, strength 1 and 4 shakes the sizes are 1, 0.75, 0.5 and 0.25.
    const float size = fadeOut ? strength * (1.0f - static_cast<float>(i) / shakes) : strength;
    // The minus sign throws each shake to the opposite side before the random turn. With
    // randomness 0 it swings straight along x.
    direction = Quaternion::Euler(turn(random), turn(random), turn(random)) * -direction;
    offsets->push_back(direction * size);
  }
  offsets->push_back(Vector3::zero());
  return Progress(
      transform, duration, [](Transform& t) { return t.position(); },
      [offsets](Transform& t, const Vector3& start, float progress) {
        // One leg per offset: 4 shakes make 5 legs, so progress 0.5 gives 2.5, halfway from the
        // second offset to the third.
        const float at = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(offsets->size());
        const auto index = static_cast<std::size_t>(at);
        // Progress 1 gives an index one past the end, so the transform is put back exactly on its
        // start position.
        if (index >= offsets->size()) {
          t.SetPosition(start);
          return;
        }
        // The first leg has no offset before it and leaves from rest.
        const Vector3 from = index == 0 ? Vector3::zero() : (*offsets)[index - 1];
        t.SetPosition(start + Vector3::LerpUnclamped(from, (*offsets)[index], at - index));
      });
}

}  // namespace rt
