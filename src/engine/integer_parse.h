#pragma once

#include <string_view>

namespace Tessary {

// Reads a decimal 32-bit signed integer in the lenient form of the platform's integer parser:
// white space (blank, tab, line feed, vertical tab, form feed, carriage return) before and after
// the digits and one leading '+' or '-' are accepted. False for anything else or an overflow;
// `value` is written only on success.
bool TryParseInt32(std::string_view text, int& value);

}  // namespace Tessary
