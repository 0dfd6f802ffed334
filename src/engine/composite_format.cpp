#include "engine/composite_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Tessary {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kIndexOutOfRange =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

// Culture-invariant number formatting data.
constexpr int kDefaultDecimals = 2;         // C, F, N and P without precision
constexpr int kDefaultExponentDigits = 6;   // E without precision
constexpr int kDoubleRoundTripDigits = 17;  // G and R switch to exponents beyond these
constexpr int kFloatRoundTripDigits = 9;
constexpr const char* kCurrencySymbol = "\xC2\xA4";  // U+00A4
constexpr std::size_t kIndexLimit = 1000000;
constexpr std::size_t kWidthLimit = 1000000;

[[noreturn]] void ThrowBadFormat() { throw FormatException(kBadFormat); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A number as decimal digits: value = 0.d1d2d3... * 10^scale. Digits carry no leading zeros
// and, once rounded, no trailing zeros; zero has no digits.
struct Number {
  std::string digits;
  int scale = 0;
  bool negative = false;
  // Floating-point digits are already correctly rounded; zero keeps its sign ("-0").
  bool floating = false;

  char DigitAt(std::size_t i) const { return i < digits.size() ? digits[i] : '0'; }
};

// Standard format: a letter and up to two precision digits (leading zeros allowed). Returns the
// letter, or '\0' for a custom format.
char ParseFormatSpecifier(std::string_view format, int& precision) {
  precision = -1;
  if (format.empty()) return 'G';
  char c = format[0];
  if (!IsAsciiLetter(c)) return '\0';
  if (format.size() == 1) return c;
  int n = 0;
  std::size_t i = 1;
  while (i < format.size() && IsDigit(format[i]) && n < 10) n = n * 10 + (format[i++] - '0');
  if (i == format.size()) {
    precision = n;
    return c;
  }
  return '\0';
}

void StripTrailingZeros(Number& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.scale = 0;
}

// Integer digits keep their trailing zeros until rounded: G without precision keeps them all.
Number FromMagnitude(std::uint64_t magnitude, bool negative) {
  Number number;
  number.negative = negative;
  if (magnitude == 0) return number;
  number.digits = std::to_string(magnitude);
  number.scale = static_cast<int>(number.digits.size());
  return number;
}

// Digits of "d.ddde+x" / "de-x" as written by std::to_chars in scientific form.
void ReadScientific(std::string_view text, Number& number) {
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (IsDigit(c)) number.digits += c;
  int exponent = 0;
  std::string_view exp_text = text.substr(e + 1);
  if (!exp_text.empty() && exp_text[0] == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
  number.scale = exponent + 1;
  StripTrailingZeros(number);
}

// Digits of "ddd.ddd" as written by std::to_chars in fixed form.
void ReadFixed(std::string_view text, Number& number) {
  std::size_t point = text.find('.');
  int integer_digits = static_cast<int>(point == std::string_view::npos ? text.size() : point);
  std::string all;
  for (char c : text)
    if (IsDigit(c)) all += c;
  std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return;
  number.digits = all.substr(first);
  number.scale = integer_digits - static_cast<int>(first);
  StripTrailingZeros(number);
}

// Exact decimal digits of a finite value: `significant` digits in all (0: the shortest that reads
// back), or `decimals` digits after the point. Ties round to even, as exact conversion does.
template <typename F>
Number FromFloating(F value, bool significant, int count) {
  Number number;
  number.floating = true;
  number.negative = std::signbit(value);
  F magnitude = std::fabs(value);
  if (magnitude == 0) return number;
  char buffer[512];
  std::to_chars_result result;
  if (significant && count <= 0) {
    result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  } else if (significant) {
    result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                           count - 1);
  } else {
    result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, count);
  }
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (significant)
    ReadScientific(text, number);
  else
    ReadFixed(text, number);
  return number;
}

// Keeps `pos` digits, rounding half up for integers (floating-point digits arrive rounded).
void RoundNumber(Number& number, int pos) {
  std::string& digits = number.digits;
  int size = static_cast<int>(digits.size());
  int i = std::clamp(pos, 0, size);
  if (i == pos && i < size && !number.floating && digits[i] >= '5') {
    while (i > 0 && digits[i - 1] == '9') --i;
    if (i > 0) {
      ++digits[i - 1];
    } else {
      ++number.scale;
      digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && digits[i - 1] == '0') --i;
  }
  if (i == 0) {
    if (!number.floating) number.negative = false;
    number.scale = 0;
  }
  digits.resize(i);
}

void FormatExponent(std::string& out, int value, char exp_char, int min_digits) {
  out += exp_char;
  out += value < 0 ? '-' : '+';
  std::string text = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  if (static_cast<int>(text.size()) < min_digits) out.append(min_digits - text.size(), '0');
  out += text;
}

