#pragma once

#include <string_view>

namespace rt {

// Strict UTF-8: no surrogates, no overlong forms, nothing above U+10FFFF. Reads no byte outside
// `text`, so it may check a string before a writer that would read past a truncated sequence.
bool IsUtf8(std::string_view text);

// True when `text` holds the bytes ED A0..BF, the start of an encoded UTF-16 surrogate. Text that
// was valid UTF-8 before its escapes were decoded holds them only where an escape named a lone
// surrogate.
bool HasEncodedSurrogate(std::string_view text);

}  // namespace rt
