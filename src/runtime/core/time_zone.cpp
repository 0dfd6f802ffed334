/*
 * Converts between Unix seconds and wall-clock fields for a zone whose offset never changes. Both
 * directions go through a count of days since 1970-01-01 plus the seconds within the day, and the
 * chrono calendar turns that count into a date and back. The offset is added on the way to local
 * time and subtracted on the way back.
 */
#include "runtime/core/time_zone.h"

#include <chrono>

namespace rt {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down for a positive b, where C++ division rounds towards zero: FloorDiv(-1, 86400) is -1,
// not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

TimeZoneInfo::TimeZoneInfo(std::string id, std::int64_t offset, std::string displayName,
                           std::string standardName)
    : id_(std::move(id)),
      offset_(offset),
      display_name_(std::move(displayName)),
      standard_name_(std::move(standardName)) {}

std::shared_ptr<const TimeZoneInfo> TimeZoneInfo::CreateCustomTimeZone(
    std::string id, std::int64_t baseUtcOffsetSeconds, std::string displayName,
    std::string standardName) {
  return std::make_shared<const TimeZoneInfo>(std::move(id), baseUtcOffsetSeconds,
                                              std::move(displayName), std::move(standardName));
}

CivilTime TimeZoneInfo::FromUnixSeconds(std::int64_t unixSeconds) const {
  using namespace std::chrono;
  const std::int64_t local = unixSeconds + offset_;
  const std::int64_t days = FloorDiv(local, kSecondsPerDay);
  // Rounding down keeps this within 0..86399 before 1970 too: local -1 gives day -1 and rest
  // 86399, which is 1969-12-31 23:59:59.
  const std::int64_t rest = local - days * kSecondsPerDay;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  return CivilTime{static_cast<int>(date.year()),
                   static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())),
                   static_cast<int>(rest / 3600),
                   static_cast<int>(rest / 60 % 60),
                   static_cast<int>(rest % 60)};
}

std::int64_t TimeZoneInfo::ToUnixSeconds(const CivilTime& local) const {
  using namespace std::chrono;
  const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                            day{static_cast<unsigned>(local.day)}};
  // A day past the month's end carries over: 30 February 2023 counts as 2 March.
  const std::int64_t days = sys_days{date}.time_since_epoch().count();
  return days * kSecondsPerDay + local.hour * 3600 + local.minute * 60 + local.second - offset_;
}

}  // namespace rt
