#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/event_params.h"

namespace QVBISdk {

// The attribution bridge's JSON writer: the whole value on one line, without white space.
class Json {
 public:
  struct Value;
  using List = std::vector<Value>;
  // Entries in the dictionary's order.
  using Dictionary = std::vector<std::pair<std::string, Value>>;
  // A single character is one UTF-16 unit.
  struct Value {
    std::variant<std::monostate, std::string, bool, char16_t, float, std::int64_t, std::uint64_t,
                 double, List, Dictionary>
        value;
  };

  // null; a JSON string; true or false; [e1,e2]; {"k":v,...}; a one-character string; the
  // shortest text that reads back to the same float or double ("1.5", "1E+20"); integers in
  // decimal. Strings escape ", \, \b, \f, \n, \r, \t, and every other UTF-16 unit below 32 or
  // above 126 as \u and four lower-case hexadecimal digits; the slash is not escaped.
  static std::string Serialize(const Value& value);
  // An event's parameter dictionary as a JSON object of texts.
  static std::string Serialize(const EventParams& params);

  Json() = delete;
};

}  // namespace QVBISdk
