#pragma once

#include <utility>
#include <vector>

namespace rt {

// One key of a curve: its value at a time, and the slopes on its left (in) and right (out).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A value over time through keys ordered by time: cubic Hermite between two keys (the first's
// out tangent, the second's in tangent), the end keys' values before the first and after the
// last, 0 without keys.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // The keys, ordered by time (a stable sort keeps keys of equal time in the given order).
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }

  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace rt
