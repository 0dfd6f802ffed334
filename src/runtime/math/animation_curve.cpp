/*
 * Sorts keys by time on entry, so Evaluate can clamp at the ends and binary search between them.
 */
#include "runtime/math/animation_curve.h"

#include <algorithm>
#include <iterator>

namespace rt {

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly later than time. The end checks above guarantee a key on both sides, and
  // span is above zero even with duplicate times.
  const auto next = std::upper_bound(
      keys_.begin(), keys_.end(), time,
      [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *std::prev(next);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, so span scales them to the 0..1 parameter s.
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace rt
