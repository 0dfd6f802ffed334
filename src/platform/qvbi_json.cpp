/*
 * Turns a tree of values or an event's parameters into JSON by appending to one output string.
 * Append picks a branch by the type a value holds and calls itself for list elements and
 * dictionary values. Texts are decoded from UTF-8 by NextCodePoint and escaped one UTF-16 unit at
 * a time by AppendUnit, so the output is plain ASCII whatever the input.
 */
#include "platform/qvbi_json.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

namespace QVBISdk {
namespace {

void AppendUnit(std::string& out, char16_t unit) {
  switch (unit) {
    case u'"':
      out += "\\\"";
      return;
    case u'\\':
      out += "\\\\";
      return;
    case u'\b':
      out += "\\b";
      return;
    case u'\f':
      out += "\\f";
      return;
    case u'\n':
      out += "\\n";
      return;
    case u'\r':
      out += "\\r";
      return;
    case u'\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (unit < 32 || unit > 126) {
    // Holds the backslash, the u, four digits and the closing zero, seven bytes in all; a 16-bit
    // unit never needs a fifth digit.
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
    out += escaped;
  } else {
    out += static_cast<char>(unit);
  }
}

// The next code point of UTF-8 text; a malformed sequence is U+FFFD, one byte consumed.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  // A stray continuation byte, or a sequence cut off by the end of the text, moves on by one byte
  // only, so decoding resumes at the very next byte.
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0xfffd;
  }
  // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2, C3 & 1f is 3, and
  // 3 << 6 | 29 gives e9.
  char32_t code = length == 1 ? lead : lead & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) {
      ++at;
      return 0xfffd;
    }
    code = (code << 6) | (byte(at + i) & 0x3f);
  }
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  at += length;
  // Overlong forms, surrogates and values past 10ffff are refused after the whole sequence is
  // consumed: C0 80 decodes to 0, below the minimum of 80 for two bytes, and yields one U+FFFD.
  if (code < kMinimum[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0xfffd;
  return code;
}

void AppendString(std::string& out, const std::string& text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = NextCodePoint(text, at);
    if (code >= 0x10000) {
      // Code points past ffff become a surrogate pair: 1f600 less 10000 is f600, whose upper bits
      // give d83d and lower ten bits de00.
      AppendUnit(out, static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10)));
      AppendUnit(out, static_cast<char16_t>(0xdc00 + ((code - 0x10000) & 0x3ff)));
    } else {
      AppendUnit(out, static_cast<char16_t>(code));
    }
  }
  out += '"';
}

// The shortest round-trip text, with the exponent written as the invariant culture does.
template <class F>
void AppendNumber(std::string& out, F value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (char* c = buffer; c != result.ptr; ++c) out += *c == 'e' ? 'E' : *c;
}

void Append(std::string& out, const Json::Value& value) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // bool and char16_t are integral types too, so their branches must stay ahead of the
        // is_integral_v one, which would write them as numbers.
        if constexpr (std::is_same_v<T, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, std::string>) {
          AppendString(out, v);
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, char16_t>) {
          out += '"';
          AppendUnit(out, v);
          out += '"';
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          AppendNumber(out, v);
        } else if constexpr (std::is_integral_v<T>) {
          out += std::to_string(v);
        } else if constexpr (std::is_same_v<T, Json::List>) {
          out += '[';
          for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            Append(out, v[i]);
          }
          out += ']';
        } else {
          out += '{';
          for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            AppendString(out, v[i].first);
            out += ':';
            Append(out, v[i].second);
          }
          out += '}';
        }
      },
      value.value);
}

}  // namespace

std::string Json::Serialize(const Value& value) {
  std::string out;
  Append(out, value);
  return out;
}

// Each value is written as a quoted text, even one that looks like a number: level and 3 give
// {"level":"3"}. No parameters give {}.
std::string Json::Serialize(const EventParams& params) {
  std::string out = "{";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i > 0) out += ',';
    AppendString(out, params[i].first);
    out += ':';
    AppendString(out, params[i].second);
  }
  return out + "}";
}

}  // namespace QVBISdk
