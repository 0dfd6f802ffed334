#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// One character of a UTF-8 text with where its bytes are. A byte that starts no valid sequence
// is a character of its own (U+FFFD), so every byte of the text belongs to one character.
struct TextCharacter {
  char32_t codePoint;
  std::size_t begin;
  std::size_t end;

  // The UTF-16 units it takes: 2 above U+FFFF, else 1.
  int utf16Units() const { return codePoint > 0xFFFF ? 2 : 1; }
};

// The characters of a UTF-8 text, in order.
std::vector<TextCharacter> SplitCharacters(std::string_view text);
// The text's length in UTF-16 units, as the UI counts characters.
std::size_t Utf16Length(std::string_view text);
// The longest start of the text within `units` UTF-16 units that ends on a character boundary:
// a character beyond four bytes is never split into half a surrogate pair.
std::string CutToUtf16Units(std::string_view text, std::size_t units);

}  // namespace rt
