#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace Tessary {

// Ticks of 100 ns, the resolution of a date and time.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A date and time of the local clock, without a time zone.
using LocalDateTime = std::chrono::local_time<DateTimeTicks>;

// 0001-01-01 00:00:00, the smallest date and time.
LocalDateTime MinDateTime();
// The local time now.
LocalDateTime LocalNow();
// The instant on the local clock, by the machine's time zone.
LocalDateTime ToLocalDateTime(std::chrono::sys_time<DateTimeTicks> instant);

// "yyyy-MM-dd_HH-mm-ss".
std::string FormatDateString(LocalDateTime value);

// Reads a date and time as the standard parser of the invariant culture does, whatever the
// machine's locale: dates as year-month-day ("2024-01-05", "2024/1/5", "2024.01.05"), as
// month/day/year ("01/05/2024", "1-5-24"; two-digit years up to 49 are 20xx, the others 19xx),
// as month/day or year-month, or with English month names ("Jan 5, 2024", "5 January 2024"),
// optionally after a day name that must match the date ("Fri, 05 Jan 2024"); then, after a
// space or "T", a time "H:mm", "H:mm:ss" or "H:mm:ss.fffffff" with an optional AM or PM; then
// an optional zone "Z", "GMT" or an offset "+hh:mm" / "-hhmm", which makes the result that
// instant on the local clock. A time alone takes the date of `now`, a date without a year the
// year of `now`. White space around the text is ignored. None for anything else.
std::optional<LocalDateTime> ParseInvariantDateTime(std::string_view text, LocalDateTime now);

}  // namespace Tessary
