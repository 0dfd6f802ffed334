#pragma once

#include <functional>
#include <memory>

#include "runtime/math/color.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/tween/tween.h"

namespace rt {

namespace tween_values {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion::SlerpUnclamped(a, b, t);
}
inline float Distance(float a, float b) { return b > a ? b - a : a - b; }
inline float Distance(const Vector2& a, const Vector2& b) { return Vector2::Distance(a, b); }
inline float Distance(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b); }
inline float Distance(const Color& a, const Color& b) {
  return Vector3::Distance({a.r, a.g, a.b}, {b.r, b.g, b.b});
}
inline float Distance(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
// The start of an incremental pass: the first start moved on by the whole change pass times.
template <class T>
T Advance(const T& start, const T& end, int pass) {
  return start + (end - start) * static_cast<float>(pass);
}
inline Color Advance(const Color& start, const Color& end, int pass) {
  const float n = static_cast<float>(pass);
  return {start.r + (end.r - start.r) * n, start.g + (end.g - start.g) * n,
          start.b + (end.b - start.b) * n, start.a + (end.a - start.a) * n};
}
inline Quaternion Advance(const Quaternion& start, const Quaternion&, int) { return start; }
inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(const Vector2& a, const Vector2& b) { return a + b; }
inline Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
}  // namespace tween_values

// Moves one value of type T (float, Vector2, Vector3, Color, Quaternion) from what the getter
// reads when the tween starts (after its delay) to the end value, writing it through the setter.
template <class T>
class Tweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Tweener(Getter getter, Setter setter, const T& endValue, float duration)
      : Tween(duration), setter_(std::move(setter)), end_(endValue), getter_(std::move(getter)) {}

  // The end value counts from the start value (end = start + endValue).
  Tweener& SetRelative(bool relative = true) {
    relative_ = relative;
    return *this;
  }
  // Starts from this value instead of reading the getter.
  Tweener& From(const T& startValue) {
    start_ = startValue;
    has_from_ = true;
    return *this;
  }

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (!has_from_) start_ = getter_();
    if (relative_) end_ = tween_values::Add(start_, end_);
    if (speedBased()) {
      const float speed = Duration();
      SetDuration(speed > 0.0f ? Distance() / speed : 0.0f);
    }
  }

  void Apply(float easedProgress, float, int pass) override {
    if (loopType() == LoopType::Incremental && pass > 0) {
      const T from = tween_values::Advance(start_, end_, pass);
      const T to = tween_values::Advance(start_, end_, pass + 1);
      setter_(tween_values::Lerp(from, to, easedProgress));
      return;
    }
    setter_(tween_values::Lerp(start_, end_, easedProgress));
  }

  float Distance() const override { return tween_values::Distance(start_, end_); }

 private:
  Setter setter_;
  T start_{};
  T end_;
  bool relative_ = false;
  bool has_from_ = false;
  Getter getter_;
};

}  // namespace rt