void FormatFixed(std::string& out, const Number& number, int decimals, bool grouped) {
  int dig_pos = number.scale;
  std::size_t next = 0;
  if (dig_pos > 0) {
    for (int i = 0; i < dig_pos; ++i) {
      out += number.DigitAt(i);
      int left = dig_pos - 1 - i;
      if (grouped && left > 0 && left % 3 == 0) out += ',';
    }
    next = std::min<std::size_t>(dig_pos, number.digits.size());
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += '.';
    if (dig_pos < 0) {
      int zeros = std::min(-dig_pos, decimals);
      out.append(zeros, '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += number.DigitAt(next++);
  }
}

void FormatScientific(std::string& out, const Number& number, int digits, char exp_char) {
  out += number.DigitAt(0);
  if (digits != 1) out += '.';
  for (int i = 1; i < digits; ++i) out += number.DigitAt(i);
  FormatExponent(out, number.digits.empty() ? 0 : number.scale - 1, exp_char, 3);
}

void FormatGeneral(std::string& out, const Number& number, int max_digits, char exp_char) {
  int dig_pos = number.scale;
  bool scientific = false;
  if (dig_pos > max_digits || dig_pos < -3) {
    dig_pos = 1;
    scientific = true;
  }
  std::size_t next = 0;
  if (dig_pos > 0) {
    for (; dig_pos > 0; --dig_pos) out += number.DigitAt(next++);
  } else {
    out += '0';
  }
  if (next < number.digits.size() || dig_pos < 0) {
    out += '.';
    for (; dig_pos < 0; ++dig_pos) out += '0';
    for (; next < number.digits.size(); ++next) out += number.digits[next];
  }
  if (scientific) FormatExponent(out, number.scale - 1, exp_char, 2);
}

// The standard numeric format `fmt` applied to `number`; max_digits is the precision (-1 when
// none was given, or the digit count that G keeps).
std::string NumberToString(Number number, char fmt, int max_digits) {
  std::string out;
  switch (fmt) {
    case 'C':
    case 'c':
      if (max_digits < 0) max_digits = kDefaultDecimals;
      RoundNumber(number, number.scale + max_digits);
      if (number.negative) out += '(';
      out += kCurrencySymbol;
      FormatFixed(out, number, max_digits, true);
      if (number.negative) out += ')';
      return out;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      if (max_digits < 0) max_digits = kDefaultDecimals;
      RoundNumber(number, number.scale + max_digits);
      if (number.negative) out += '-';
      FormatFixed(out, number, max_digits, fmt == 'N' || fmt == 'n');
      return out;
    case 'E':
    case 'e':
      if (max_digits < 0) max_digits = kDefaultExponentDigits;
      ++max_digits;
      RoundNumber(number, max_digits);
      if (number.negative) out += '-';
      FormatScientific(out, number, max_digits, fmt);
      return out;
    case 'R':
    case 'r':
    case 'G':
    case 'g':
      if (max_digits < 1) max_digits = static_cast<int>(number.digits.size());
      RoundNumber(number, max_digits);
      if (number.negative) out += '-';
      FormatGeneral(out, number, max_digits, fmt == 'G' || fmt == 'R' ? 'E' : 'e');
      return out;
    case 'P':
    case 'p':
      if (max_digits < 0) max_digits = kDefaultDecimals;
      number.scale += 2;
      RoundNumber(number, number.scale + max_digits);
      if (number.negative) out += '-';
      FormatFixed(out, number, max_digits, true);
      out += " %";
      return out;
    default:
      throw FormatException(kBadSpecifier);
  }
}

[[noreturn]] void ThrowCustomFormat(std::string_view format) {
  throw FormatException("Custom numeric format strings are not supported: '" + std::string(format) +
                        "'.");
}

std::string PadDigits(std::string digits, int min_digits) {
  if (static_cast<int>(digits.size()) < min_digits)
    digits.insert(0, min_digits - digits.size(), '0');
  return digits;
}

std::string Hex(std::uint64_t bits, bool lower, int min_digits) {
  const char* alphabet = lower ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string digits;
  do {
    digits.insert(digits.begin(), alphabet[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  return PadDigits(std::move(digits), min_digits);
}

// `bits` is the value's two's-complement pattern in its own width, for X.
std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t bits,
                          std::string_view format) {
  int precision;
  char fmt = ParseFormatSpecifier(format, precision);
  char upper = static_cast<char>(fmt & ~0x20);
  if ((upper == 'G' && precision < 1) || upper == 'D') {
    std::string text = PadDigits(std::to_string(magnitude), precision);
    return negative ? "-" + text : text;
  }
  if (upper == 'X') return Hex(bits, fmt == 'x', precision);
  if (fmt == '\0') ThrowCustomFormat(format);
  return NumberToString(FromMagnitude(magnitude, negative), fmt, precision);
}

std::string FormatSigned(std::int64_t value, std::uint64_t bits, std::string_view format) {
  std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  return FormatInteger(magnitude, value < 0, bits, format);
}

template <typename F>
std::string FormatFloating(F value, std::string_view format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  int precision;
  char fmt = ParseFormatSpecifier(format, precision);
  if (fmt == '\0') ThrowCustomFormat(format);
  // How many digits to produce, and whether they count from the first significant digit or
  // from the decimal point.
  int max_digits = precision;
  bool significant = true;
  switch (fmt) {
    case 'C':
    case 'c':
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      if (precision < 0) precision = kDefaultDecimals;
      significant = false;
      break;
    case 'P':
    case 'p':
      if (precision < 0) precision = kDefaultDecimals;
      precision += 2;
      significant = false;
      break;
    case 'E':
    case 'e':
      if (precision < 0) precision = kDefaultExponentDigits;
      ++precision;
      break;
    case 'G':
    case 'g':
      if (precision == 0) precision = -1;
      break;
    case 'R':
    case 'r':
      precision = -1;
      break;
    default:
      throw FormatException(kBadSpecifier);
  }
  Number number = FromFloating(value, significant, precision);
  if (precision == -1) {
    constexpr int kRoundTrip =
        std::is_same_v<F, float> ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
    max_digits = std::max(static_cast<int>(number.digits.size()), kRoundTrip);
  }
  return NumberToString(std::move(number), fmt, max_digits);
}

// Length in UTF-16 code units, the unit in which alignment widths count.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++units;
    if (c >= 0xF0) ++units;
  }
  return units;
}

}  // namespace

FormatArg::FormatArg(const char* value) {
  if (value == nullptr) return;
  kind_ = Kind::String;
  string_ = value;
}

std::string FormatArg::ToString(std::string_view format) const {
  switch (kind_) {
    case Kind::Null:
      return {};
    case Kind::Bool:
      return bool_ ? "True" : "False";
    case Kind::String:
      return string_;
    case Kind::Int32:
      return FormatSigned(int_, static_cast<std::uint32_t>(int_), format);
    case Kind::Int64:
      return FormatSigned(int_, static_cast<std::uint64_t>(int_), format);
    case Kind::UInt64:
      return FormatInteger(uint_, false, uint_, format);
    case Kind::Float:
      return FormatFloating(float_, format);
    case Kind::Double:
      return FormatFloating(double_, format);
  }
  return {};
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  const std::size_t len = format.size();
  std::size_t pos = 0;
  while (true) {
    while (pos < len) {
      char ch = format[pos++];
      if (ch == '}') {
        if (pos < len && format[pos] == '}')
          ++pos;
        else
          ThrowBadFormat();
      } else if (ch == '{') {
        if (pos < len && format[pos] == '{') {
          ++pos;
        } else {
          --pos;
          break;
        }
      }
      out += ch;
    }
    if (pos == len) break;

    ++pos;  // the item's '{'
    if (pos == len || !IsDigit(format[pos])) ThrowBadFormat();
    std::size_t index = 0;
    do {
      index = index * 10 + (format[pos] - '0');
      if (++pos == len) ThrowBadFormat();
    } while (IsDigit(format[pos]) && index < kIndexLimit);
    if (index >= args.size()) throw FormatException(kIndexOutOfRange);

    while (pos < len && format[pos] == ' ') ++pos;
    bool left_align = false;
    std::size_t width = 0;
    if (pos < len && format[pos] == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos == len) ThrowBadFormat();
      if (format[pos] == '-') {
        left_align = true;
        if (++pos == len) ThrowBadFormat();
      }
      if (!IsDigit(format[pos])) ThrowBadFormat();
      do {
        width = width * 10 + (format[pos] - '0');
        if (++pos == len) ThrowBadFormat();
      } while (IsDigit(format[pos]) && width < kWidthLimit);
    }
    while (pos < len && format[pos] == ' ') ++pos;

    std::string_view item_format;
    if (pos < len && format[pos] == ':') {
      std::size_t start = ++pos;
      while (true) {
        if (pos == len) ThrowBadFormat();
        char ch = format[pos];
        if (ch == '}') break;
        if (ch == '{') ThrowBadFormat();
        ++pos;
      }
      item_format = format.substr(start, pos - start);
    }
    if (pos == len || format[pos] != '}') ThrowBadFormat();
    ++pos;

    std::string text = args[index].ToString(item_format);
    std::size_t units = Utf16Length(text);
    std::size_t pad = width > units ? width - units : 0;
    if (!left_align) out.append(pad, ' ');
    out += text;
    if (left_align) out.append(pad, ' ');
  }
  return out;
}

std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args) {
  return FormatComposite(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace Tessary
