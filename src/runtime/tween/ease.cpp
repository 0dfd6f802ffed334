/*
 * Turns a linear progress t into an eased one with stateless functions: EaseValue picks the curve
 * and evaluates its formula. Except for sine, the in-out curves are built by InOut from an
 * in-curve, and the bounce curves all derive from OutBounce, so changing one of these helpers
 * changes several curves. Here t is not clamped.
 */
#include "runtime/tween/ease.h"

#include <cmath>
#include <numbers>

namespace rt {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kTwoPi = std::numbers::pi_v<float> * 2.0f;
// The overshoot of the back curves and the period of the elastic ones.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each shifted to its own low point and lifted so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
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

float InElastic(float t, float period) {
  // The ends are returned exactly, because the formula leaves about -0.0005 at t = 0 with a period
  // of 0.3.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float shift = period / 4.0f;
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / period));
}

float OutElastic(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float shift = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}

// Runs an in-curve over the first half and its mirror over the second.
template <class In>
float InOut(float t, In in) {
  // The halves meet only if in(1) is 1. With x * x, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
    case Ease::Unset:
    case Ease::OutQuad: return OutQuadValue(t);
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
    // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
    // Needs t within -1..1, as the root of a negative number is NaN.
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
        // InOut halves the curve's height, so the overshoot is raised here, to about 2.59.
        constexpr float s = kBackOvershoot * 1.525f;
        return x * x * ((s + 1.0f) * x - s);
      });
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  return t;
}

bool IsEase(int value) {
  // Relies on the enumerators being contiguous, with Unset first and InOutBounce last.
  return value >= static_cast<int>(Ease::Unset) && value <= static_cast<int>(Ease::InOutBounce);
}

}  // namespace rt
