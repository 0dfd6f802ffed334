/*
 * Holds four floats and does component-wise arithmetic on them, with w treated like the other
 * three components. Lengths, distances and equality all go through sqrMagnitude, and projection
 * through Dot, so w counts in each of them. The static functions and free operators return new
 * values; the compound operators and the one-argument Scale and no-argument Normalize change the
 * vector in place.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "runtime/math/mathf.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace rt {

// A 4D vector of single-precision floats (homogeneous points, matrix columns and rows).
struct Vector4 {
  static constexpr float kEpsilon = 0.00001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  // Not explicit, so functions here can return a braced list; with three numbers w is 0, which
  // makes a direction rather than a point.
  constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  // (v.x, v.y, 0, 0)
  constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y) {}
  // (v.x, v.y, v.z, w): w = 1 makes a point, 0 a direction.
  constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr explicit operator Vector2() const { return {x, y}; }
  // Drops w without dividing by it, so a homogeneous point whose w is not 1 must be divided by w
  // first.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Components by index 0..3; any other index throws std::out_of_range.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      default:
        // In a constant expression a bad index reaches this throw and stops compilation instead of
        // throwing at run time.
        throw std::out_of_range("Invalid Vector4 index!");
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
      case 3:
        return w;
      default:
        throw std::out_of_range("Invalid Vector4 index!");
    }
  }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  // This vector scaled to length 1, or zero when its length is below kEpsilon.
  Vector4 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  static Vector4 Normalize(const Vector4& v) {
    float mag = v.magnitude();
    // The test keeps the divisions away from a zero length; a NaN length fails the comparison too
    // and gives zero. (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8).
    return mag > kEpsilon ? Vector4(v.x / mag, v.y / mag, v.z / mag, v.w / mag) : zero();
  }
  constexpr void Scale(const Vector4& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
    w *= s.w;
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) {
    // The free operator- is declared only after the struct, so the difference is written out here.
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    // t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 8. Lerp clamps t first to
    // prevent that.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                             float maxDistanceDelta) {
    Vector4 to(target.x - current.x, target.y - current.y, target.z - current.z,
               target.w - current.w);
    float sqDist = to.sqrMagnitude();
    // Returning target itself avoids overshoot and rounding drift on arrival, and the zero test
    // keeps the division below from dividing by zero. A negative delta must skip the snap, because
    // its square is positive.
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    // From the origin to (3, 4, 0, 0) with delta 2, sqDist is 25 and k is 2 / 5 = 0.4, giving
    // (1.2, 1.6, 0, 0). A negative delta makes k negative and moves away from target.
    float k = maxDistanceDelta / Mathf::Sqrt(sqDist);
    return {current.x + to.x * k, current.y + to.y * k, current.z + to.z * k, current.w + to.w * k};
  }
  // The part of a along b; zero when b is zero.
  static constexpr Vector4 Project(const Vector4& a, const Vector4& b) {
    float sqrMag = Dot(b, b);
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length means b need not be normalized: a = (2, 3, 0, 0) on b = (4,
    // 0, 0, 0) gives k = 8 / 16 and the result (2, 0, 0, 0).
    float k = Dot(a, b) / sqrMag;
    return {b.x * k, b.y * k, b.z * k, b.w * k};
  }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }

  // "(x.xx, y.yy, z.zz, w.ww)"
  std::string ToString() const {
    return "(" + FormatFixed(x, 2) + ", " + FormatFixed(y, 2) + ", " + FormatFixed(z, 2) + ", " +
           FormatFixed(w, 2) + ")";
  }

  constexpr Vector4& operator+=(const Vector4& v) {
    // The whole right side is computed before the assignment, so v may be this same vector.
    return *this = {x + v.x, y + v.y, z + v.z, w + v.w};
  }
  constexpr Vector4& operator-=(const Vector4& v) {
    return *this = {x - v.x, y - v.y, z - v.z, w - v.w};
  }
  constexpr Vector4& operator*=(float d) { return *this = {x * d, y * d, z * d, w * d}; }
  constexpr Vector4& operator/=(float d) { return *this = {x / d, y / d, z / d, w / d}; }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float d) {
  return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
  return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(const Vector4& a, float d) {
  return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  // The tolerance makes equality non-transitive, so it does not suit hashing or sorted keys: x
  // values 0, 0.000008 and 0.000016 match their neighbours, but the first and last differ. A NaN
  // component makes a vector unequal even to itself.
  return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace rt
