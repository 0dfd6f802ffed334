#include "ui/vector_helpers.h"

#include <gtest/gtest.h>

#include <limits>

#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

void ExpectNear(const rt::Vector3& actual, const rt::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(VectorHelpersTest, FlatSlidesAlongTheViewAxis) {
  EXPECT_EQ(Vector3Extensions::Flat({1, 3, 2}, 3), rt::Vector3(1, 3, 2));
  EXPECT_EQ(Vector3Extensions::Flat({0, 0, 0}, 5), rt::Vector3(5, 5, -5));
  EXPECT_EQ(Vector3Extensions::Flat({1, 3, 2}, 0), rt::Vector3(-2, 0, 5));
  EXPECT_EQ(Vector3Extensions::XZ({1, 2, 3}), rt::Vector2(1, 3));
}

TEST(VectorHelpersTest, InRangeTakesTheBoundsInEitherOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float from, to, value;
    bool expected;
  };
  const Case cases[] = {
      {5, 1, 3, true},        {1, 5, 3, true},        {1, 5, 5, true},        {5, 1, 1, true},
      {1, 5, 5.0001f, false}, {1, 5, 0.9999f, false}, {2, 2, 2, true},        {nan, 5, 3, false},
      {1, nan, 3, false},     {1, 5, nan, false},     {nan, nan, nan, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtil::InRange(c.from, c.to, c.value), c.expected)
        << c.from << " " << c.to << " " << c.value;
  }
}

TEST(VectorHelpersTest, ConversionsAndRotations) {
  const rt::Vector3 v(1, 2, 3);
  EXPECT_EQ(GameUtil::ToV3(GameUtil::ToV2(v)), rt::Vector3(1, 0, 3));
  ExpectNear(GameUtil::RotateVector({1, 0, 0}, {0, 1, 0}, 90), {0, 0, -1});
  ExpectNear(GameUtil::RotateVector({1, 0, 0}, {0, 0, 1}, 90), {0, 1, 0});
  // z first, then x, then y: (1, 0, 0) turns to (0, 1, 0) about z, then to (0, 0, 1) about x.
  ExpectNear(GameUtil::RotateVector3({1, 0, 0}, {90, 0, 90}), {0, 0, 1});
  ExpectNear(GameUtil::RotateVector3({0, 0, 1}, {0, 90, 0}), {1, 0, 0});
}

}  // namespace
