#include "runtime/io/content_name.h"

#include <algorithm>
#include <system_error>

namespace rt {
namespace {

bool IsForbiddenChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == '\\' || c == ':';
}

bool IsUnder(const std::filesystem::path& base, const std::filesystem::path& path) {
  auto [base_end, ignored] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  return base_end == base.end();
}

// The path with symbolic links of its existing part resolved; empty when that fails.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) return {};
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

}  // namespace

bool IsValidContentName(std::string_view name) {
  if (name.empty() || std::any_of(name.begin(), name.end(), IsForbiddenChar)) return false;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == name.size()) return true;
    start = end + 1;
  }
}

std::optional<std::filesystem::path> JoinContentName(const std::filesystem::path& base,
                                                     std::string_view name) {
  if (!IsValidContentName(name)) return std::nullopt;
  std::filesystem::path joined = base / std::filesystem::path(name);
  std::filesystem::path resolved_base = Resolved(base);
  std::filesystem::path resolved = Resolved(joined);
  if (resolved_base.empty() || resolved.empty() || !IsUnder(resolved_base, resolved)) {
    return std::nullopt;
  }
  return joined;
}

}  // namespace rt
