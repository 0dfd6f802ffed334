/*
 * Checks that seeding the shared random generator makes its sequence repeatable and that integer
 * and float ranges keep to their bounds.
 */
#include "runtime/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

std::vector<int> Draw(int seed) {
  rt::Random::InitState(seed);
  std::vector<int> values;
  for (int i = 0; i < 8; ++i) values.push_back(rt::Random::Range(0, 1000));
  return values;
}

TEST(RandomTest, ASeedGivesTheSameSequenceToEveryUser) {
  EXPECT_EQ(Draw(42), Draw(42));
  EXPECT_NE(Draw(42), Draw(43));
  EXPECT_NE(Draw(INT_MIN), Draw(INT_MAX));
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  rt::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int n = rt::Random::Range(0, 360);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 360);
    seen.insert(n);
    // The first bound is included and the second excluded even when reversed, so this gives 6 to
    // 10.
    const int reversed = rt::Random::Range(10, 5);
    ASSERT_GT(reversed, 5);
    ASSERT_LE(reversed, 10);
    const float f = rt::Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    const float v = rt::Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_GT(seen.size(), 300u);
  EXPECT_EQ(rt::Random::Range(4, 4), 4);
  EXPECT_EQ(rt::Random::Range(1.5f, 1.5f), 1.5f);
  // The span of this range does not fit in an int, so computing it in int would overflow.
  const int wide = rt::Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

}  // namespace
