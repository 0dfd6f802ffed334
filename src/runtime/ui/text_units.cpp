/*
 * Walks UTF-8 text character by character and measures or cuts it in UTF-16 units. Both the length
 * and the cut rest on SplitCharacters, so they agree on how broken bytes count.
 */
#include "runtime/ui/text_units.h"

namespace rt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the valid sequence at `at`, with its code point; 0 when none starts there.
std::size_t DecodeOne(std::string_view text, std::size_t at, char32_t& codePoint) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  // Leads 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms,
  // so they get length 0.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
  // Keeps the lead's payload bits: for E2 82 AC the mask is 0x0F, and the value grows from 0x2 to
  // 0x82 to 0x20AC.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) return 0;
  codePoint = value;
  return length;
}

}  // namespace

std::vector<TextCharacter> SplitCharacters(std::string_view text) {
  std::vector<TextCharacter> characters;
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = kReplacement;
    std::size_t length = DecodeOne(text, at, codePoint);
    if (length == 0) {
      codePoint = kReplacement;
      // Skipping a single byte lets decoding resume at the next valid lead: E2 82 41 gives two
      // replacements, then "A".
      length = 1;
    }
    characters.push_back({codePoint, at, at + length});
    at += length;
  }
  return characters;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const TextCharacter& character : SplitCharacters(text)) units += character.utf16Units();
  return units;
}

std::string CutToUtf16Units(std::string_view text, std::size_t units) {
  std::size_t used = 0;
  std::size_t end = 0;
  for (const TextCharacter& character : SplitCharacters(text)) {
    used += character.utf16Units();
    // With 2 units, "a" and a character above U+FFFF come to 3, so only "a" is kept.
    if (used > units) break;
    end = character.end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace rt
