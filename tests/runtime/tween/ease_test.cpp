/*
 * Pins the integer value of selected easing curves, the range `IsEase` accepts, the default curve,
 * and the output of `EaseValue` for the curves in a table. Every table row is sampled at both ends
 * and at two inner points, so a swapped or mistyped formula shows up under the number of its ease.
 */
#include "runtime/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::Ease;

TEST(EaseTest, NumberedAsTheScriptsPassThem) {
  EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
  EXPECT_EQ(static_cast<int>(Ease::InSine), 2);
  EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
  EXPECT_EQ(static_cast<int>(Ease::OutQuart), 12);
  EXPECT_EQ(static_cast<int>(Ease::OutExpo), 18);
  EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
  EXPECT_TRUE(rt::IsEase(0));
  EXPECT_TRUE(rt::IsEase(31));
  EXPECT_FALSE(rt::IsEase(32));
  EXPECT_FALSE(rt::IsEase(-1));
  // `Unset` is evaluated as the default curve: at 0.3 both sides give 1 - 0.7 * 0.7 = 0.51.
  EXPECT_EQ(rt::kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(rt::EaseValue(Ease::Unset, 0.3f), rt::EaseValue(Ease::OutQuad, 0.3f));
}

// Each curve at 0, 1/4, 1/2 and 1, the middle values worked out by hand from the formulas.
TEST(EaseTest, CurvesMatchTheirFormulas) {
  struct Case {
    Ease ease;
    float quarter;
    float half;
  };
  // The rows check each other: at one half an In curve and its Out curve add up to 1 (InBounce
  // 0.234375, OutBounce 0.765625), and the InOut curves give 0.5. Back and Elastic leave the range
  // 0 to 1, so `EaseValue` must not clamp its result.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InSine, 0.07612047f, 0.29289322f},
      {Ease::OutSine, 0.38268343f, 0.70710678f},
      {Ease::InOutSine, 0.14644661f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::InQuart, 0.00390625f, 0.0625f},
      {Ease::OutQuart, 0.68359375f, 0.9375f},
      {Ease::InOutQuart, 0.03125f, 0.5f},
      {Ease::InQuint, 0.0009765625f, 0.03125f},
      {Ease::OutQuint, 0.76269531f, 0.96875f},
      {Ease::InOutQuint, 0.015625f, 0.5f},
      {Ease::InExpo, 0.0055242717f, 0.03125f},
      {Ease::OutExpo, 0.82322330f, 0.96875f},
      {Ease::InOutExpo, 0.015625f, 0.5f},
      {Ease::InCirc, 0.031754163f, 0.13397460f},
      {Ease::OutCirc, 0.66143783f, 0.86602540f},
      {Ease::InOutCirc, 0.066987298f, 0.5f},
      {Ease::InElastic, -0.0055242717f, -0.015625f},
      {Ease::OutElastic, 0.91161165f, 1.015625f},
      {Ease::InOutElastic, 0.011969444f, 0.5f},
      {Ease::InBack, -0.064136563f, -0.0876975f},
      {Ease::OutBack, 0.81740969f, 1.0876975f},
      {Ease::InOutBack, -0.099681844f, 0.5f},
      {Ease::InBounce, 0.02734375f, 0.234375f},
      {Ease::OutBounce, 0.47265625f, 0.765625f},
      {Ease::InOutBounce, 0.1171875f, 0.5f},
  };
  for (const Case& c : cases) {
    const std::string name = "ease " + std::to_string(static_cast<int>(c.ease));
    // The ends need care in the exponential curves: 2^(10(t - 1)) gives 0.00552 at 1/4 as in the
    // table, but about 0.001 at 0, far outside this tolerance.
    EXPECT_NEAR(rt::EaseValue(c.ease, 0.0f), 0.0f, 1e-6f) << name;
    EXPECT_NEAR(rt::EaseValue(c.ease, 1.0f), 1.0f, 1e-6f) << name;
    EXPECT_NEAR(rt::EaseValue(c.ease, 0.25f), c.quarter, 2e-6f) << name;
    EXPECT_NEAR(rt::EaseValue(c.ease, 0.5f), c.half, 2e-6f) << name;
  }
}

}  // namespace
