#pragma once

#include "runtime/math/quaternion.h"
#include "runtime/math/vector3.h"
#include "runtime/math/vector4.h"

namespace rt {

// A 4x4 transformation matrix acting on column vectors (p' = M * p). Element mRC sits in row R,
// column C; the fields are stored column by column.
struct Matrix4x4 {
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                      const Vector4& column3)
      : m00(column0.x),
        m10(column0.y),
        m20(column0.z),
        m30(column0.w),
        m01(column1.x),
        m11(column1.y),
        m21(column1.z),
        m31(column1.w),
        m02(column2.x),
        m12(column2.y),
        m22(column2.z),
        m32(column2.w),
        m03(column3.x),
        m13(column3.y),
        m23(column3.z),
        m33(column3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f},
            {0.0f, 1.0f, 0.0f, 0.0f},
            {0.0f, 0.0f, 1.0f, 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
  }

  // Element by column-major index 0..15 (row + column * 4), or by row and column 0..3; any other
  // index throws std::out_of_range.
  float& operator[](int index);
  float operator[](int index) const;
  float& operator()(int row, int column);
  float operator()(int row, int column) const;

  Vector4 GetColumn(int index) const;
  void SetColumn(int index, const Vector4& column);
  Vector4 GetRow(int index) const;
  void SetRow(int index, const Vector4& row);
  // The translation part (the last column's x, y, z).
  constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Full inverse; the zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  // The rotation of the upper 3x3 part, scale removed.
  Quaternion rotation() const;
  // The length of each of the first three columns: the scale, assuming no skew.
  Vector3 lossyScale() const;

  // p transformed as a point, with the projective divide by the resulting w.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // p transformed as a point by the upper 3x4 part (affine matrices only; no divide).
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  }
  // v transformed as a direction: the upper 3x3 part only, no translation.
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
  }

  // Translation, then rotation, then scale as seen by a point: M * p = pos + q * (s * p).
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static constexpr Matrix4x4 Translate(const Vector3& v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
  }
  static Matrix4x4 Rotate(const Quaternion& q);
  static constexpr Matrix4x4 Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
  }
  // OpenGL-style projections: view space looks down -z, the result's clip space is [-1, 1] on
  // every axis. fov is the vertical field of view in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // The pose of an object at from looking at to: columns right, up, forward and from.
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}
// Equal when every column is equal within the vector tolerance.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace rt
