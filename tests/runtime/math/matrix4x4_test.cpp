/*
 * Checks the 4x4 matrix from its storage up to the transforms built on it. The first test fixes
 * element order and index checks, which the others rely on when they compare elements. A shared
 * table of poses then drives the translate-rotate-scale, inverse and extraction tests, each
 * comparing the matrix with the same work done by quaternion and vector operations. The projection
 * and look-at tests map points with known results, such as frustum corners, instead of comparing
 * raw elements.
 */
#include "runtime/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "runtime/math/mathf.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector3.h"
#include "runtime/math/vector4.h"

namespace {

using rt::Mathf;
using rt::Matrix4x4;
using rt::Quaternion;
using rt::Vector3;
using rt::Vector4;

static_assert(std::is_trivially_copyable_v<Matrix4x4>);
// Exactly sixteen floats with no padding, so the matrix can be copied as a plain float array.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

// Compares element by element with an absolute tolerance, since products and inverses carry
// rounding error that exact equality would reject.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

struct Pose {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// The poses run from the identity to uneven scales and angles past 180. The mirrored one has a
// negative determinant.
constexpr Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 10}, {10, 20, 30}, {2, 3, 4}}, {{7, -7, 0}, {300, 45, 170}, {0.5f, 0.5f, 0.25f}},
    {{0, 0, -3}, {0, 0, 0}, {-1, 1, 1}},  // mirrored
};

TEST(Matrix4x4Test, StorageIsColumnMajor) {
  Matrix4x4 m;
  // Each element holds its own index, so a value tells where it is stored: row + 4 * column. Row
  // 1, column 3 is 1 + 12 = 13.
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
  EXPECT_FLOAT_EQ(m.m10, 1);
  EXPECT_FLOAT_EQ(m.m01, 4);
  EXPECT_FLOAT_EQ(m.m13, 13);
  EXPECT_FLOAT_EQ(m.m31, 7);
  EXPECT_FLOAT_EQ(m(2, 3), m.m23);
  EXPECT_EQ(m.GetColumn(1), Vector4(4, 5, 6, 7));
  EXPECT_EQ(m.GetRow(1), Vector4(1, 5, 9, 13));
  m.SetColumn(3, Vector4(-1, -2, -3, -4));
  EXPECT_FLOAT_EQ(m.m23, -3);
  // Row 0 crosses all four columns, so this also replaces the -1 that SetColumn put in m03.
  m.SetRow(0, Vector4(9, 8, 7, 6));
  EXPECT_FLOAT_EQ(m.m02, 7);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.transpose().GetColumn(i), m.GetRow(i));
  // Flat, row-column, row and column access are each range checked and throw instead of touching
  // memory outside the matrix.
  EXPECT_THROW(m[16], std::out_of_range);
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
  EXPECT_THROW(m.SetRow(4, Vector4()), std::out_of_range);
}

TEST(Matrix4x4Test, TrsMapsPointsAndVectors) {
  for (const Pose& p : kPoses) {
    Quaternion q = Quaternion::Euler(p.euler);
    Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
    Vector3 v(0.3f, -1.2f, 2.5f);
    // Scale applies first, then rotation, then translation; another order would give different
    // points for the poses with uneven scale.
    ExpectNear(m.MultiplyPoint3x4(v), p.position + q * Vector3::Scale(p.scale, v));
    ExpectNear(m.MultiplyPoint(v), m.MultiplyPoint3x4(v));
    ExpectNear(m.MultiplyVector(v), q * Vector3::Scale(p.scale, v));
    // With w = 1 the translation column is added; with w = 0 it drops out, which is how directions
    // are transformed.
    Vector4 asPoint = m * Vector4(v, 1);
    ExpectNear(static_cast<Vector3>(asPoint), m.MultiplyPoint3x4(v));
    EXPECT_FLOAT_EQ(asPoint.w, 1);
    ExpectNear(static_cast<Vector3>(m * Vector4(v, 0)), m.MultiplyVector(v));
    ExpectNear(m.GetPosition(), p.position);
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 3 * 4 = 24 for the third pose, -1 for the mirrored one.
    EXPECT_NEAR(m.determinant(), p.scale.x * p.scale.y * p.scale.z, 1e-4f);
  }
}

TEST(Matrix4x4Test, PointAndVectorDifferByTranslation) {
  Matrix4x4 m = Matrix4x4::Translate(Vector3(1, 2, 3));
  EXPECT_EQ(m.MultiplyPoint(Vector3::zero()), Vector3(1, 2, 3));
  EXPECT_EQ(m.MultiplyPoint(Vector3::right()), Vector3(2, 2, 3));
  EXPECT_EQ(m.MultiplyVector(Vector3::right()), Vector3::right());
  Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  ExpectNear(r.MultiplyPoint(Vector3::forward()), Vector3::right());
  ExpectNear(Matrix4x4::Scale(Vector3(2, 3, 4)).MultiplyVector(Vector3::one()), Vector3(2, 3, 4));
}

