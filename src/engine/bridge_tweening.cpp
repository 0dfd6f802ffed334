/*
 * Starts transform tweens for the scripts: a straight move that is handed back, and a curved one
 * that is started here and not returned.
 */
#include "engine/bridge_tweening.h"

#include <cmath>

#include "runtime/tween/path_tween.h"
#include "runtime/tween/transform_tweens.h"

namespace Bridge {

std::shared_ptr<rt::Tween> Tweening::DoMove(const rt::Ref<rt::Transform>& trans,
                                            const rt::Vector3& endValue, float duration,
                                            ACTION cb) {
  // No tween is made for a missing transform, so the callback never runs and the caller gets null.
  if (!trans) return nullptr;
  auto tween = rt::TransformTweens::Move(trans, endValue, duration);
  if (cb) tween->OnComplete(std::move(cb));
  return tween;
}

void Tweening::DoSpellMove(const rt::Ref<rt::Transform>& trans, const rt::Vector3& endVal,
                           float duration, ACTION callback) {
  if (!trans) return;
  const rt::Vector3 start = trans->position();
  rt::Vector3 middle = (start + endVal) * 0.5f;
  // Lifts the midpoint by a fifth of the height difference: from y 0 to y 10 it rises from 5 to 7.
  // Between equal heights there is no lift.
  middle.y += std::fabs(endVal.y - start.y) * 0.2f;
  auto path = rt::PathTween::Start(trans, {middle, endVal}, duration, rt::PathType::CatmullRom, 10);
  path->SetEase(rt::Ease::OutQuart);
  if (callback) path->OnComplete(std::move(callback));
  path->Play();
}

}  // namespace Bridge
