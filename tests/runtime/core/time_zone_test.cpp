/*
 * Checks that a custom time zone with a fixed offset converts Unix seconds to wall clock time and
 * back.
 */
#include "runtime/core/time_zone.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeZoneTest, FixedOffsetWallClockBothWays) {
  auto zone = rt::TimeZoneInfo::CreateCustomTimeZone("z", 8 * 3600, "(GMT+08:00)Z", "Z");
  EXPECT_EQ(zone->Id(), "z");
  EXPECT_EQ(zone->BaseUtcOffsetSeconds(), 8 * 3600);
  struct Case {
    std::int64_t unix_seconds;
    rt::CivilTime local;
  };
  // The second case is -28801 seconds; adding the 28800 of the offset gives -1, one second before
  // midnight of 1 January 1970.
  const Case cases[] = {
      {0, {1970, 1, 1, 8, 0, 0}},
      {-8 * 3600 - 1, {1969, 12, 31, 23, 59, 59}},
      {951782400 - 8 * 3600, {2000, 2, 29, 0, 0, 0}},  // a leap day
      {1767225599, {2026, 1, 1, 7, 59, 59}},
      {4102444800, {2100, 1, 1, 8, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone->FromUnixSeconds(c.unix_seconds), c.local) << c.unix_seconds;
    EXPECT_EQ(zone->ToUnixSeconds(c.local), c.unix_seconds);
  }
}

}  // namespace
