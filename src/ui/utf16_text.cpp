#include "ui/utf16_text.h"

#include <cstdint>

namespace Quillory {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool InRange(std::uint8_t byte, std::uint8_t low, std::uint8_t high) {
  return byte >= low && byte <= high;
}

// The bytes a sequence starting with `lead` takes, and the range its second byte must lie in
// (the rest lie in 80..BF); 0 for a byte that starts no sequence.
struct SequenceRule {
  int length;
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

SequenceRule RuleOf(std::uint8_t lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (InRange(lead, 0xC2, 0xDF)) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (InRange(lead, 0xE1, 0xEF)) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (InRange(lead, 0xF1, 0xF3)) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// The UTF-16 units of the character whose UTF-8 sequence starts with `byte`; 0 for a
// continuation byte.
std::size_t UnitsOf(std::uint8_t byte) {
  if (InRange(byte, 0x80, 0xBF)) return 0;
  return byte >= 0xF0 ? 2 : 1;
}

}  // namespace

std::string Utf16Text::DecodeUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const SequenceRule rule = RuleOf(static_cast<std::uint8_t>(bytes[i]));
    if (rule.length == 0) {
      text += kReplacement;
      ++i;
      continue;
    }
    std::size_t valid = 1;
    while (valid < static_cast<std::size_t>(rule.length) && i + valid < bytes.size()) {
      const auto next = static_cast<std::uint8_t>(bytes[i + valid]);
      const bool fits =
          valid == 1 ? InRange(next, rule.secondLow, rule.secondHigh) : InRange(next, 0x80, 0xBF);
      if (!fits) break;
      ++valid;
    }
    if (valid == static_cast<std::size_t>(rule.length)) {
      text.append(bytes.substr(i, valid));
    } else {
      text += kReplacement;
    }
    i += valid;
  }
  return text;
}

std::size_t Utf16Text::Length(std::string_view text) {
  std::size_t units = 0;
  for (const char byte : text) units += UnitsOf(static_cast<std::uint8_t>(byte));
  return units;
}

std::size_t Utf16Text::PrefixBytes(std::string_view text, std::size_t units) {
  std::size_t counted = 0;
  std::size_t i = 0;
  while (i < text.size() && counted < units) {
    counted += UnitsOf(static_cast<std::uint8_t>(text[i]));
    ++i;
    while (i < text.size() && UnitsOf(static_cast<std::uint8_t>(text[i])) == 0) ++i;
  }
  return i;
}

}  // namespace Quillory
