#include "app/rules.h"

#include <regex>
#include <string_view>

namespace Quillory {
namespace {

// The key with every character that means something in a pattern escaped, so a key is always
// matched as the text it is.
std::string EscapePattern(std::string_view text) {
  static constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{}-/)";
  std::string escaped;
  for (char c : text) {
    if (kSpecial.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string Trim(const std::string& text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}

void RemoveAll(std::string& text, const std::string& part) {
  if (part.empty()) return;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

}  // namespace

bool Rules::IsEnable(const std::string& args, const std::string& key) {
  const std::regex pattern("(?:^|\\?|&)" + EscapePattern(key) + "=\\w*(?:&|$)");
  std::smatch match;
  if (!std::regex_search(args, match, pattern)) return false;
  std::string value = Trim(match.str(), "?&");
  RemoveAll(value, key + "=");
  return value == "true";
}

std::string Rules::GetUpdateUrl(const std::string& updateurl) { return updateurl; }

}  // namespace Quillory
