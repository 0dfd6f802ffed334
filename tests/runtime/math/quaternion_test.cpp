/*
 * Checks quaternion rotation: conversion to and from Euler angles and angle-axis form,
 * composition, look and from-to construction, interpolation, and equality. Most tests build a
 * rotation in one way and compare it with the same rotation built in another, or with where it
 * takes a known axis. Two kinds of comparison are used: SameRotation ignores the sign of the
 * quaternion, while the class's own equality distinguishes q from -q but tolerates small rounding.
 * Euler angles are in degrees, turning about z, then x, then y.
 */
#include "runtime/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "runtime/math/mathf.h"
#include "runtime/math/vector3.h"

namespace {

using rt::Mathf;
using rt::Quaternion;
using rt::Vector3;

static_assert(std::is_trivially_copyable_v<Quaternion>);

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

// The same rotation, whichever of q and -q represents it.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
  // For unit quaternions the dot product is the cosine of half the angle between the rotations,
  // and negating one only flips its sign.
  float dot = std::fabs(Quaternion::Dot(a, b));
  if (dot > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

::testing::AssertionResult AnglesNear(const Vector3& actual, const Vector3& expected) {
  for (int i = 0; i < 3; ++i) {
    // Written as a negated condition so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(actual[i] >= 0.0f && actual[i] < 360.0f)) {
      return ::testing::AssertionFailure() << actual.ToString() << " is not in [0, 360)";
    }
    // DeltaAngle measures the short way round the circle, so 359.9999 counts as close to 0.
    if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > 1e-3f) {
      return ::testing::AssertionFailure()
             << actual.x << ", " << actual.y << ", " << actual.z << " vs " << expected.ToString();
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(QuaternionTest, EulerReadsBackInRange) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // Past 90, x becomes 180 - x and y and z each turn by 180, so 100 reads as (80, 180, 180). At x
  // = 90 only y - z matters: y = 0 with z = 30 gives -30, read as 330. At x = -90 it is y + z, so
  // z = 20 reads as y = 20.
  for (const Case& c : {
           Case{{0, 0, 0}, {0, 0, 0}},
           Case{{30, 45, 60}, {30, 45, 60}},
           Case{{-90, 0, 0}, {270, 0, 0}},
           Case{{0, -30, 0}, {0, 330, 0}},
           Case{{0, 0, -45}, {0, 0, 315}},
           Case{{370, 0, 0}, {10, 0, 0}},
           Case{{10, 200, 350}, {10, 200, 350}},
           Case{{-10, -20, -30}, {350, 340, 330}},
           // x past 90 is expressed the other way round: the same rotation.
           Case{{100, 0, 0}, {80, 180, 180}},
           Case{{180, 0, 0}, {0, 180, 180}},
           // Straight up or down: y and z turn about one axis, all of it read as y.
           Case{{90, 0, 0}, {90, 0, 0}},
           Case{{90, 30, 0}, {90, 30, 0}},
           Case{{90, 0, 30}, {90, 330, 0}},
           Case{{270, 45, 0}, {270, 45, 0}},
           Case{{-90, 0, 20}, {270, 20, 0}},
       }) {
    Quaternion q = Quaternion::Euler(c.in);
    Vector3 e = q.eulerAngles();
    EXPECT_TRUE(AnglesNear(e, c.out)) << "Euler" << c.in.ToString();
    // The angles may differ from the input, but building a rotation from them has to give the same
    // one back.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "Euler" << c.in.ToString();
  }
}

TEST(QuaternionTest, EulerRoundTripsOverAGrid) {
  // The 22.5 step is exact in a float and lands on -90 and 90, so the grid includes the poles,
  // where y and z are not independent.
  for (float x = -180; x <= 180; x += 22.5f) {
    for (float y = -360; y <= 360; y += 45) {
      for (float z = -180; z <= 180; z += 30) {
        Quaternion q = Quaternion::Euler(x, y, z);
        Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          // Fatal assertions stop at the first bad grid point instead of reporting thousands of
          // failures.
          ASSERT_GE(e[i], 0.0f);
          ASSERT_LT(e[i], 360.0f);
        }
        // Only the rotation is compared, because several angle triples on the grid describe the
        // same one.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << x << ", " << y << ", " << z;
      }
    }
  }
}

TEST(QuaternionTest, SetEulerAngles) {
  Quaternion q = Quaternion::identity();
  q.SetEulerAngles(Vector3(0, 90, 0));
  ExpectNear(q * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, RotatesVectorsLeftHanded) {
  struct Case {
    Vector3 euler;
    Vector3 v;
    Vector3 rotated;
  };
  // The single-axis cases fix the direction of turning: 90 about y takes forward to right. The
  // combined cases fix the order: for (90, 0, 90), z takes right to up, then x takes up to
  // forward.
  for (const Case& c : {
           Case{{0, 90, 0}, Vector3::forward(), Vector3::right()},
           Case{{0, 90, 0}, Vector3::right(), Vector3::back()},
           Case{{90, 0, 0}, Vector3::forward(), Vector3::down()},
           Case{{90, 0, 0}, Vector3::up(), Vector3::forward()},
           Case{{0, 0, 90}, Vector3::right(), Vector3::up()},
           Case{{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
           // Z first, then X, then Y.
           Case{{90, 90, 0}, Vector3::right(), Vector3::back()},
           Case{{0, 90, 90}, Vector3::forward(), Vector3::right()},
           Case{{90, 90, 0}, Vector3::forward(), Vector3::down()},
           Case{{90, 0, 90}, Vector3::right(), Vector3::forward()},
       }) {
    ExpectNear(Quaternion::Euler(c.euler) * c.v, c.rotated);
  }
}

TEST(QuaternionTest, CompositionAndInverse) {
  Quaternion a = Quaternion::Euler(10, 20, 30);
  // The axis is not of unit length, so AngleAxis has to normalize it for this to be a pure
  // rotation.
  Quaternion b = Quaternion::AngleAxis(75, Vector3(1, 2, -1));
  Vector3 v(0.5f, -2, 3);
  // a * b turns by b first, then by a.
  ExpectNear((a * b) * v, a * (b * v), 1e-5f);
  ExpectNear(Quaternion::Inverse(a) * (a * v), v);
  // Equality of quaternions has a tolerance, which absorbs the rounding of the product.
  EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
  EXPECT_EQ(Quaternion::identity() * a, a);
  // Euler is qY * qX * qZ.
  Quaternion expected = Quaternion::AngleAxis(20, Vector3::up()) *
                        Quaternion::AngleAxis(10, Vector3::right()) *
                        Quaternion::AngleAxis(30, Vector3::forward());
  EXPECT_EQ(a, expected);
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
  float angle = 0;
  Vector3 axis;
  // An axis of length 2 comes back with length 1, and the angle in degrees is unaffected by the
  // length.
  Quaternion::AngleAxis(60, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60, 1e-4f);
  ExpectNear(axis, Vector3::up());

  Quaternion::AngleAxis(-45, Vector3::right()).ToAngleAxis(angle, axis);
  // The same rotation as 45 about left, reported as 315 about right or 45 about left.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(angle, axis),
                           Quaternion::AngleAxis(-45, Vector3::right())));

  // The identity turns about no particular axis; right is reported with angle 0, so the caller
  // still gets a unit axis.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_FLOAT_EQ(angle, 0);
  EXPECT_EQ(axis, Vector3::right());

  // A zero axis has no direction to normalize and gives the identity instead of NaN.
  EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, LookRotation) {
  struct Case {
    Vector3 forward;
    Vector3 up;
    Vector3 euler;
  };
  for (const Case& c : {
           Case{Vector3::forward(), Vector3::up(), {0, 0, 0}},
           Case{Vector3::right(), Vector3::up(), {0, 90, 0}},
           Case{Vector3::back(), Vector3::up(), {0, 180, 0}},
           Case{Vector3(1, 0, 1), Vector3::up(), {0, 45, 0}},
           Case{Vector3(0, -1, 1), Vector3::up(), {45, 0, 0}},
           Case{Vector3(0, 5, 5), Vector3::up(), {315, 0, 0}},
           Case{Vector3::forward(), Vector3::right(), {0, 0, 270}},
           Case{Vector3(2, 0, 0), Vector3(1, 3, 0), {0, 90, 0}},  // up need not be orthogonal
           // Forward parallel to up: the shortest turn from forward.
           Case{Vector3::up(), Vector3::up(), {270, 0, 0}},
           Case{Vector3::down(), Vector3::up(), {90, 0, 0}},
       }) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    // The full rotation is compared as well as the forward direction below, because forward alone
    // would not notice a wrong roll about it.
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler))) << c.forward.ToString();
    ExpectNear(q * Vector3::forward(), c.forward.normalized());
  }
  // Without a direction to look in, the result is the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToRotation) {
  struct Case {
    Vector3 from, to;
  };
  // Opposite vectors need care: their cross product is zero, so it gives no axis, and a
  // perpendicular one has to be chosen for the half turn.
  for (const Case& c : {
           Case{Vector3::right(), Vector3::up()},
           Case{Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
           Case{Vector3::up(), Vector3::up()},
           Case{Vector3::up(), Vector3::down()},
           Case{Vector3::right(), Vector3::left() * 4},
           Case{Vector3(1, 1, 0), Vector3(-1, -1, 0)},
       }) {
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    // Lengths play no part, so both vectors are normalized before the comparison.
    ExpectNear(q * c.from.normalized(), c.to.normalized());
    // Matching the angle between the vectors shows that the turn is the shortest, with no extra
    // twist about the target.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, InterpolationHalfway) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  // Halfway, Lerp and Slerp agree by symmetry; elsewhere their angles can differ, so the quarter
  // step below tests Slerp alone.
  EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-2f);
  // Slerp clamps its parameter to 0..1, while SlerpUnclamped carries on: twice a 90 degree turn is
  // 180.
  EXPECT_EQ(Quaternion::Slerp(a, b, 2), b);
  EXPECT_EQ(Quaternion::Slerp(a, b, -1), a);
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
  // The shorter way round: from 10 to 350 passes 0, not 180.
  Quaternion from = Quaternion::Euler(0, 10, 0);
  Quaternion to = Quaternion::Euler(0, 350, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::identity()));
  // Nearly equal rotations still blend.
  Quaternion near = Quaternion::Euler(0, 0.5f, 0);
  // The sine of so small an angle is close to zero, and the usual slerp weights divide by it.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, near, 0.5f), Quaternion::Euler(0, 0.25f, 0)));
}

