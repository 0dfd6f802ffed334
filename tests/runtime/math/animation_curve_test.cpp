/*
 * Checks curve evaluation between keys with Hermite tangents, the hold of the end values outside
 * the key range, and the zero an empty curve gives.
 */
#include "runtime/math/animation_curve.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedEnds) {
  EXPECT_EQ(rt::AnimationCurve().Evaluate(3.0f), 0.0f);
  // Given out of order; sorted by time.
  const rt::AnimationCurve curve({{2.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}});
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  struct Case {
    float time;
    float value;
  };
  // s = t / 2: 3s² - 2s³ + (s³ - 2s² + s) × 2 × 1.
  for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.5f, 0.15625f + 0.28125f},
                        Case{1.0f, 0.5f + 0.25f}, Case{2.0f, 1.0f}, Case{5.0f, 1.0f}}) {
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
  }
  const rt::AnimationCurve linear({{0, 0, 1, 1}, {1, 1, 1, 2}, {3, 5, 2, 2}});
  EXPECT_NEAR(linear.Evaluate(0.25f), 0.25f, 1e-5f) << "tangents of the line give the line";
  // Between (1, 1) and (3, 5) the slope is 2, equal to both tangents there, so time 2 gives 1 + 2
  // = 3.
  EXPECT_NEAR(linear.Evaluate(2.0f), 3.0f, 1e-5f);
}

}  // namespace
