/*
 * Converts between date text and 100 ns ticks on the local clock. Parsing has three stages:
 * Tokenize cuts the text into tokens, Parser walks them from left to right into a Parsed record,
 * and ParseInvariantDateTime fills gaps from now, checks the calendar date and day name, and
 * applies the zone. A failure in one stage is an empty optional that ends the whole parse. Parser
 * looks ahead by relative index and never steps back, so one Parser serves one Run.
 */
#include "engine/date_time_text.h"

#include <time.h>

#include <array>
#include <cstdio>
#include <vector>

namespace Tessary {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The order is the calendar's: ParseDate takes the index plus one as the month number.
constexpr std::array<std::string_view, 12> kMonths = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
// Sunday comes first so that an index equals the number std::chrono::weekday takes, which the day
// name check relies on.
constexpr std::array<std::string_view, 7> kDays = {"sunday",   "monday", "tuesday", "wednesday",
                                                   "thursday", "friday", "saturday"};

struct Token {
  enum class Kind { Number, Word, Punct, Space };
  Kind kind;
  std::string text;  // words in lower case
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII ranges keep the result independent of the C locale. A byte outside ASCII falls in no
// class, so Tokenize refuses the text.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Runs of digits, letters or white space become one token each, while each punctuation mark is a
// token of its own: "05T10:30" gives 05, t, 10, ":", 30. An empty text gives an empty list, which
// Parser::Run then refuses for lack of a date and a time.
std::optional<std::vector<Token>> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    std::size_t end = i + 1;
    if (IsDigit(c)) {
      while (end < text.size() && IsDigit(text[end])) ++end;
      tokens.push_back({Token::Kind::Number, std::string(text.substr(i, end - i))});
    } else if (IsLetter(c)) {
      while (end < text.size() && IsLetter(text[end])) ++end;
      std::string word(text.substr(i, end - i));
      for (char& letter : word) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
      }
      tokens.push_back({Token::Kind::Word, std::move(word)});
    } else if (IsSpace(c)) {
      while (end < text.size() && IsSpace(text[end])) ++end;
      tokens.push_back({Token::Kind::Space, " "});
    } else if (std::string_view("-/.:,+").find(c) != std::string_view::npos) {
      tokens.push_back({Token::Kind::Punct, std::string(1, c)});
    } else {
      return std::nullopt;
    }
    i = end;
  }
  return tokens;
}

