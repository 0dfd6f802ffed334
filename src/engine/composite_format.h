#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/exceptions.h"

namespace Tessary {

// One argument of a composite format: nothing, an integer, a floating-point number, a bool or a
// text. Integers of up to 32 bits keep their width so that hexadecimal output of negative values
// has 8 digits, as for a 32-bit integer.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool value) : kind_(Kind::Bool), bool_(value) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
           !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>)
      FormatArg(T value) {
    if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
      kind_ = Kind::Int32;
      int_ = value;
    } else if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int64;
      int_ = value;
    } else {
      kind_ = Kind::UInt64;
      uint_ = value;
    }
  }
  FormatArg(float value) : kind_(Kind::Float), float_(value) {}
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}
  // A null pointer is nothing.
  FormatArg(const char* value);
  FormatArg(std::string_view value) : kind_(Kind::String), string_(value) {}
  FormatArg(std::string value) : kind_(Kind::String), string_(std::move(value)) {}

  // The value's text for a format string, culture-invariant: numbers take the standard numeric
  // formats C, D, E, F, G, N, P, R and X (letter and up to two precision digits); an empty format
  // is "G", which gives the shortest text that reads back as the same floating-point number.
  // Bools give "True" or "False", texts themselves and nothing the empty text; these ignore the
  // format. Throws FormatException for a format that does not fit the number (D or X on a
  // floating-point number, an unknown letter) and for custom numeric formats, which are not
  // supported.
  std::string ToString(std::string_view format = {}) const;

 private:
  enum class Kind { Null, Int32, Int64, UInt64, Float, Double, Bool, String };

  Kind kind_ = Kind::Null;
  union {
    std::int64_t int_ = 0;
    std::uint64_t uint_;
    float float_;
    double double_;
    bool bool_;
  };
  std::string string_;
};

// Composite formatting: copies `format`, replacing each item "{index[,alignment][:format]}" by the
// text of args[index] (see FormatArg::ToString), right-aligned in a field of alignment characters,
// or left-aligned when alignment is negative. "{{" and "}}" stand for single braces. Throws
// FormatException for a malformed format or an index outside args.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace Tessary
