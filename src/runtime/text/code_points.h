#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

// A text's characters: its Unicode code points with the byte offset each starts at. A byte
// that does not start a well-formed UTF-8 sequence is one U+FFFD.
struct CodePoints {
  std::vector<char32_t> values;
  std::vector<std::uint32_t> offsets;

  static CodePoints Decode(std::string_view utf8);
};

// The number of code points, counted as Decode would.
std::size_t CountCodePoints(std::string_view utf8);

}  // namespace rt