// Index of a full or three-letter English name, or -1.
template <std::size_t N>
int NameIndex(const std::array<std::string_view, N>& names, std::string_view word) {
  for (std::size_t i = 0; i < N; ++i) {
    // Short forms have exactly three letters, which are unique within both tables; "janu" matches
    // nothing.
    if (word == names[i] || (word.size() == 3 && names[i].starts_with(word))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// digits is the written length, not the size of the value, and tells a year from a day or month:
// "0005" has the value 5 but four digits, so it reads as a year. A month name has the value 1 to
// 12 and no digits.
struct Element {
  bool month_name = false;
  int value = 0;
  std::size_t digits = 0;
};

// The has_ flags tell a missing part from one that is zero. ticks is the fraction below one
// second, 0 to 9,999,999. Without offset_minutes the time is already local; a day_of_week of -1
// means no day name was given.
struct Parsed {
  int year = 0, month = 0, day = 0;
  bool has_date = false;
  int hour = 0, minute = 0, second = 0;
  std::int64_t ticks = 0;
  bool has_time = false;
  std::optional<int> offset_minutes;
  int day_of_week = -1;
};

class Parser {
 public:
  Parser(std::vector<Token> tokens, std::chrono::year_month_day today)
      : tokens_(std::move(tokens)), today_(today) {}

  std::optional<Parsed> Run() {
    SkipSpace();
    if (IsWord(0) && NameIndex(kDays, At(0).text) >= 0) {
      out_.day_of_week = NameIndex(kDays, At(0).text);
      ++pos_;
      if (IsPunct(0, ',')) ++pos_;
      SkipSpace();
    }
    // ParseDate, ParseTime and ParseZone return true when their part is absent and consume nothing
    // of it; false means the part is there but malformed.
    if (!ParseDate()) return std::nullopt;
    bool time_marked = false;
    if (out_.has_date) {
      // A "t" is accepted only directly after a date and makes the time compulsory, so
      // "2024-01-05T" fails.
      if (IsWord(0) && At(0).text == "t") {
        time_marked = true;
        ++pos_;
      } else {
        SkipSpace();
      }
    }
    if (!ParseTime() || (time_marked && !out_.has_time)) return std::nullopt;
    if (!out_.has_date && !out_.has_time) return std::nullopt;
    SkipSpace();
    if (!ParseZone()) return std::nullopt;
    SkipSpace();
    // Leftover tokens refuse the text, so "2024-01-05 foo" does not pass as a bare date.
    if (pos_ != tokens_.size()) return std::nullopt;
    return out_;
  }

 private:
  // Nine digits are at most 999,999,999, which fits an int, so the std::stoi in Value cannot
  // overflow.
  static constexpr int kMaxDigits = 9;

  const Token& At(std::size_t ahead) const { return tokens_[pos_ + ahead]; }
  bool Has(std::size_t ahead) const { return pos_ + ahead < tokens_.size(); }
  // The bounds test comes before At, so looking past the last token gives false instead of reading
  // outside the vector.
  bool IsKind(std::size_t ahead, Token::Kind kind) const {
    return Has(ahead) && At(ahead).kind == kind;
  }
  bool IsNumber(std::size_t ahead) const { return IsKind(ahead, Token::Kind::Number); }
  bool IsWord(std::size_t ahead) const { return IsKind(ahead, Token::Kind::Word); }
  bool IsPunct(std::size_t ahead, char c) const {
    return IsKind(ahead, Token::Kind::Punct) && At(ahead).text[0] == c;
  }
  bool IsDesignator(std::size_t ahead) const {
    return IsWord(ahead) && (At(ahead).text == "am" || At(ahead).text == "pm");
  }
  // One step is enough, since Tokenize merges a run of white space into one token.
  void SkipSpace() {
    if (IsKind(0, Token::Kind::Space)) ++pos_;
  }

  // A number at `ahead` that begins a time: "10:", "10 PM", "10PM".
  bool StartsTime(std::size_t ahead) const {
    if (!IsNumber(ahead)) return false;
    if (IsPunct(ahead + 1, ':') || IsDesignator(ahead + 1)) return true;
    return IsKind(ahead + 1, Token::Kind::Space) && IsDesignator(ahead + 2);
  }
  // A number that begins a time is no date element: in "01/05 10:30" the date ends at 05, because
  // 10 is followed by a colon.
  bool StartsDateElement(std::size_t ahead) const {
    if (IsWord(ahead)) return NameIndex(kMonths, At(ahead).text) >= 0;
    return IsNumber(ahead) && !StartsTime(ahead);
  }

  static std::optional<int> Value(const Token& token) {
    if (token.text.size() > kMaxDigits) return std::nullopt;
    return std::stoi(token.text);
  }

  // Only a year of one or two digits gets a century: "49" is 2049, "50" is 1950, and "0024" stays
  // the year 24.
  static int FullYear(const Element& e) {
    if (e.digits > 2) return e.value;
    return e.value <= 49 ? 2000 + e.value : 1900 + e.value;
  }

  bool ParseDate() {
    if (!StartsDateElement(0)) return true;
    std::vector<Element> elements;
    std::vector<char> separators;
    while (StartsDateElement(0)) {
      if (IsWord(0)) {
        elements.push_back({true, NameIndex(kMonths, At(0).text) + 1, 0});
      } else {
        auto value = Value(At(0));
        if (!value) return false;
        elements.push_back({false, *value, At(0).text.size()});
      }
      ++pos_;
      // A separator run ("-", ", ", " ") belongs to the date only when another element follows.
      std::size_t run = 0;
      char separator = ' ';
      bool punct_seen = false;
      while (IsKind(run, Token::Kind::Space) ||
             (IsKind(run, Token::Kind::Punct) &&
              std::string_view("-/.,").find(At(run).text[0]) != std::string_view::npos)) {
        if (IsKind(run, Token::Kind::Punct)) {
          // A run may hold one punctuation mark with spaces around it: ", " counts as a comma,
          // while "1//5" is refused.
          if (punct_seen) return false;
          punct_seen = true;
          separator = At(run).text[0];
        }
        ++run;
      }
      // pos_ has not moved past the run yet, so the break leaves it for the later steps:
      // "2024-01-05-05:00" hands "-05:00" to ParseZone.
      if (run == 0 || !StartsDateElement(run)) break;
      separators.push_back(separator);
      pos_ += run;
    }
    return Resolve(elements, separators);
  }

  bool Resolve(const std::vector<Element>& elements, const std::vector<char>& separators) {
    std::vector<Element> numbers;
    int month_name = 0;
    int month_names = 0;
    for (const Element& e : elements) {
      if (e.month_name) {
        month_name = e.value;
        ++month_names;
      } else {
        numbers.push_back(e);
      }
    }
    const int this_year = static_cast<int>(today_.year());
    int y = 0, m = 0, d = 0;
    if (month_names == 0) {
      // A date of numbers alone needs the same separator throughout, and neither a space nor a
      // comma: "2024-01/05" and "1 5 2024" are refused.
      for (char s : separators) {
        if (s != separators.front() || s == ' ' || s == ',') return false;
      }
      if (numbers.size() == 3) {
        // More than two digits in the first number mean year, month, day, as in "2024/1/5";
        // otherwise the order is month, day, year, as in "1/5/24".
        if (numbers[0].digits > 2) {
          y = numbers[0].value, m = numbers[1].value, d = numbers[2].value;
        } else {
          m = numbers[0].value, d = numbers[1].value, y = FullYear(numbers[2]);
        }
      } else if (numbers.size() == 2) {
        // "2024-03" and "3/2024" both mean 1 March 2024, while "3/5" is 5 March of the current
        // year.
        if (numbers[0].digits > 2) {
          y = numbers[0].value, m = numbers[1].value, d = 1;
        } else if (numbers[1].digits > 2) {
          m = numbers[0].value, y = numbers[1].value, d = 1;
        } else {
          m = numbers[0].value, d = numbers[1].value, y = this_year;
        }
      } else {
        return false;
      }
    } else if (month_names == 1) {
      m = month_name;
      // Where the month name stands among the numbers does not matter. "Jan 2024" is 1 January
      // 2024, and "5 Jan" takes the current year.
      if (numbers.size() == 1) {
        if (numbers[0].digits > 2) {
          y = numbers[0].value, d = 1;
        } else {
          d = numbers[0].value, y = this_year;
        }
      } else if (numbers.size() == 2) {
        if (numbers[0].digits > 2) {
          y = numbers[0].value, d = numbers[1].value;
        } else if (numbers[1].digits > 2) {
          d = numbers[0].value, y = numbers[1].value;
        } else {
          d = numbers[0].value, y = FullYear(numbers[1]);
        }
      } else {
        return false;
      }
    } else {
      return false;
    }
    // Only the year is checked here; month and day go on to ParseInvariantDateTime, which tests
    // the date as a whole.
    if (y < 1 || y > 9999) return false;
    out_.year = y, out_.month = m, out_.day = d;
    out_.has_date = true;
    return true;
  }

  bool ParseTime() {
    if (!StartsTime(0)) return true;
    auto hour = Value(At(0));
    if (!hour) return false;
    ++pos_;
    int minute = 0, second = 0;
    std::int64_t ticks = 0;
    // Without a colon there must be an AM or PM ahead, because StartsTime accepted the number for
    // one of these two reasons.
    if (IsPunct(0, ':')) {
      if (!IsNumber(1)) return false;
      auto value = Value(At(1));
      if (!value || At(1).text.size() > 2) return false;
      minute = *value;
      pos_ += 2;
      if (IsPunct(0, ':')) {
        if (!IsNumber(1)) return false;
        value = Value(At(1));
        if (!value || At(1).text.size() > 2) return false;
        second = *value;
        pos_ += 2;
        if (IsPunct(0, '.') && IsNumber(1)) {
          // The fraction is padded or cut to seven digits, which makes it a count of ticks: ".5"
          // becomes "5000000", half a second. Further digits are dropped without rounding.
          std::string digits = At(1).text.substr(0, 7);
          digits.resize(7, '0');
          ticks = std::stoll(digits);
          pos_ += 2;
        }
      }
    }
    SkipSpace();
    if (IsDesignator(0)) {
      // The remainder by 12 turns 12 into 0 before PM adds its 12 hours: 12 AM is hour 0, 12 PM is
      // 12 and 3 PM is 15. "13 PM" is refused.
      if (*hour > 12) return false;
      *hour = *hour % 12 + (At(0).text == "pm" ? 12 : 0);
      ++pos_;
    }
    if (*hour > 23 || minute > 59 || second > 59) return false;
    out_.hour = *hour, out_.minute = minute, out_.second = second, out_.ticks = ticks;
    out_.has_time = true;
    return true;
  }

  bool ParseZone() {
    if (IsWord(0) && (At(0).text == "z" || At(0).text == "gmt" || At(0).text == "utc")) {
      out_.offset_minutes = 0;
      ++pos_;
      return true;
    }
    const bool plus = IsPunct(0, '+');
    if (!plus && !IsPunct(0, '-')) return true;
    if (!IsNumber(1)) return false;
    // The reference stays valid when pos_ moves on, since tokens_ is not changed during the parse.
    const std::string& first = At(1).text;
    int h = 0, m = 0;
    pos_ += 2;
    // One or two digits are hours, with minutes only after a colon ("+5", "+05:30"); four digits
    // are hours and minutes together ("-0530"). Other lengths are refused.
    if (first.size() <= 2) {
      h = std::stoi(first);
      if (IsPunct(0, ':')) {
        if (!IsNumber(1) || At(1).text.size() != 2) return false;
        m = std::stoi(At(1).text);
        pos_ += 2;
      }
    } else if (first.size() == 4) {
      h = std::stoi(first.substr(0, 2));
      m = std::stoi(first.substr(2));
    } else {
      return false;
    }
    if (h > 14 || m > 59) return false;
    // The sign covers hours and minutes alike: "-0530" gives -(5 * 60 + 30) = -330.
    out_.offset_minutes = (plus ? 1 : -1) * (h * 60 + m);
    return true;
  }

  std::vector<Token> tokens_;
  std::chrono::year_month_day today_;
  std::size_t pos_ = 0;
  Parsed out_;
};

}  // namespace

// Ticks count from 1970, so this value is negative. A 64-bit count of 100 ns spans about 29,000
// years either way, enough for the years 1 to 9999.
LocalDateTime MinDateTime() {
  using namespace std::chrono;
  return LocalDateTime(local_days(year(1) / January / 1).time_since_epoch());
}

LocalDateTime ToLocalDateTime(std::chrono::sys_time<DateTimeTicks> instant) {
  // floor rounds down before 1970 as well, so half a second before the epoch belongs to second -1.
  // The fraction is not lost, because the offset is added to the full instant.
  const time_t whole = std::chrono::floor<seconds>(instant).time_since_epoch().count();
  struct tm local {};
  // The offset is the one in force at that very instant, daylight saving included. If the
  // conversion fails it is 0 and the result reads as UTC.
  const long offset = localtime_r(&whole, &local) != nullptr ? local.tm_gmtoff : 0;
  return LocalDateTime((instant + seconds(offset)).time_since_epoch());
}

LocalDateTime LocalNow() {
  return ToLocalDateTime(std::chrono::floor<DateTimeTicks>(std::chrono::system_clock::now()));
}

std::string FormatDateString(LocalDateTime value) {
  // Rounding down to the day keeps the time of day from going negative for dates before 1970.
  // Fractions of a second are cut off.
  const auto date = std::chrono::floor<days>(value);
  const std::chrono::year_month_day ymd(date);
  const std::chrono::hh_mm_ss time(std::chrono::floor<seconds>(value - date));
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02u-%02u_%02d-%02d-%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<LocalDateTime> ParseInvariantDateTime(std::string_view text, LocalDateTime now) {
  using namespace std::chrono;
  auto tokens = Tokenize(text);
  if (!tokens) return std::nullopt;
  // The current date comes from now rather than from the system clock, so a caller gets the same
  // result for the same arguments when no zone is given.
  const local_days today = floor<days>(now);
  auto parsed = Parser(std::move(*tokens), year_month_day(today)).Run();
  if (!parsed) return std::nullopt;
  year_month_day date = year_month_day(today);
  if (parsed->has_date) {
    date = year(parsed->year) / month(static_cast<unsigned>(parsed->month)) /
           day(static_cast<unsigned>(parsed->day));
    // ok() refuses a day the month does not have, such as 30 February, or 29 February outside a
    // leap year.
    if (parsed->month < 1 || parsed->day < 1 || !date.ok()) return std::nullopt;
  }
  const sys_days civil_day(date);
  // The day name is compared with the date as written, before a zone can shift it. With only a
  // time, as in "Fri 10:30", it must match today.
  if (parsed->day_of_week >= 0 &&
      weekday(civil_day) != weekday(static_cast<unsigned>(parsed->day_of_week))) {
    return std::nullopt;
  }
  const DateTimeTicks time_of_day = hours(parsed->hour) + minutes(parsed->minute) +
                                    seconds(parsed->second) + DateTimeTicks(parsed->ticks);
  // Subtracting the offset gives UTC: 10:00 at "+02:00" is 08:00 UTC, which a machine one hour
  // ahead of UTC shows as 09:00.
  if (parsed->offset_minutes) {
    return ToLocalDateTime(sys_time<DateTimeTicks>(civil_day) + time_of_day -
                           minutes(*parsed->offset_minutes));
  }
  return LocalDateTime(local_days(date).time_since_epoch() + time_of_day);
}

}  // namespace Tessary
