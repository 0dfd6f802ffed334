/*
 * Decodes UTF-8 leniently: bad input gives replacement characters, not an error. Decode and
 * CountCodePoints both step through the text with Next, so their counts agree, and Next moves at
 * least one byte on every path, which is what ends their loops.
 */
#include "runtime/text/code_points.h"

namespace rt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at i and moves i past it.
char32_t Next(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + length > s.size()) {
    ++i;
    return kReplacement;
  }
  // E2 82 AC builds 0x2, 0x82, then 0x20AC. In E2 82 41 the third byte fails and only E2 is
  // consumed; 82 then gives a second U+FFFD and 41 still reads as A.
  for (std::size_t k = 1; k < length; ++k) {
    unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // The minimum rejects overlong forms, such as E0 80 80 for 0.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return value;
}

}  // namespace

CodePoints CodePoints::Decode(std::string_view utf8) {
  CodePoints result;
  result.values.reserve(utf8.size());
  result.offsets.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    result.offsets.push_back(static_cast<std::uint32_t>(i));
    result.values.push_back(Next(utf8, i));
  }
  return result;
}

std::size_t CountCodePoints(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) Next(utf8, i);
  return count;
}

}  // namespace rt
