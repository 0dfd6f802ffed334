/*
 * Does the angle, smoothing and wrapping maths, and prints floats with fixed decimals. The angle
 * methods reduce a difference to the shorter way round and then work linearly, so their results
 * are not wrapped back into one turn. No state is kept here; the speed of a damped motion lives in
 * the caller's variable.
 */
#include "runtime/math/mathf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {

float Mathf::LerpAngle(float a, float b, float t) {
  // From 350 to 10 the difference -340 wraps to 20, so t = 0.5 gives 360 and not 180.
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the caller's own target is returned, not current + delta: from 350 to 10 with a
  // step of 30 gives 10, while a step of 5 gives 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Keeps omega finite for a zero or negative smoothTime.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A rational approximation of exp(-x), accurate for the small x of ordinary time steps.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;

  // Limiting the distance limits the speed. The working target moves along with it, so the real
  // one is kept in originalTo for the overshoot test.
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;

  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Never overshoot: once past the target, stop on it. (The velocity is then zero; dividing
  // the zero distance by deltaTime would make it NaN for a zero step.)
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length) {
  // floor rounds down, so -30 over 360 becomes 330. The clamp catches rounding that lands just
  // outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 is on the way back: 3 - |4 - 3| = 2.
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

std::string FormatFixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;

  // Seven significant digits: mantissa in [1000000, 9999999], value = mantissa * 10^(exp - 6).
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(value)));
  std::int64_t mantissa = 0;
  for (const char* p = buffer; *p != 'e'; ++p) {
    if (*p != '.') mantissa = mantissa * 10 + (*p - '0');
  }
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1);

  // digits: the value times 10^decimals, rounded half away from zero, as a decimal string.
  int shift = exponent - 6 + decimals;
  std::string digits;
  if (mantissa == 0) {
    digits = "0";
  } else if (shift >= 0) {
    digits = std::to_string(mantissa) + std::string(static_cast<std::size_t>(shift), '0');
  } else if (shift < -7) {
    // Here the value is under a tenth of the last decimal place, so it rounds to zero; leaving
    // early also keeps divisor small.
    digits = "0";
  } else {
    std::int64_t divisor = 1;
    for (int i = 0; i < -shift; ++i) divisor *= 10;
    // 2.675 to two decimals has mantissa 2675000 and shift -4, so (2675000 + 5000) / 10000 gives
    // 268, printed as 2.68.
    digits = std::to_string((mantissa + divisor / 2) / divisor);
  }

  bool negative = value < 0.0f && digits != "0";
  // Leaves at least one digit before the point: 0.05 to two decimals has digits "5", padded to
  // "005".
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  std::string text = negative ? "-" : "";
  text += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    text += '.';
    text += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  }
  return text;
}

}  // namespace rt
