/*
 * Two-float vector arithmetic, defined wholly in the header. Lengths are built on sqrMagnitude,
 * and the limit tests in MoveTowards and ClampMagnitude compare squares, so a root is taken only
 * when the vector really has to be rescaled. Normalize, MoveTowards, ClampMagnitude and Angle deal
 * with zero length before they divide. The static functions return new values, while the compound
 * operators and the void forms of Scale and Normalize change the vector in place.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "runtime/math/mathf.h"

namespace rt {

// A 2D vector or point of single-precision floats.
struct Vector2 {
  // Normalize returns zero for a length at or below this.
  static constexpr float kEpsilon = 0.00001f;
  // Lower limit for the product of the two lengths in Angle, not for a single length.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Components by index 0..1; any other index throws std::out_of_range.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        // During constant evaluation a bad index is a compile error instead of an exception.
        throw std::out_of_range("Invalid Vector2 index!");
    }
  }
  constexpr float operator[](int index) const {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        throw std::out_of_range("Invalid Vector2 index!");
    }
  }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  // This vector scaled to length 1, or zero when its length is below kEpsilon.
  Vector2 normalized() const { return Normalize(*this); }
  // The argument selects the static overload, so this does not call itself.
  void Normalize() { *this = Normalize(*this); }
  static Vector2 Normalize(const Vector2& v) {
    float mag = v.magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). A NaN length fails the test and also gives zero.
    return mag > kEpsilon ? Vector2(v.x / mag, v.y / mag) : zero();
  }
  constexpr void Scale(const Vector2& s) {
    x *= s.x;
    y *= s.y;
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y).magnitude();
  }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    // A t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    float dx = target.x - current.x;
    float dy = target.y - current.y;
    float sqDist = dx * dx + dy * dy;
    // Arrival returns target itself, so repeated steps end exactly on it. The sign of
    // maxDistanceDelta is tested separately because squaring loses it: a negative step moves away
    // from target. Equal points return here, which avoids 0 / 0 below.
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    // From (0, 0) to (3, 4) with a step of 2, dist is 5 and the result (1.2, 1.6).
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // A zero vector leaves here even when maxLength is 0, so the division below has a non-zero
    // length.
    if (sqr <= maxLength * maxLength) return v;
    float mag = Mathf::Sqrt(sqr);
    return {v.x / mag * maxLength, v.y / mag * maxLength};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the ratio for parallel vectors just past 1, where the arc cosine is
    // undefined.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Angle in degrees, positive when to lies counter-clockwise of from.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1 * 1 - 0 * 0 = 1, so
    // the angle is +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  // inNormal must have length 1, as it is not normalized here. For (1, -1) and normal (0, 1) the
  // dot product is -1, factor is 2 and the result (1, 1).
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }
  // Taken per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }

  // "(x.xx, y.yy)"
  std::string ToString() const { return "(" + FormatFixed(x, 2) + ", " + FormatFixed(y, 2) + ")"; }

  constexpr Vector2& operator+=(const Vector2& v) { return *this = {x + v.x, y + v.y}; }
  constexpr Vector2& operator-=(const Vector2& v) { return *this = {x - v.x, y - v.y}; }
  constexpr Vector2& operator*=(float d) { return *this = {x * d, y * d}; }
  constexpr Vector2& operator/=(float d) { return *this = {x / d, y / d}; }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
// Component-wise product and quotient.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
  // A tolerance is not transitive: x values 0 and 0.000008 compare equal, as do 0.000008 and
  // 0.000016, but 0 and 0.000016 do not.
  return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace rt
