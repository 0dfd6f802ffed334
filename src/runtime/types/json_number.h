#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace rt {

using JsonNumber = std::variant<std::int64_t, std::uint64_t, double>;

// The value the text of a JSON number names, its grammar already checked by the reader: an
// integer when the text has neither fraction nor exponent and fits 64 bits (unsigned only above
// the signed range), otherwise the nearest double, correctly rounded. A magnitude beyond the
// largest double is out of range and gives none; one too small for the smallest subnormal gives a
// zero of its sign, the nearest double.
std::optional<JsonNumber> ConvertJsonNumber(std::string_view text);

}  // namespace rt
