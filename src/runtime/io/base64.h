#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/core/status.h"

namespace rt {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::string_view bytes);
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// The decoded bytes. Refused with an error saying what is wrong: a length that is not a
// multiple of 4, a character outside the alphabet (white space included), misplaced padding,
// or padding bits that are not zero.
Result<std::string> Base64Decode(std::string_view text);

}  // namespace rt
