#include "engine/string_extensions.h"

std::string StringExtensions::FormatWith(std::string_view format,
                                         std::span<const Tessary::FormatArg> args) {
  return Tessary::FormatComposite(format, args);
}

std::string StringExtensions::FormatWith(std::string_view format,
                                         std::initializer_list<Tessary::FormatArg> args) {
  return Tessary::FormatComposite(format, args);
}

bool StringExtensions::IsNullOrEmpty(std::optional<std::string_view> text) {
  return !text || text->empty();
}

bool StringExtensions::IsNotNullOrEmpty(std::optional<std::string_view> text) {
  return !IsNullOrEmpty(text);
}

std::vector<std::string> StringExtensions::Split(std::string_view text,
                                                 std::string_view separator) {
  return Split(text, separator, StringSplitOptions::None);
}

std::vector<std::string> StringExtensions::Split(std::string_view text, char separator,
                                                 StringSplitOptions options) {
  return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> StringExtensions::Split(std::string_view text, std::string_view separator,
                                                 StringSplitOptions options) {
  const bool keep_empty = options != StringSplitOptions::RemoveEmptyEntries;
  std::vector<std::string> fields;
  auto add = [&](std::string_view field) {
    if (keep_empty || !field.empty()) fields.emplace_back(field);
  };
  if (separator.empty()) {
    add(text);
    return fields;
  }
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    add(text.substr(start, at - start));
    start = at + separator.size();
  }
  add(text.substr(start));
  return fields;
}
