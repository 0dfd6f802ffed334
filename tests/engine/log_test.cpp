#include "engine/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"

namespace {

using rt::LogType;

// A local wall-clock time with milliseconds.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second, int millis) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local)) +
         std::chrono::milliseconds(millis);
}

std::chrono::system_clock::time_point MorningClock() { return LocalTime(2024, 3, 2, 9, 5, 3, 7); }
std::chrono::system_clock::time_point EveningClock() {
  return LocalTime(2023, 12, 31, 23, 59, 59, 999);
}

class LogTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetClock(&MorningClock); }
  void TearDown() override {
    Log::SetClock(nullptr);
    Log::SetCurLogType(Log::LogType::Info);
  }
  rt::LogCapture capture_;
};

TEST_F(LogTest, LinesStartWithTheLocalTime) {
  EXPECT_EQ(Log::CurLogType(), Log::LogType::Info);
  Log::LogInfo("x");
  Log::SetClock(&EveningClock);
  Log::LogWarning(42);
  Log::LogInfoFormat("{0}/{1}", {1, 2.5});
  auto entries = capture_.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].message, "2024-03-02 9:05:03.007 x");
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[1].message, "2023-12-31 23:59:59.999 42");
  EXPECT_EQ(entries[1].type, LogType::Warning);
  EXPECT_EQ(entries[2].message, "2023-12-31 23:59:59.999 1/2.5");
}

TEST_F(LogTest, ExceptionWritesTheStampAloneThenTheExceptionEntry) {
  Log::LogException(std::runtime_error("boom"));
  auto entries = capture_.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[0].message, "2024-03-02 9:05:03.007 ");
  EXPECT_EQ(entries[1].type, LogType::Exception);
  EXPECT_EQ(entries[1].message, "std::runtime_error: boom");
}

TEST_F(LogTest, LevelFilter) {
  struct Case {
    Log::LogType level;
    std::size_t info, warning, error, exception;
  };
  const std::vector<Case> cases = {
      {Log::LogType::None, 0, 0, 0, 0},  {Log::LogType::Exception, 0, 0, 0, 1},
      {Log::LogType::Error, 0, 0, 1, 1}, {Log::LogType::Warning, 0, 1, 1, 1},
      {Log::LogType::Info, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    capture_.Clear();
    Log::SetCurLogType(c.level);
    Log::LogInfo("i");
    Log::LogInfoFormat("{0}", {"f"});
    Log::LogWarning("w");
    Log::LogError("e");
    Log::LogException(std::logic_error("x"));
    const int level = static_cast<int>(c.level);
    EXPECT_EQ(capture_.Count(LogType::Log), 2 * c.info + c.exception) << level;
    EXPECT_EQ(capture_.Count(LogType::Warning), c.warning) << level;
    EXPECT_EQ(capture_.Count(LogType::Error), c.error) << level;
    EXPECT_EQ(capture_.Count(LogType::Exception), c.exception) << level;
  }
}

TEST_F(LogTest, FormatErrorsReachTheCallerEvenWhenFilteredOut) {
  Log::SetCurLogType(Log::LogType::None);
  EXPECT_THROW(Log::LogInfoFormat("{1}", {0}), Tessary::FormatException);
  EXPECT_TRUE(capture_.Entries().empty());
}

}  // namespace
