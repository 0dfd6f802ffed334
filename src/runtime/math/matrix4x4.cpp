/*
 * Implements a 4x4 float matrix: checked element access, inverse and determinant, point
 * transforms, and builders for poses and projections. Both forms of element access go through one
 * table of member pointers, so the column-major order is settled there. A default matrix is all
 * zeros, and the builders rely on that by setting just the elements that differ. LookAt builds on
 * TRS and TRS on Rotate, while the projections fill their elements directly.
 */
#include "runtime/math/matrix4x4.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/math/mathf.h"

namespace rt {

namespace {

// The fields in column-major order.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

int CheckedIndex(int index) {
  if (index < 0 || index >= 16) throw std::out_of_range("Invalid matrix index!");
  return index;
}

// Row and column are tested separately because a bad pair can still add up to a valid index: row
// 5, column 0 would give 5, which is the element at row 1, column 1.
int CheckedIndex(int row, int column) {
  if (row < 0 || row >= 4 || column < 0 || column >= 4) {
    throw std::out_of_range("Invalid matrix index!");
  }
  return row + column * 4;
}

// The word in what goes into the message, as in "Invalid column index!".
int CheckedLine(int index, const char* what) {
  if (index < 0 || index >= 4) throw std::out_of_range(std::string("Invalid ") + what + " index!");
  return index;
}

}  // namespace

// Reaching a named field through a member pointer avoids treating sixteen separate floats as an
// array. The reference stays valid as long as the matrix does.
float& Matrix4x4::operator[](int index) { return this->*kElements[CheckedIndex(index)]; }
float Matrix4x4::operator[](int index) const { return this->*kElements[CheckedIndex(index)]; }
float& Matrix4x4::operator()(int row, int column) {
  return this->*kElements[CheckedIndex(row, column)];
}
float Matrix4x4::operator()(int row, int column) const {
  return this->*kElements[CheckedIndex(row, column)];
}

Vector4 Matrix4x4::GetColumn(int index) const {
  int c = CheckedLine(index, "column");
  return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)};
}

// The index is checked before the first write, so a call that throws leaves the matrix unchanged.
void Matrix4x4::SetColumn(int index, const Vector4& column) {
  int c = CheckedLine(index, "column");
  for (int r = 0; r < 4; ++r) (*this)(r, c) = column[r];
}

Vector4 Matrix4x4::GetRow(int index) const {
  int r = CheckedLine(index, "row");
  return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  int r = CheckedLine(index, "row");
  for (int c = 0; c < 4; ++c) (*this)(r, c) = row[c];
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion in double precision.
  double m[16];
  // m[row + column * 4] holds each element, so m[4] is m01 and m[1] is m10.
  for (int i = 0; i < 16; ++i) m[i] = (*this)[i];
  double inv[16];
  // Each inv entry is the signed 3x3 determinant of what remains after striking out one row and
  // one column, stored already transposed, so division by the determinant is all that is left to
  // do. inv[0], for example, uses nothing from row 0 or column 0.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

  // Expands along column 0, reusing the four cofactors already computed for row 0 of the inverse.
  double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  Matrix4x4 result;
  // The test is for exactly zero, so a nearly singular matrix is still inverted: a uniform scale
  // of 1e-10 has a determinant near 1e-30 and gives a scale near 1e10. An infinite or NaN
  // determinant also ends in the zero matrix.
  if (det == 0.0 || !std::isfinite(det)) return result;
  for (int i = 0; i < 16; ++i) result[i] = static_cast<float>(inv[i] / det);
  return result;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
  }
  return t;
}

// Works in double and narrows once at the end, since the products can nearly cancel.
float Matrix4x4::determinant() const {
  double a[4][4];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) a[r][c] = (*this)(r, c);
  }
  // 2x2 minors of the top two rows and of the bottom two rows (Laplace expansion).
  double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  // The c minors are numbered to pair with the s minors: s0 covers columns 0 and 1 of the top
  // rows, and c5 the remaining columns 2 and 3 of the bottom rows.
  double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  // Each product joins minors of complementary columns. The sign is negative for the column pairs
  // 0,2 and 1,3, which need an odd number of swaps to come into order.
  return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

