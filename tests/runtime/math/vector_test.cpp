/*
 * Pins down the numeric behaviour of the scalar helpers, the vectors and the colours: wrapping,
 * clamping, rounding, tolerances and the results for degenerate input. Memory traits and
 * handedness are checked with static_assert, so a break there stops the build; the rest runs as
 * independent cases that share no state. Many cases walk a table of a local Case struct. EXPECT_EQ
 * on vectors goes through their own ==, which tolerates tiny differences, so such a check is not a
 * comparison of bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "runtime/math/color.h"
#include "runtime/math/mathf.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/math/vector4.h"

namespace {

using rt::Color;
using rt::Color32;
using rt::Mathf;
using rt::Vector2;
using rt::Vector3;
using rt::Vector4;

// Compares each component on its own, so a failure names the axis and prints the whole vector. The
// tolerance is absolute, and EXPECT instead of ASSERT lets all three axes report.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

// Trivially copyable values may be copied with memcpy. A virtual function or a user-written copy
// constructor or destructor in one of these types stops the build here.
static_assert(std::is_trivially_copyable_v<Vector2>);
static_assert(std::is_trivially_copyable_v<Vector3>);
static_assert(std::is_trivially_copyable_v<Vector4>);
static_assert(std::is_trivially_copyable_v<Color>);
static_assert(std::is_trivially_copyable_v<Color32>);
// Left-handed: right x up is forward.
static_assert(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
// Being static_asserts, these checks also need Cross, the named directions and == to stay
// constexpr.
static_assert(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());

TEST(MathfTest, AngleWrapping) {
  struct Case {
    float current, target, delta;
  };
  // The shortest turn lies in (-180, 180]: 10 to 350 is 340, less a full turn -20, and both
  // half-turn rows come out as +180. Whole turns in the start drop out, so 720 to 45 is 45.
  for (const Case& c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180},
                        Case{0, -180, 180}, Case{0, 190, -170}, Case{720, 45, 45}}) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta)
        << c.current << " -> " << c.target;
  }
  // The result stays in [0, length): -10 wraps to 350, where fmod would keep it negative, and a
  // whole multiple gives 0, not the length.
  EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
  EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0);
  // The value climbs to the length and falls back, with a period of twice the length: for 2, the
  // input 3 is one past the top and gives 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 2), 0);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
  // Half the shortest turn is added to the start without wrapping the sum: 350 + 20 / 2 is 360,
  // not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
  // The target is 20 degrees ahead. A step of 30 covers that gap, so the target comes back as it
  // was passed, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, InterpolationAndRounding) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  // A value past the end clamps to 1. With equal ends, where the division would be by zero, the
  // answer is 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
  // 0.25 eases to 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625 of the range.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
  EXPECT_FLOAT_EQ(Mathf::Sign(-0.5f), -1);

  // Halves round to the even neighbour.
  struct Case {
    float value;
    int rounded;
  };
  for (const Case& c :
       {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-2.6f, -3}, Case{0.49f, 0}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
    EXPECT_FLOAT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
  }
  // Truncation would turn -0.5 into 0 in both calls; floor has to reach -1.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);

  // The tolerance depends on the size of the operands: near 1 a gap of 1e-7 passes, while next to
  // zero even 1e-30 is too far.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
  float value = 0;
  float velocity = 0;
  float previous = value;
  for (int frame = 0; frame < 180; ++frame) {
    // The velocity is updated through its reference, so the same variable has to go into each
    // frame. 180 frames of 1/60 s are 3 s, ten times the smoothing time, which is enough to
    // settle.
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f) << "frame " << frame;
    ASSERT_GE(value, previous) << "frame " << frame;
    previous = value;
  }
  EXPECT_NEAR(value, 10, 1e-3f);
  EXPECT_NEAR(velocity, 0, 1e-2f);

  // From above, the same the other way round.
  value = 20;
  // Cleared so that the second run starts from rest and does not inherit what the first one left
  // behind.
  velocity = 0;
  for (int frame = 0; frame < 180; ++frame) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_GE(value, 10.0f) << "frame " << frame;
  }
  EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  float value = 0;
  float velocity = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // Without the cap, a smoothing time of 0.1 s would bring the value close to 100 within these
    // 60 frames.
    value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
  }
  // At most 2 units per second for one second.
  EXPECT_GT(value, 1.0f);
  EXPECT_LE(value, 2.0f);
}

TEST(MathfTest, SmoothDampZeroStepKeepsVelocityFinite) {
  float velocity = 0;
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0), 5);
  EXPECT_FLOAT_EQ(velocity, 0);

  // With a zero step the value must stay put, and a velocity worked out as distance over time must
  // not turn into infinity or NaN, which would spoil the frames after it.
  velocity = 3;
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, Mathf::Infinity, 0), 1);
  EXPECT_TRUE(std::isfinite(velocity));
  // And the next real step still moves.
  EXPECT_GT(Mathf::SmoothDamp(1, 5, velocity, 0.3f, Mathf::Infinity, 0.02f), 1);
}

TEST(MathfTest, SmoothDampAngleTakesShortWay) {
  float velocity = 0;
  float angle = 350;
  for (int frame = 0; frame < 120; ++frame) {
    // The target 10 counts as 20 degrees ahead of 350 and the angle is not wrapped, so it settles
    // at 370. Past 360 the way stays the same: from 365 the shortest turn to 10 is still 5
    // upwards.
    angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
  }
  EXPECT_NEAR(angle, 370, 1e-2f);
}

TEST(FormatFixedTest, EngineInvariantText) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  // Ties go away from zero here, so 2.5 without decimals is 3, while Mathf::RoundToInt gives 2.
  // Rounding can carry into a new digit, as 99.999 does, and large values are written without an
  // exponent.
  for (const Case& c : {
           Case{1.0f, 2, "1.00"},
           Case{0.0f, 2, "0.00"},
           Case{-0.0f, 2, "0.00"},
           Case{0.125f, 2, "0.13"},  // a tie rounds away from zero
           Case{-0.125f, 2, "-0.13"},
           Case{1.005f, 2, "1.01"},   // 1.00499999 at seven digits is 1.005000
           Case{-0.001f, 2, "0.00"},  // no minus sign on a zero result
           Case{2.5f, 0, "3"},
           Case{123456.7f, 2, "123456.70"},
           Case{1e10f, 2, "10000000000.00"},
           Case{0.000005f, 5, "0.00001"},
           Case{0.0000049f, 5, "0.00000"},
           Case{1e-10f, 5, "0.00000"},
           Case{99.999f, 2, "100.00"},
           Case{0.70710677f, 5, "0.70711"},
           Case{1.0f / 3.0f, 3, "0.333"},
       }) {
    EXPECT_EQ(rt::FormatFixed(c.value, c.decimals), c.text) << c.value;
  }
  EXPECT_EQ(rt::FormatFixed(std::nanf(""), 2), "NaN");
  EXPECT_EQ(rt::FormatFixed(-Mathf::Infinity, 2), "-Infinity");
}

TEST(VectorTest, ToStringUsesTwoDecimals) {
  EXPECT_EQ(Vector3(1, -2.5f, 0.333f).ToString(), "(1.00, -2.50, 0.33)");
  EXPECT_EQ(Vector2(0.5f, 10).ToString(), "(0.50, 10.00)");
  EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
}

TEST(VectorTest, EqualityUsesEngineTolerance) {
  // Equality tests the squared length of the difference against a small limit, so == is not
  // transitive: a chain of equal neighbours can end in two unequal vectors.
  Vector3 a(1, 2, 3);
  EXPECT_TRUE(a == Vector3(1, 2, 3.000005f));  // squared difference 2.5e-11
  EXPECT_FALSE(a == Vector3(1, 2, 3.00002f));  // 4e-10
  EXPECT_TRUE(a != Vector3(1, 2, 3.00002f));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
  EXPECT_FALSE(Vector4(0, 0, 0, 1) == Vector4(0, 0, 0, 1.0001f));
}

TEST(VectorTest, MagnitudeAndNormalize) {
  Vector3 v(3, 4, 0);
  EXPECT_FLOAT_EQ(v.magnitude(), 5);
  EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25);
  EXPECT_EQ(v.normalized(), Vector3(0.6f, 0.8f, 0));
  v.Normalize();
  EXPECT_EQ(v, Vector3(0.6f, 0.8f, 0));
  // Below 1e-5 in length a vector normalizes to zero.
  EXPECT_EQ(Vector3(9e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized(), Vector3::right());
  EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero());
  EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).normalized(), Vector4::zero());
  EXPECT_EQ(Vector4(0, 0, 0, 2).normalized(), Vector4(0, 0, 0, 1));
}

TEST(VectorTest, ArithmeticAndIndexing) {
  Vector3 a(1, 2, 3);
  Vector3 b(4, 5, 6);
  EXPECT_EQ(a + b, Vector3(5, 7, 9));
  EXPECT_EQ(b - a, Vector3(3, 3, 3));
  EXPECT_EQ(-a, Vector3(-1, -2, -3));
  EXPECT_EQ(a * 2, Vector3(2, 4, 6));
  EXPECT_EQ(2 * a, Vector3(2, 4, 6));
  EXPECT_EQ(b / 2, Vector3(2, 2.5f, 3));
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, 10, 18));
  EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
  EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32);
  EXPECT_FLOAT_EQ(Vector3::Distance(a, b), std::sqrt(27.0f));

  // The index operator hands out a reference, so the write shows in z as well. Negative indexes
  // throw just like those past the end.
  a[2] = 7;
  EXPECT_FLOAT_EQ(a[2], 7);
  EXPECT_FLOAT_EQ(a.z, 7);
  EXPECT_THROW(a[3], std::out_of_range);
  EXPECT_THROW(a[-1], std::out_of_range);
  EXPECT_THROW(Vector2()[2], std::out_of_range);
  EXPECT_THROW(Vector4()[4], std::out_of_range);
}

TEST(VectorTest, Conversions) {
  // Missing components become 0, w included. Narrowing drops the trailing ones: (1, 2, 3, 4)
  // becomes (1, 2, 3) with no division by w.
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(Vector3(Vector2(1, 2), 5), Vector3(1, 2, 5));
  EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
  EXPECT_EQ(Vector4(Vector2(1, 2)), Vector4(1, 2, 0, 0));
  EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
  EXPECT_EQ(static_cast<Vector2>(Vector4(1, 2, 3, 4)), Vector2(1, 2));
}

TEST(VectorTest, Angles) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180);
  // (1, 1, 0) is not of unit length, so the result must not depend on length. A zero vector has no
  // direction and yields 0, not NaN.
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45, 1e-4f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
  // Turning right towards forward is a negative turn about up (left-handed).
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90);
  // forward x right points along up, hence the positive sign; swapping the arguments flips it.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90);
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 0), Vector2(-1, 0)), 180);
}

TEST(VectorTest, ProjectionsAndReflection) {
  // The axis needs no unit length: dot product 2 over squared length 4 is 0.5, and 0.5 * (2, 0, 0)
  // is (1, 0, 0).
  EXPECT_EQ(Vector3::Project(Vector3(1, 1, 0), Vector3(2, 0, 0)), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3::Project(Vector3(1, 1, 0), Vector3::zero()), Vector3::zero());
  // Here 3 / 9 * (0, 3, 0) = (0, 1, 0) is taken away. A zero normal takes nothing away, so the
  // vector comes back unchanged.
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 1, 0), Vector3(0, 3, 0)), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 1, 0), Vector3::zero()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
  EXPECT_EQ(Vector4::Project(Vector4(1, 1, 0, 0), Vector4(0, 2, 0, 0)), Vector4(0, 1, 0, 0));
}

TEST(VectorTest, MovementAndLimits) {
  struct Case {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  };
  // The step is a length along the line, not an amount per axis: (0, 3, 4) is 5 away, so 2.5 goes
  // half way. Equal points give no direction and must return the point itself.
  for (const Case& c : {
           Case{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
           Case{{0, 0, 0}, {10, 0, 0}, 20, {10, 0, 0}},
           Case{{0, 0, 0}, {10, 0, 0}, -3, {-3, 0, 0}},  // a negative step moves away
           Case{{1, 1, 1}, {1, 1, 1}, 5, {1, 1, 1}},
           Case{{0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2}},
       }) {
    ExpectNear(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
  EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0, -4), 1), Vector2(0, -1));
  EXPECT_EQ(Vector3::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 2), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), -1), Vector3(0, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3(1, 0, 0), Vector3(2, 0, 0), 2), Vector3(3, 0, 0));
  // Min and Max work per component, so the result can mix both inputs and equal neither.
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(1, 4, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(2, 5, 3));
}

TEST(ColorTest, ConstantsAndArithmetic) {
  EXPECT_EQ(Color(), Color::clear());
  EXPECT_FLOAT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1);
  EXPECT_EQ(Color::grey(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
  // Arithmetic includes alpha and does not clamp, so two opaque colours add up to an alpha of 2.
  EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
  EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::white() / 2, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_THROW(Color()[4], std::out_of_range);
}

TEST(ColorTest, BytesRoundAndClamp) {
  // 0.5 * 255 = 127.5 rounds to 128; channels outside 0..1 end at 0 or 255 and do not wrap round
  // in the byte.
  EXPECT_EQ(Color32(Color(1, 0.5f, -0.2f, 1.7f)), Color32(255, 128, 0, 255));
  EXPECT_EQ(Color32(Color(0.2f, 0.4f, 0.6f, 0)), Color32(51, 102, 153, 0));
  EXPECT_EQ(static_cast<Color>(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
  // Half way is 127.5 here too, but the interpolation drops the fraction, unlike the conversion
  // from Color.
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
            Color32(127, 127, 127, 127));
  EXPECT_EQ(Color32(255, 128, 0, 255).ToString(), "RGBA(255, 128, 0, 255)");
}

TEST(ColorTest, HsvConversion) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn. In (0.2, 0.4, 0.6) blue is largest, so v = 0.6, s = 0.4 /
  // 0.6 and h = (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12. Greys have no hue and black no saturation
  // either; these read as 0.
  for (const Case& c : {
           Case{Color::red(), 0, 1, 1},
           Case{Color::green(), 1.0f / 3.0f, 1, 1},
           Case{Color::blue(), 2.0f / 3.0f, 1, 1},
           Case{Color::cyan(), 0.5f, 1, 1},
           Case{Color::magenta(), 5.0f / 6.0f, 1, 1},
           Case{Color::gray(), 0, 0, 0.5f},
           Case{Color::black(), 0, 0, 0},
           Case{Color(0.2f, 0.4f, 0.6f), 7.0f / 12.0f, 2.0f / 3.0f, 0.6f},
       }) {
    // No row expects -1, so an output left unwritten shows up, which a start value of 0 would hide
    // in several rows.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb.ToString();
    EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb.ToString();
    EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb.ToString();
    EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.rgb.ToString();
  }
  // Hue wraps; with hdr off the result is clamped.
  EXPECT_EQ(Color::HSVToRGB(1.5f, 1, 1), Color::cyan());
  EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::white());
  EXPECT_EQ(Color::HSVToRGB(0, 0, 2, true), Color(2, 2, 2, 1));
}

}  // namespace