TEST(QuaternionTest, RotateTowardsAndAngle) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
  EXPECT_FLOAT_EQ(Quaternion::Angle(b, b), 0);
  // Angle treats q and -q as the same rotation, although the equality operator does not.
  EXPECT_FLOAT_EQ(Quaternion::Angle(b, Quaternion(-b.x, -b.y, -b.z, -b.w)), 0);
  // The step is a maximum in degrees: 30 of the 90 are covered here, while a step of 200 stops at
  // the target without overshooting.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
  EXPECT_EQ(Quaternion::RotateTowards(b, b, 5), b);
}

TEST(QuaternionTest, EqualityAndNormalize) {
  Quaternion q = Quaternion::Euler(20, 30, 40);
  EXPECT_TRUE(q == Quaternion(q.x + 1e-4f, q.y, q.z, q.w));
  // One degree apart means a dot product of about 0.99996, which is already outside the tolerance
  // of equality.
  EXPECT_FALSE(q == Quaternion::Euler(20, 30, 41));
  // The engine compares by dot product, so the negated quaternion reads as different.
  EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));

  EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity());
  // A zero quaternion has no length to divide by, so it normalizes to the identity.
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
  Quaternion scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
  // Normalize changes the quaternion in place, while normalized above returns a new one.
  scaled.Normalize();
  EXPECT_EQ(scaled, q);
  EXPECT_EQ(Quaternion::identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

}  // namespace
