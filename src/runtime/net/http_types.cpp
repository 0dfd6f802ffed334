#include "runtime/net/http_types.h"

#include <cctype>

namespace rt {

bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> FindHeader(const HttpHeaderList& headers, std::string_view name) {
  std::optional<std::string> found;
  for (const auto& [field, value] : headers) {
    if (!AsciiEqualsIgnoreCase(field, name)) {
      continue;
    }
    if (found) {
      *found += ", ";
      *found += value;
    } else {
      found = value;
    }
  }
  return found;
}

}  // namespace rt
