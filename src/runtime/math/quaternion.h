#pragma once

#include <string>

#include "runtime/math/vector3.h"

namespace rt {

// A rotation as a unit quaternion (x, y, z, w). Angles in the API are degrees; rotations follow
// the left-handed convention (a positive angle about y turns forward towards right).
struct Quaternion {
  static constexpr float kEpsilon = 0.000001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // The rotation by z degrees about z, then x about x, then y about y (qY * qX * qZ).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // The Euler angles (x, y, z) that Euler turns back into this rotation, each in [0, 360).
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

  // The rotation by angle degrees about axis; identity when axis is (nearly) zero.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Angle in degrees, 0..360, and unit axis; for no rotation the axis is right (1, 0, 0).
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // The rotation turning forward to the direction forward with its up as close to upwards as
  // possible; identity for a zero forward. When upwards is parallel to forward, the shortest
  // rotation from the forward axis is used.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
  // The shortest rotation turning from to the direction to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The opposite rotation (the conjugate; exact for unit quaternions).
  static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The angle in degrees between two rotations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Normalized linear blend along the shorter way; t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Spherical blend at constant angular speed along the shorter way; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // from turned towards to by at most maxDegreesDelta degrees.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);

  // This rotation scaled to length 1; identity when its length is zero.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)"
  std::string ToString() const;
};

// The rotation rhs followed by lhs.
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
  return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
          lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
          lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
          lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

// point rotated by rotation.
constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
  float x = rotation.x * 2.0f;
  float y = rotation.y * 2.0f;
  float z = rotation.z * 2.0f;
  float xx = rotation.x * x;
  float yy = rotation.y * y;
  float zz = rotation.z * z;
  float xy = rotation.x * y;
  float xz = rotation.x * z;
  float yz = rotation.y * z;
  float wx = rotation.w * x;
  float wy = rotation.w * y;
  float wz = rotation.w * z;
  return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
          (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
          (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

// The same rotation within the engine's tolerance: Dot(a, b) > 1 - 1e-6. (q and -q, the same
// rotation, compare unequal, as in the engine.)
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace rt
