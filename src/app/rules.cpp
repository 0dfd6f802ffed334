#include "app/rules.h"

#include <string_view>

namespace Quillory {
namespace {

// A word character of a query value: a letter, a digit or '_'.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first parameter "key=word" of args that starts the text or follows '?' or '&' and ends
// the text or is followed by '&', as it stands in args: the leading '?' or '&' and the trailing
// '&' included. Empty when there is none. One pass over args, however long it is.
std::string_view FindParameter(std::string_view args, std::string_view key) {
  // The rest of a parameter whose key starts at `begin`: its end past the trailing '&', or npos.
  const auto endOf = [&](std::size_t begin) -> std::size_t {
    if (args.substr(begin, key.size()) != key) return std::string_view::npos;
    std::size_t end = begin + key.size();
    if (end >= args.size() || args[end] != '=') return std::string_view::npos;
    ++end;
    while (end < args.size() && IsWordChar(args[end])) ++end;
    if (end == args.size()) return end;
    return args[end] == '&' ? end + 1 : std::string_view::npos;
  };
  for (std::size_t at = 0; at < args.size(); ++at) {
    std::size_t end = at == 0 ? endOf(0) : std::string_view::npos;
    if (end == std::string_view::npos && (args[at] == '?' || args[at] == '&')) end = endOf(at + 1);
    if (end != std::string_view::npos) return args.substr(at, end - at);
  }
  return {};
}

std::string Trim(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(characters);
  return std::string(text.substr(first, last - first + 1));
}

void RemoveAll(std::string& text, const std::string& part) {
  if (part.empty()) return;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

}  // namespace

bool Rules::IsEnable(const std::string& args, const std::string& key) {
  const std::string_view match = FindParameter(args, key);
  if (match.empty()) return false;
  std::string value = Trim(match, "?&");
  RemoveAll(value, key + "=");
  return value == "true";
}

std::string Rules::GetUpdateUrl(const std::string& updateurl) { return updateurl; }

}  // namespace Quillory
