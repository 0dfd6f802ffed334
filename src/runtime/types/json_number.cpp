#include "runtime/types/json_number.h"

#include <charconv>
#include <system_error>

namespace rt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// For text the double conversion found out of range: true when the magnitude is large (an
// overflow), false when it is small (an underflow). Decides from the decimal exponent of the
// first non-zero digit, saturated so that no exponent text can overflow it.
bool IsLarge(std::string_view text) {
  constexpr long kLimit = 1L << 40;
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  long position = 0;  // decimal exponent of the next digit's place, relative to the point
  long leading = 0;
  bool found = false;
  std::size_t integer_digits = 0;
  for (std::size_t k = i; k < text.size() && IsDigit(text[k]); ++k) ++integer_digits;
  position = static_cast<long>(integer_digits) - 1;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') continue;
    if (!found && text[i] != '0') {
      leading = position;
      found = true;
    }
    --position;
  }
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i)
      if (exponent < kLimit) exponent = exponent * 10 + (text[i] - '0');
    if (negative) exponent = -exponent;
  }
  return found && leading + exponent > 0;
}

}  // namespace

std::optional<JsonNumber> ConvertJsonNumber(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (text.find_first_of(".eE") == std::string_view::npos) {
    std::int64_t integer = 0;
    auto [ptr, ec] = std::from_chars(begin, end, integer);
    if (ec == std::errc() && ptr == end) return integer;
    if (!text.empty() && text[0] != '-') {
      std::uint64_t unsigned_integer = 0;
      auto [uptr, uec] = std::from_chars(begin, end, unsigned_integer);
      if (uec == std::errc() && uptr == end) return unsigned_integer;
    }
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ptr != end) return std::nullopt;
  if (ec == std::errc()) return value;
  if (ec != std::errc::result_out_of_range || IsLarge(text)) return std::nullopt;
  return text[0] == '-' ? -0.0 : 0.0;
}

}  // namespace rt
