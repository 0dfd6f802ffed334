/*
 * Compares BezierUtil's results with weights worked out by hand and its fixed-degree forms with
 * the general one, within 1e-5 per axis.
 */
#include "scene/bezier_util.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "runtime/math/vector3.h"

namespace {

using Quillory::BezierUtil;
using rt::Vector3;

void ExpectNear(const Vector3& got, const Vector3& want, float t) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << "t = " << t;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << "t = " << t;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << "t = " << t;
}

const std::vector<Vector3> kPoints = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {4, 4, 0}, {0, 5, 5}};

TEST(BezierUtilTest, BernsteinFormWeighsPointsByBinomials) {
  // Degree 4 at t = 0.5: 1, 4, 6, 4, 1 sixteenths.
  const Vector3 want =
      (1 * kPoints[0] + 4 * kPoints[1] + 6 * kPoints[2] + 4 * kPoints[3] + 1 * kPoints[4]) / 16.0f;
  // The degree picks how many points count: degree n reads points 0 to n. Here the result is (17,
  // 29, 23) / 16.
  ExpectNear(BezierUtil::GetBezierPoint(kPoints, 4, 0.5f), want, 0.5f);
  ExpectNear(BezierUtil::GetBezierPoint(kPoints, 0, 0.7f), kPoints[0], 0.7f);
  ExpectNear(BezierUtil::GetBezierPoint(kPoints, 4, 0), kPoints[0], 0);
  ExpectNear(BezierUtil::GetBezierPoint(kPoints, 4, 1), kPoints[4], 1);
  // A negative degree leaves no terms to sum and gives zero, whereas degree 5 needs a sixth point
  // and throws.
  ExpectNear(BezierUtil::GetBezierPoint(kPoints, -1, 0.5f), Vector3::zero(), 0.5f);
  EXPECT_THROW(BezierUtil::GetBezierPoint(kPoints, 5, 0.5f), std::out_of_range);
}

TEST(BezierUtilTest, FixedDegreeFormsMatchTheGeneralOneAndAreNotClamped) {
  const Vector3 &p0 = kPoints[0], &p1 = kPoints[1], &p2 = kPoints[2], &p3 = kPoints[3];
  // Values outside 0 to 1 extend the curve: at t = 2 the degree 2 weights are 1, -4 and 4, which
  // still sum to 1 and give (1, -8, 12).
  for (float t : {-0.5f, 0.0f, 0.3f, 1.0f, 2.0f}) {
    ExpectNear(BezierUtil::GetBezierPoint2(p0, p1, p2, t),
               BezierUtil::GetBezierPoint(kPoints, 2, t), t);
    ExpectNear(BezierUtil::GetBezierPoint3(p0, p1, p2, p3, t),
               BezierUtil::GetBezierPoint(kPoints, 3, t), t);
  }
  // (1 - 2)^2 p0 + 2 * 2 * (1 - 2) p1 + 4 p2
  ExpectNear(BezierUtil::GetBezierPoint2(p0, p1, p2, 2), p0 - 4 * p1 + 4 * p2, 2);
}

TEST(BezierUtilTest, CubicTangentIsTheUnitDerivative) {
  BezierUtil util;
  // Evenly spaced points have the derivative (3, 0, 0) at any t, so a result of length 1 shows
  // that it was normalized.
  ExpectNear(util.BezierTangent3({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.4f), {1, 0, 0},
             0.4f);
  // At the ends the derivative points from p0 to p1 and from p2 to p3.
  ExpectNear(util.BezierTangent3({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, 0), {0, 1, 0}, 0);
  ExpectNear(util.BezierTangent3({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, 1), {0, -1, 0}, 1);
  // Halfway the derivative is 3 * (0.25 * (0, 3, 0) + 0.5 * (3, 0, 0) + 0.25 * (0, -3, 0)) = (4.5,
  // 0, 0), so the vertical parts cancel.
  ExpectNear(util.BezierTangent3({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, 0.5f), {1, 0, 0},
             0.5f);
}

}  // namespace
