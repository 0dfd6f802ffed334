/*
 * Checks that date text is read by the invariant culture's rules whatever locale the machine uses,
 * that times are written in one fixed string form, and that instants move to the machine's zone.
 * The fixture pins the zone and the C locale before each test and puts the zone back afterwards,
 * because both are state of the whole process. Parsing also takes a fixed current time, which
 * supplies the date parts a text leaves out.
 */
#include "engine/date_time_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Tessary::LocalDateTime;

// Builds an expected value straight from calendar arithmetic, without the parser under test. Ticks
// are tenths of a microsecond: half a second is 5000000.
LocalDateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0,
                 std::int64_t ticks = 0) {
  return LocalDateTime(local_days(year(y) / month(mo) / day(d)).time_since_epoch() + hours(h) +
                       minutes(mi) + seconds(s) + Tessary::DateTimeTicks(ticks));
}

// Zone-dependent cases run with a known zone, and every case with a machine locale whose date
// order differs from the invariant one.
class DateTimeTextTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    // The copy is needed because setenv may invalidate the pointer from getenv. An empty optional
    // records that TZ was unset, which differs from set but empty.
    saved_tz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC-02", 1);  // two hours east of UTC, no daylight saving
    // The C library rereads TZ here; without the call it could go on using the earlier zone.
    tzset();
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // Fills the gaps in partial texts: "1/5" takes the year 2023 from it, and "10:20" takes the
  // whole date 2023-07-14.
  const LocalDateTime now_ = At(2023, 7, 14, 9, 30, 0);
  std::optional<std::string> saved_tz_;
};

TEST_F(DateTimeTextTest, ParsesTheInvariantCulturesForms) {
  struct Case {
    const char* text;
    LocalDateTime expected;
  };
  // Slashed dates put the month first. Two-digit years split between 24 and 50: "1/5/24" is 2024,
  // "1/5/50" is 1950. Digits past the seventh of a fraction are cut. Zoned texts go through UTC:
  // 10:20:30+05:30 is 04:50:30 UTC, so 06:50:30 here, and 23:00 -0100 is midnight UTC, so 02:00 on
  // the next day.
  const std::vector<Case> cases = {
      {"2024-01-05", At(2024, 1, 5)},
      {"2024-1-5", At(2024, 1, 5)},
      {"2024/01/05 10:20", At(2024, 1, 5, 10, 20)},
      {"2024.01.05", At(2024, 1, 5)},
      {"2024-01-05 10:20:30", At(2024, 1, 5, 10, 20, 30)},
      {"2024-01-05T10:20:30", At(2024, 1, 5, 10, 20, 30)},
      {"2024-01-05T10:20:30.1234567", At(2024, 1, 5, 10, 20, 30, 1234567)},
      {"2024-01-05T10:20:30.5", At(2024, 1, 5, 10, 20, 30, 5000000)},
      {"2024-01-05T10:20:30.123456789", At(2024, 1, 5, 10, 20, 30, 1234567)},
      {"01/05/2024", At(2024, 1, 5)},
      {"1/5/2024 3:04:05 PM", At(2024, 1, 5, 15, 4, 5)},
      {"12/31/2024 12:00:00 AM", At(2024, 12, 31, 0, 0, 0)},
      {"12/31/2024 12:00 PM", At(2024, 12, 31, 12, 0, 0)},
      {"1/5/24", At(2024, 1, 5)},
      {"1/5/50", At(1950, 1, 5)},
      {"1/5", At(2023, 1, 5)},
      {"2024-03", At(2024, 3, 1)},
      {"Jan 5, 2024", At(2024, 1, 5)},
      {"5 January 2024", At(2024, 1, 5)},
      {"january 5 2024 10:00", At(2024, 1, 5, 10)},
      {"2024 Jan 5", At(2024, 1, 5)},
      {"Mar 2024", At(2024, 3, 1)},
      {"Mar 7", At(2023, 3, 7)},
      {"Friday, 05 January 2024", At(2024, 1, 5)},
      {"  2024-02-29  ", At(2024, 2, 29)},
      {"10:20", At(2023, 7, 14, 10, 20)},
      {"10:20:30 pm", At(2023, 7, 14, 22, 20, 30)},
      {"9 AM", At(2023, 7, 14, 9)},
      {"0001-01-01 00:00:00", At(1, 1, 1)},
      {"9999-12-31 23:59:59", At(9999, 12, 31, 23, 59, 59)},
      // With a zone the instant is given on the local clock (two hours east here).
      {"2024-01-05T10:20:30Z", At(2024, 1, 5, 12, 20, 30)},
      {"Fri, 05 Jan 2024 10:20:30 GMT", At(2024, 1, 5, 12, 20, 30)},
      {"2024-01-05T10:20:30+05:30", At(2024, 1, 5, 6, 50, 30)},
      {"2024-01-05 23:00 -0100", At(2024, 1, 6, 2, 0, 0)},
  };
  for (const Case& c : cases) {
    auto parsed = Tessary::ParseInvariantDateTime(c.text, now_);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // Compared as text first, so that a mismatch prints readable dates; the next check also
    // catches ticks, which the text form drops.
    EXPECT_EQ(Tessary::FormatDateString(*parsed), Tessary::FormatDateString(c.expected)) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
}

TEST_F(DateTimeTextTest, RefusesWhatIsNotADate) {
  // Some of these are near misses of accepted forms: 5 January 2024 was a Friday, so "Thursday"
  // contradicts it, and a bare hour needs AM or PM. The form FormatDateString writes, with its
  // underscore, is refused too, so its output cannot be parsed back.
  for (const char* text : {"",
                           "   ",
                           "hello",
                           "2024",
                           "2024-13-01",
                           "2023-02-29",
                           "2024-04-31",
                           "2024-01-00",
                           "13/01/2024",
                           "31.12.2024",
                           "25:00",
                           "10:60",
                           "10:20:61",
                           "13:00 PM",
                           "2024-01-05 10",
                           "Thursday, 05 January 2024",
                           "Friday",
                           "January",
                           "2024-01/05",
                           "2024-01-05T",
                           "2024-01-05 10:20 +15:00",
                           "2024-01-05 10:20 X",
                           "10000-01-01",
                           "0000-01-01",
                           "1/2/3/4",
                           "Jan Feb 5",
                           "2024-01-05_10-20-30",
                           "99999999999-1-1",
                           "2024-01-05 10:20:30.",
                           "\xC3\xA9t\xC3\xA9"}) {
    EXPECT_EQ(Tessary::ParseInvariantDateTime(text, now_), std::nullopt) << text;
  }
}

TEST_F(DateTimeTextTest, FormatsTheDateString) {
  // One tick short of the next second still prints 09: fractions are cut, not rounded.
  EXPECT_EQ(Tessary::FormatDateString(At(2024, 1, 5, 7, 8, 9, 9999999)), "2024-01-05_07-08-09");
  EXPECT_EQ(Tessary::FormatDateString(Tessary::MinDateTime()), "0001-01-01_00-00-00");
  EXPECT_EQ(Tessary::FormatDateString(At(9999, 12, 31, 23, 59, 59)), "9999-12-31_23-59-59");
}

TEST_F(DateTimeTextTest, LocalTimeFollowsTheMachinesZone) {
  // 23:00 UTC on 1 June plus two hours is 01:00 on 2 June, so the date has to change as well.
  const sys_time<Tessary::DateTimeTicks> instant(sys_days(year(2024) / 6 / 1) + hours(23));
  EXPECT_EQ(Tessary::ToLocalDateTime(instant), At(2024, 6, 2, 1));
}

}  // namespace
