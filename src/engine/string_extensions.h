#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/composite_format.h"

// Whether splitting keeps the empty fields.
enum class StringSplitOptions { None = 0, RemoveEmptyEntries = 1 };

// Text utilities used across the host.
class StringExtensions {
 public:
  // Composite formatting ("{0}", "{1:F2}", "{{"), culture-invariant; throws
  // Tessary::FormatException for a malformed format or an index outside args.
  static std::string FormatWith(std::string_view format, std::span<const Tessary::FormatArg> args);
  static std::string FormatWith(std::string_view format,
                                std::initializer_list<Tessary::FormatArg> args);

  // Nothing (std::nullopt) counts as null.
  static bool IsNullOrEmpty(std::optional<std::string_view> text);
  static bool IsNotNullOrEmpty(std::optional<std::string_view> text);

  // Splits at every occurrence of separator, left to right: consecutive separators make empty
  // fields, a text without the separator is its only field and an empty text gives one empty
  // field. An empty separator splits nothing. RemoveEmptyEntries drops the empty fields.
  static std::vector<std::string> Split(std::string_view text, std::string_view separator);
  static std::vector<std::string> Split(std::string_view text, char separator,
                                        StringSplitOptions options);
  static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                        StringSplitOptions options);

  StringExtensions() = delete;
};
