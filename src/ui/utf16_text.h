#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Quillory {

// UTF-8 text measured and cut as the UI counts characters: in UTF-16 units, a character above
// U+FFFF (a surrogate pair) counting two.
class Utf16Text {
 public:
  // The bytes as UTF-8 text: every ill-formed sequence (its longest valid start, or a single
  // stray byte) becomes U+FFFD; a byte-order mark stays.
  static std::string DecodeUtf8(std::string_view bytes);
  // The number of UTF-16 units of valid UTF-8 text.
  static std::size_t Length(std::string_view text);
  // The bytes of valid UTF-8 text that make up its first `units` UTF-16 units, rounded up to
  // a whole character so a surrogate pair is never split; the whole text when it is shorter.
  static std::size_t PrefixBytes(std::string_view text, std::size_t units);

  Utf16Text() = delete;
};

}  // namespace Quillory