TEST(Matrix4x4Test, InverseRoundTrips) {
  for (const Pose& p : kPoses) {
    Quaternion q = Quaternion::Euler(p.euler);
    Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
    Matrix4x4 inv = m.inverse();
    // Both orders are checked, so the result has to be a left and a right inverse.
    ExpectNear(m * inv, Matrix4x4::identity());
    ExpectNear(inv * m, Matrix4x4::identity());
    Vector3 v(5, -6, 0.25f);
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(v)), v);
    // The inverse of a pose undoes it in reverse order.
    Matrix4x4 undo = Matrix4x4::Scale(Vector3(1 / p.scale.x, 1 / p.scale.y, 1 / p.scale.z)) *
                     Matrix4x4::Rotate(Quaternion::Inverse(q)) * Matrix4x4::Translate(-p.position);
    ExpectNear(inv, undo, 1e-4f);
  }
  // A projection has a bottom row other than (0, 0, 0, 1), so an inverse written only for poses
  // would fail here.
  Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  ExpectNear(projection * projection.inverse(), Matrix4x4::identity(), 1e-4f);
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
  // Flattening y loses information, so no inverse exists. The result is the zero matrix, not an
  // exception or infinities.
  Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
  EXPECT_FLOAT_EQ(flat.determinant(), 0);
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
  EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, ProductComposes) {
  Matrix4x4 a = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(30, 0, 10), Vector3(2, 2, 2));
  Matrix4x4 b = Matrix4x4::TRS(Vector3(-1, 0, 4), Quaternion::Euler(0, 70, 0), Vector3(1, 3, 1));
  Vector3 v(1, 1, 1);
  // The right-hand matrix acts first, as with quaternions.
  ExpectNear((a * b).MultiplyPoint(v), a.MultiplyPoint(b.MultiplyPoint(v)));
  EXPECT_EQ(a * Matrix4x4::identity(), a);
  EXPECT_EQ(Matrix4x4::identity() * b, b);
  // The determinants are 2 * 2 * 2 = 8 and 1 * 3 * 1 = 3, so the product has 24.
  EXPECT_NEAR((a * b).determinant(), a.determinant() * b.determinant(), 1e-3f);
}

TEST(Matrix4x4Test, ExtractsRotationAndScale) {
  for (const Pose& p : kPoses) {
    if (p.scale.x < 0) continue;  // a mirror has no rotation to read back
    Quaternion q = Quaternion::Euler(p.euler);
    Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
    // The absolute value accepts both q and -q, which stand for the same rotation.
    EXPECT_GT(std::fabs(Quaternion::Dot(m.rotation(), q)), 1 - 1e-5f) << p.euler.ToString();
    ExpectNear(m.lossyScale(), p.scale);
  }
}

TEST(Matrix4x4Test, PerspectiveIsOpenGlStyle) {
  float fov = 60;
  float aspect = 2;
  float zNear = 0.5f;
  float zFar = 100;
  Matrix4x4 m = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  // Half the height of the near plane: tan(30 degrees) * 0.5 is about 0.289, and the aspect of 2
  // makes the half width about 0.577.
  float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad) * zNear;
  // View space looks down -z; the near plane maps to z = -1, the far plane to z = 1.
  ExpectNear(m.MultiplyPoint(Vector3(0, 0, -zNear)), Vector3(0, 0, -1));
  ExpectNear(m.MultiplyPoint(Vector3(0, 0, -zFar)), Vector3(0, 0, 1));
  ExpectNear(m.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, -zNear)), Vector3(1, 1, -1));
  // Four times as deep, the view is four times as wide, so the point still lands on the left edge
  // at x = -1.
  ExpectNear(m.MultiplyPoint(Vector3(-halfHeight * aspect * 4, 0, -zNear * 4)),
             Vector3(-1, 0, m.MultiplyPoint(Vector3(0, 0, -zNear * 4)).z));
  // The bottom row sets w to -z, and MultiplyPoint divides by it; that division produces the
  // perspective.
  EXPECT_FLOAT_EQ(m.m32, -1);
  EXPECT_FLOAT_EQ(m.m33, 0);
}

TEST(Matrix4x4Test, OrthoMapsBoxToClipCube) {
  // Near and far are distances along -z, so the box spans z -1 to -11 and its middle, -6, maps to
  // 0.
  Matrix4x4 m = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
  ExpectNear(m.MultiplyPoint(Vector3(-4, -2, -1)), Vector3(-1, -1, -1));
  ExpectNear(m.MultiplyPoint(Vector3(4, 2, -11)), Vector3(1, 1, 1));
  ExpectNear(m.MultiplyPoint(Vector3(0, 0, -6)), Vector3(0, 0, 0));
  Matrix4x4 offset = Matrix4x4::Ortho(0, 1280, 0, 720, -1, 1);
  ExpectNear(offset.MultiplyPoint(Vector3(640, 360, 0)), Vector3(0, 0, 0));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
  Vector3 from(1, 2, 3);
  Vector3 to(4, 2, 7);  // 5 away along (0.6, 0, 0.8)
  Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
  ExpectNear(m.MultiplyPoint(Vector3(0, 0, 5)), to);
  ExpectNear(m.MultiplyPoint(Vector3::zero()), from);
  ExpectNear(m.MultiplyVector(Vector3::up()), Vector3::up());
  // Right is up cross forward: (0, 1, 0) x (0.6, 0, 0.8) = (0.8, 0, -0.6).
  ExpectNear(m.MultiplyVector(Vector3::right()), Vector3(0.8f, 0, -0.6f));
  EXPECT_EQ(m.rotation(), Quaternion::LookRotation(to - from));
}

}  // namespace
