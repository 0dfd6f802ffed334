/*
 * Three-float vector arithmetic, defined wholly in the header, with explicit conversions to and
 * from the 2D type. Dot and Cross carry the geometry: SignedAngle combines both, and the
 * projections and Reflect scale a normal by a dot product. Functions that divide by a length or
 * squared length first test for a degenerate vector and then return zero, the input or the target.
 * The static functions leave their arguments alone; the compound operators and the void forms of
 * Scale and Normalize write to the vector itself.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "runtime/math/mathf.h"
#include "runtime/math/vector2.h"

namespace rt {

// A 3D vector or point of single-precision floats. Left-handed: x right, y up, z forward.
struct Vector3 {
  // A length must exceed this for Normalize to keep the direction.
  static constexpr float kEpsilon = 0.00001f;
  // Compared in Angle with the product of both lengths, so two short vectors can still have an
  // angle.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // z defaults to 0, so two arguments give a point in the xy plane.
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // (v.x, v.y, z)
  constexpr explicit Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
  // (x, y), dropping z.
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Components by index 0..2; any other index throws std::out_of_range.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
  }
  constexpr float operator[](int index) const {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
  }

  // Enough for comparing lengths without a root, provided the limit is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  // This vector scaled to length 1, or zero when its length is below kEpsilon.
  Vector3 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  static Vector3 Normalize(const Vector3& v) {
    float mag = v.magnitude();
    // The strict test keeps the division away from zero and also turns a NaN length into zero.
    // Callers that need a unit vector must allow for the zero result.
    return mag > kEpsilon ? Vector3(v.x / mag, v.y / mag, v.z / mag) : zero();
  }
  constexpr void Scale(const Vector3& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Perpendicular to both; Cross(right, up) is forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Swapping a and b negates the result, and parallel inputs give zero. For right and up only
    // the last term remains: 1 * 1 - 0 * 0 = 1, which is forward.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    // At t = 1 rounding can leave the result slightly off b, because b is rebuilt from a and the
    // difference.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    Vector3 to(target.x - current.x, target.y - current.y, target.z - current.z);
    float sqDist = to.sqrMagnitude();
    // Returning target when the step covers the distance prevents overshoot and gives an exact end
    // point. The test for a non-negative step must stay beside the squared one, since -4 squared
    // would otherwise pass as a step of 4.
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    // One factor both normalizes to and applies the step. For a distance of 10 along z, a step of
    // 4 gives k = 0.4 and moves 4; a step of -4 moves 4 away from target.
    float k = maxDistanceDelta / Mathf::Sqrt(sqDist);
    return {current.x + to.x * k, current.y + to.y * k, current.z + to.z * k};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Vectors within the limit come back unchanged, without rounding. This also catches the zero
    // vector, so the root below is not zero.
    if (sqr <= maxLength * maxLength) return v;
    // (0, 3, 4) limited to 1 has sqr = 25, so k = 0.2 and the result is (0, 0.6, 0.8).
    float k = maxLength / Mathf::Sqrt(sqr);
    return {v.x * k, v.y * k, v.z * k};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    // The root of the multiplied squares equals the product of the lengths, so the inputs need not
    // be unit vectors and one root is enough.
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Without the clamp, rounding could give a cosine slightly outside [-1, 1] and the arc cosine
    // would be NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Angle in degrees, signed by the side of axis that Cross(from, to) points to.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From forward to right about up, the cross product is (0, 1, 0) and its dot with up is 1, so
    // the angle is +90. Only the direction of axis matters, not its length.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  // The part of v along onNormal; zero when onNormal is zero.
  static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length makes up for an onNormal that is not a unit vector: for v =
    // (2, 3, 0) and onNormal = (0, 2, 0), k = 6 / 4 = 1.5 and the result is (0, 3, 0).
    float k = Dot(v, onNormal) / sqrMag;
    return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
  }
  // v without its part along planeNormal; v itself when planeNormal is zero.
  static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    // Matches the zero that Project returns here, so the two results still add up to v.
    if (sqrMag < Mathf::Epsilon) return v;
    float k = Dot(v, planeNormal) / sqrMag;
    return {v.x - planeNormal.x * k, v.y - planeNormal.y * k, v.z - planeNormal.z * k};
  }
  // Unlike the projections, this does not divide by the squared length, so inNormal must be a unit
  // vector. It flips the part along the normal and keeps the rest.
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  // With Min this gives the opposite corners of the box around two points, whichever way they are
  // ordered.
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }

  // "(x.xx, y.yy, z.zz)"
  std::string ToString() const {
    return "(" + FormatFixed(x, 2) + ", " + FormatFixed(y, 2) + ", " + FormatFixed(z, 2) + ")";
  }

  // The sum is complete before it is assigned, so v may be this same vector.
  constexpr Vector3& operator+=(const Vector3& v) { return *this = {x + v.x, y + v.y, z + v.z}; }
  constexpr Vector3& operator-=(const Vector3& v) { return *this = {x - v.x, y - v.y, z - v.z}; }
  constexpr Vector3& operator*=(float d) { return *this = {x * d, y * d, z * d}; }
  constexpr Vector3& operator/=(float d) { return *this = {x / d, y / d, z / d}; }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  // The limit applies to the whole difference, not to each axis: 0.000008 on one axis gives
  // 6.4e-11 and is equal, but on two axes it gives 1.28e-10 and is not. A vector with a NaN
  // component is unequal even to itself.
  return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace rt
