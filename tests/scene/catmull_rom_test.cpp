#include "scene/catmull_rom.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "runtime/math/vector3.h"

namespace {

using Quillory::CatmullRom;
using rt::Vector3;

void ExpectNear(const Vector3& got, const Vector3& want, const char* what, float value) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what << " at " << value;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what << " at " << value;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what << " at " << value;
}

void ExpectSame(const CatmullRom::CatmullRomPoint& a, const CatmullRom::CatmullRomPoint& b) {
  EXPECT_EQ(a.position.x, b.position.x);
  EXPECT_EQ(a.position.y, b.position.y);
  EXPECT_EQ(a.position.z, b.position.z);
  EXPECT_EQ(a.tangent.x, b.tangent.x);
  EXPECT_EQ(a.tangent.z, b.tangent.z);
}

TEST(CatmullRomTest, StraightPathAndClampedEnds) {
  CatmullRom spline = CatmullRom::CreateFromConfig({{0, 0, 0}, {10, 0, 0}}, {0, 1}, 10);
  EXPECT_EQ(spline.TotalDistance(), 10.0f);

  CatmullRom::CatmullRomPoint mid = spline.GetPoint(0.5f);
  ExpectNear(mid.position, {5, 0, 0}, "position", 0.5f);
  ExpectNear(mid.tangent, {1, 0, 0}, "tangent", 0.5f);
  ExpectNear(mid.normal, {0, 0, 0.5f}, "normal", 0.5f);

  ExpectSame(spline.GetPoint(0), spline.GetPoint(0.001f));
  ExpectSame(spline.GetPoint(-3), spline.GetPoint(0.001f));
  ExpectSame(spline.GetPoint(1), spline.GetPoint(0.999f));
  // With both end tangents (5, 0, 0), x(t) = -10t^3 + 15t^2 + 5t.
  const float t = 0.001f;
  EXPECT_NEAR(spline.GetPoint(0).position.x, -10 * t * t * t + 15 * t * t + 5 * t, 1e-6f);
}

TEST(CatmullRomTest, SegmentBoundaryLiesOnTheControlPoint) {
  CatmullRom spline({{0, 0, 0}, {4, 0, 2}, {8, 0, 0}}, {0, 0.5f, 1}, 9);
  ExpectNear(spline.GetPoint(0.5f).position, {4, 0, 2}, "position", 0.5f);
}

// Hand-computed at t = 0.5 of each segment of a four-point path, where h00 = h01 = 1/2,
// h10 = 1/8, h11 = -1/8 and the tangent weights are -3/2, -1/4, 3/2, -1/4.
TEST(CatmullRomTest, HandComputedPointsOnEachSegment) {
  CatmullRom spline({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 0.25f, 0.75f, 1}, 3);
  struct Case {
    float value;
    Vector3 position, tangent;
  };
  const Case cases[] = {
      // First segment: the missing point before P0 is P0, so m0 = (P1 - P0) / 2.
      {0.125f, {0.5f, 0, -0.0625f}, Vector3(1.25f, 0, -0.125f).normalized()},
      // Middle segment: m0 = (P2 - P0) / 2, m1 = (P3 - P1) / 2.
      {0.5f, {1.125f, 0, 0.5f}, {0, 0, 1}},
      // Last segment: the missing point after P3 is P3, so m1 = (P3 - P2) / 2.
      {0.875f, {0.5f, 0, 1.0625f}, Vector3(-1.25f, 0, -0.125f).normalized()},
  };
  for (const Case& c : cases) {
    CatmullRom::CatmullRomPoint p = spline.GetPoint(c.value);
    ExpectNear(p.position, c.position, "position", c.value);
    ExpectNear(p.tangent, c.tangent, "tangent", c.value);
    ExpectNear(p.normal, Vector3::Cross(c.tangent, Vector3::up()).normalized() * 0.5f, "normal",
               c.value);
  }
  ExpectNear(spline.GetPoint(0.5f).normal, {-0.5f, 0, 0}, "normal", 0.5f);
}

TEST(CatmullRomTest, DataOutsideTheContractThrowsInsteadOfReadingPastTheEnd) {
  EXPECT_THROW(CatmullRom({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1}, 2), std::out_of_range);
  EXPECT_THROW(CatmullRom({{0, 0, 0}}, {0}, 0).GetPoint(0.5f), std::out_of_range);
  EXPECT_THROW(CatmullRom({}, {}, 0).GetPoint(0.5f), std::out_of_range);
  // The last progress value below the clamped fraction leaves no segment beyond it.
  EXPECT_THROW(CatmullRom({{0, 0, 0}, {1, 0, 0}}, {0, 0.5f}, 1).GetPoint(0.9f), std::out_of_range);
  // Extra progress values are ignored.
  ExpectNear(CatmullRom({{0, 0, 0}, {10, 0, 0}}, {0, 1, 7}, 10).GetPoint(0.5f).position, {5, 0, 0},
             "position", 0.5f);
}

}  // namespace
