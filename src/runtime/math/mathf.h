#pragma once

#include <cmath>
#include <limits>
#include <string>

namespace rt {

// Scalar helpers of the engine's math library. Angles are in degrees unless a name says radians.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive float (a denormal), as the engine defines it.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }

  static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
  static constexpr int Abs(int value) { return value < 0 ? -value : value; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Rounds halves to the even neighbour, as the engine does (2.5 -> 2, 3.5 -> 4).
  static float Round(float f) { return std::nearbyint(f); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, in [0, 1]; 0 when a equals b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Lerp along the shorter way round the circle.
  static float LerpAngle(float a, float b, float t);

  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Hermite interpolation between from and to, t clamped to [0, 1].
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Moves current towards target like a critically damped spring reaching it in about smoothTime
  // seconds, never faster than maxSpeed; currentVelocity carries the speed between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);

  // Equal within a relative tolerance of 1e-6 (and a few denormals near zero).
  static constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  // t wrapped into [0, length].
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  // The shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);
};

// The engine's invariant fixed-point text of a float ("F2", "F5"): the value taken to seven
// significant digits, then rounded half away from zero to the given decimals; a value that
// rounds to zero prints without a minus sign.
std::string FormatFixed(float value, int decimals);

}  // namespace rt
