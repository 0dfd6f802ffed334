/*
 * Expands placeholders in one pass from left to right; inserted values are not scanned again.
 */
#include "engine/default_param_parser.h"

namespace Quillory {

std::string DefaultParamParser::Parse(std::string_view source,
                                      const std::map<std::string, std::string>& param) {
  constexpr std::size_t kNone = std::string_view::npos;
  std::string out;
  out.reserve(256);
  // Index of the brace still waiting for its partner, or kNone while characters are copied
  // straight through.
  std::size_t open = kNone;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const bool escaped = i > 0 && source[i - 1] == '\\';
    if (open == kNone) {
      if (c == '{' && !escaped) {
        open = i;
      } else {
        out += c;
      }
    } else if (c == '}' && !escaped) {
      std::string name(source.substr(open + 1, i - open - 1));
      auto found = param.find(name);
      // With only a = 1 given, "x{a}{b}" becomes "x1b".
      out += found != param.end() ? found->second : name;
      open = kNone;
    }
  }
  if (open != kNone) out += source.substr(open);
  return out;
}

}  // namespace Quillory