// Column 2 is where the matrix sends +z and column 1 where it sends +y, so looking along the first
// with the second as up rebuilds the rotation. Column 0 is not read, so a mirrored x axis does not
// show in the result.
Quaternion Matrix4x4::rotation() const {
  Vector3 forward(m02, m12, m22);
  Vector3 up(m01, m11, m21);
  return Quaternion::LookRotation(forward, up);
}

// Lengths carry no sign, so a scale of (-2, 1, 1) reads back as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
  return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
          Vector3(m02, m12, m22).magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector3 result(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                 m20 * p.x + m21 * p.y + m22 * p.z + m23);
  // An affine matrix has the last row 0, 0, 0, 1, which makes w 1 and the divide harmless. Under
  // Perspective w is -z, so a point at z = -4 is divided by 4. The point must not give w = 0.
  float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  return result * (1.0f / w);
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
  // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts before
  // rotation. With a quarter turn about z and scale (2, 1, 1), the point (1, 0, 0) becomes (2, 0,
  // 0) and then (0, 2, 0), before position is added.
  Matrix4x4 m = Rotate(rotation);
  m.m00 *= scale.x;
  m.m10 *= scale.x;
  m.m20 *= scale.x;
  m.m01 *= scale.y;
  m.m11 *= scale.y;
  m.m21 *= scale.y;
  m.m02 *= scale.z;
  m.m12 *= scale.z;
  m.m22 *= scale.z;
  m.m03 = position.x;
  m.m13 = position.y;
  m.m23 = position.z;
  return m;
}

// Expects a unit quaternion, as nothing is normalised here. The factor 2 is folded into x, y and z
// first, so xx means 2 * q.x * q.x. Half a turn about y, (0, 1, 0, 0), has yy = 2 and gives the
// diagonal -1, 1, -1.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float x = q.x * 2.0f;
  float y = q.y * 2.0f;
  float z = q.z * 2.0f;
  float xx = q.x * x;
  float yy = q.y * y;
  float zz = q.z * z;
  float xy = q.x * y;
  float xz = q.x * z;
  float yz = q.y * z;
  float wx = q.w * x;
  float wy = q.w * y;
  float wz = q.w * z;
  Matrix4x4 m;
  m.m00 = 1.0f - (yy + zz);
  m.m10 = xy + wz;
  m.m20 = xz - wy;
  m.m01 = xy - wz;
  m.m11 = 1.0f - (xx + zz);
  m.m21 = yz + wx;
  m.m02 = xz + wy;
  m.m12 = yz - wx;
  m.m22 = 1.0f - (xx + yy);
  // Without this the matrix would be singular and drop the translation that TRS adds later, since
  // w would come out as 0.
  m.m33 = 1.0f;
  return m;
}

// Needs a non-zero aspect, a zNear different from zFar, and a fov strictly between 0 and 180.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  float depth = zNear - zFar;
  Matrix4x4 m;
  m.m00 = cotangent / aspect;
  m.m11 = cotangent;
  // With zNear 1 and zFar 3 these two are -2 and -3. A point at z = -1 gets depth -1 over w = 1,
  // and one at z = -3 gets 3 over w = 3, so the range ends at -1 and 1.
  m.m22 = (zFar + zNear) / depth;
  m.m23 = 2.0f * zFar * zNear / depth;
  // Copies -z into w, so the later divide makes distant things smaller.
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 m;
  // Each pair of opposite bounds must differ. With left 0 and right 10 the scale is 0.2 and the
  // offset -1, taking x = 0 to -1 and x = 10 to 1.
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  // Negative because the view looks down -z: z = -zNear must map to -1 and z = -zFar to 1.
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  // The object's +z axis faces the target, while the projections look down -z, so the result is a
  // pose in the world and not a view matrix.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// Applied to a column vector, rhs acts first and lhs second. The product is built in its own
// matrix, so assigning it back to either operand works.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
  Matrix4x4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      result(r, c) = lhs(r, 0) * rhs(0, c) + lhs(r, 1) * rhs(1, c) + lhs(r, 2) * rhs(2, c) +
                     lhs(r, 3) * rhs(3, c);
    }
  }
  return result;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    if (a.GetColumn(c) != b.GetColumn(c)) return false;
  }
  return true;
}

}  // namespace rt
