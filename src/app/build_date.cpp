/*
 * Derives the build time from the version string and prints times in a small custom date format.
 * Version gives the text, BuildAndRevision picks two numbers from it, BuildTs turns them into a
 * UTC time, and ToString passes that to Format. Format uses none of the version code, so it serves
 * other times as well.
 */
#include "app/build_date.h"

#include <cstdio>
#include <sstream>

#include "app/build_version.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace {

// The version's third and fourth numbers; 0 for a part that is missing.
void BuildAndRevision(const std::string& version, long& build, long& revision) {
  long parts[4] = {0, 0, 0, 0};
  std::istringstream in(version);
  std::string part;
  // std::stol throws on a part that doesn't start with a number, so the parts read here must be
  // numeric.
  for (int i = 0; i < 4 && std::getline(in, part, '.'); ++i) parts[i] = std::stol(part);
  build = parts[2];
  revision = parts[3];
}

std::string Padded(long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld", width, value);
  return text;
}

// How many times the character at `at` repeats.
std::size_t RunLength(const std::string& format, std::size_t at) {
  std::size_t end = at;
  while (end < format.size() && format[end] == format[at]) ++end;
  return end - at;
}

}  // namespace

std::string BuildDate::Version() { return WENDMOOR_ASSEMBLY_VERSION; }

std::chrono::sys_seconds BuildDate::BuildTs() {
  long build = 0;
  long revision = 0;
  BuildAndRevision(Version(), build, revision);
  using namespace std::chrono;
  // For "1.2.8766.1800" this is 8766 days after 2000-01-01, which is 2024-01-01, plus 2 * 1800 =
  // 3600 seconds: 01:00:00.
  return sys_days(year(2000) / January / 1) + days(build) + seconds(2 * revision);
}

std::string BuildDate::ToString(const std::string& format) { return Format(BuildTs(), format); }

std::string BuildDate::Format(std::chrono::sys_seconds time, const std::string& format) {
  using namespace std::chrono;
  // floor rounds down for times before 1970 too, so time - day is never negative.
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss<seconds> clock(time - day);
  const long hour = clock.hours().count();
  std::string text;
  for (std::size_t at = 0; at < format.size();) {
    const char c = format[at];
    const std::size_t run = RunLength(format, at);
    // Longer runs add no digits, except for years: "MMMM" prints "03" in March.
    const int width = run >= 2 ? 2 : 1;
    switch (c) {
      case 'y':
        text += run >= 3 ? Padded(static_cast<int>(date.year()), static_cast<int>(run))
                         : Padded(static_cast<int>(date.year()) % 100, width);
        break;
      case 'M':
        text += Padded(static_cast<unsigned>(date.month()), width);
        break;
      case 'd':
        text += Padded(static_cast<unsigned>(date.day()), width);
        break;
      case 'H':
        text += Padded(hour, width);
        break;
      case 'h':
        // Hour 0 prints as 12 and hour 13 as 1.
        text += Padded(hour % 12 == 0 ? 12 : hour % 12, width);
        break;
      case 'm':
        text += Padded(clock.minutes().count(), width);
        break;
      case 's':
        text += Padded(clock.seconds().count(), width);
        break;
      case 't':
        text += run >= 2 ? (hour < 12 ? "AM" : "PM") : (hour < 12 ? "A" : "P");
        break;
      case '\'':
      case '"': {
        const std::size_t close = format.find(c, at + 1);
        // A quote that is never closed takes the rest of the format.
        const std::size_t end = close == std::string::npos ? format.size() : close;
        text += format.substr(at + 1, end - at - 1);
        at = end == format.size() ? end : end + 1;
        continue;
      }
      case '\\':
        if (at + 1 < format.size()) text += format[at + 1];
        // After a backslash at the very end this steps past the size, which ends the loop.
        at += 2;
        continue;
      default:
        text += c;
        at += 1;
        continue;
    }
    at += run;
  }
  return text;
}

void BuildDate::Start() { rt::Object::Destroy(gameObject()); }
