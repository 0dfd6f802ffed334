#pragma once

#include <cmath>
#include <numbers>

namespace rt {

// The ease curves, numbered as the scripts pass them (1 linear, 2-4 sine, ..., 18 OutExpo, ...).
// Unset stands for the default ease.
enum class Ease {
  Unset = 0,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The ease a tween takes when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// How a looping tween starts its next pass: from the start again, back and forth, or from where
// the previous pass ended (each pass adds the whole change once more).
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// True for the integers that name a curve (0 to 31).
bool IsEase(int value);

namespace ease_detail {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kTwoPi = std::numbers::pi_v<float> * 2.0f;
// The overshoot of the back curves and the period of the elastic ones.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

inline float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

inline float InElastic(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float shift = period / 4.0f;
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / period));
}

inline float OutElastic(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float shift = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}

// Runs an in-curve over the first half and its mirror over the second.
template <class In>
inline float InOut(float t, In in) {
  return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

}  // namespace ease_detail

// The eased progress at t (0..1) of the curve; Unset is the default ease. Each curve is 0 at
// t = 0 and 1 at t = 1; elastic and back curves overshoot in between. Inlined where it is
// called: every tween computes it every frame.
[[gnu::always_inline]] inline float EaseValue(Ease ease, float t) {
  using namespace ease_detail;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return InOut(t, [](float x) { return x * x * x * x * x; });
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InElastic: return InElastic(t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      return InOut(t, [](float x) { return InElastic(x, kElasticPeriod * 1.5f); });
    case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) {
        constexpr float s = kBackOvershoot * 1.525f;
        return x * x * ((s + 1.0f) * x - s);
      });
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  return t;
}


}  // namespace rt
