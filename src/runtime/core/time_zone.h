#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

// A wall-clock date and time: year, month 1..12, day 1..31, hour, minute, second.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const CivilTime&) const = default;
};

// A time zone with one fixed offset from UTC (no daylight saving), and the conversions between
// Unix time and its wall-clock time.
class TimeZoneInfo {
 public:
  static std::shared_ptr<const TimeZoneInfo> CreateCustomTimeZone(std::string id,
                                                                  std::int64_t baseUtcOffsetSeconds,
                                                                  std::string displayName,
                                                                  std::string standardName);

  const std::string& Id() const { return id_; }
  std::int64_t BaseUtcOffsetSeconds() const { return offset_; }
  const std::string& DisplayName() const { return display_name_; }
  const std::string& StandardName() const { return standard_name_; }

  // The zone's wall-clock time at the Unix time (seconds since 1970-01-01 00:00:00 UTC).
  CivilTime FromUnixSeconds(std::int64_t unixSeconds) const;
  // The Unix time of a wall-clock time of this zone.
  std::int64_t ToUnixSeconds(const CivilTime& local) const;

  TimeZoneInfo(std::string id, std::int64_t offset, std::string displayName,
               std::string standardName);

 private:
  std::string id_;
  std::int64_t offset_;
  std::string display_name_;
  std::string standard_name_;
};

}  // namespace rt
