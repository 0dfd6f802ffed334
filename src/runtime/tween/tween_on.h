#pragma once

#include <cmath>
#include <memory>

#include "runtime/tween/tweens.h"

namespace rt::tween_detail {

// A tweener of a value object holds, read and written through get and set on the live object,
// targeting the object (so it stops silently once the object is destroyed).
template <class T, class O, class Get, class Set>
std::shared_ptr<Tweener<T>> TweenOn(const Ref<O>& object, const T& end, float duration, Get get,
                                    Set set) {
  Ref<O> weak = object.Weak();
  auto tween = Tweens::To<T>(
      [weak, get]() -> T { return weak ? get(*weak.get()) : T{}; },
      [weak, set](const T& value) {
        if (O* live = weak.get()) set(*live, value);
      },
      end, duration);
  tween->SetTarget(object);
  return tween;
}

// The height over the straight line at progress (0..1) of numJumps even hops of height power.
inline float JumpHeight(float progress, float power, int numJumps) {
  if (progress >= 1.0f) return 0.0f;
  float hop = progress * static_cast<float>(numJumps);
  hop -= std::floor(hop);
  return power * 4.0f * hop * (1.0f - hop);
}

}  // namespace rt::tween_detail
