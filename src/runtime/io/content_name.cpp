#include "runtime/io/content_name.h"

#include <algorithm>
#include <system_error>
#include <vector>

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

// Links followed before giving up, as the kernel does (ELOOP).
constexpr int kMaxLinks = 40;

// The absolute path the kernel would reach on opening or creating the path: every symbolic
// link followed, a dangling one too (creating through it makes its target), "." and ".." taken
// as the kernel takes them, parts that do not exist kept as they are. None for a link that
// cannot be read, for links nested too deep, or for a part that cannot be examined.
std::optional<std::filesystem::path> Reached(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::nullopt;
  const std::filesystem::path relative = absolute.relative_path();
  std::vector<std::filesystem::path> pending(relative.begin(), relative.end());
  std::reverse(pending.begin(), pending.end());
  std::filesystem::path reached = absolute.root_path();
  int links = 0;
  while (!pending.empty()) {
    std::filesystem::path part = std::move(pending.back());
    pending.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      reached = reached.parent_path();
      continue;
    }
    std::filesystem::path next = reached / part;
    const std::filesystem::file_status status = std::filesystem::symlink_status(next, error);
    if (status.type() == std::filesystem::file_type::not_found) error.clear();
    if (error) return std::nullopt;
    if (!std::filesystem::is_symlink(status)) {
      reached = std::move(next);
      continue;
    }
    if (++links > kMaxLinks) return std::nullopt;
    const std::filesystem::path target = std::filesystem::read_symlink(next, error);
    if (error || target.empty()) return std::nullopt;
    if (target.is_absolute()) reached = target.root_path();
    const std::filesystem::path target_parts = target.relative_path();
    const std::size_t at = pending.size();
    pending.insert(pending.end(), target_parts.begin(), target_parts.end());
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end());
  }
  return reached;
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
  if (base.empty() || !IsValidContentName(name)) return std::nullopt;
  std::filesystem::path joined = base / std::filesystem::path(name);
  const std::optional<std::filesystem::path> reached_base = Reached(base);
  const std::optional<std::filesystem::path> reached = Reached(joined);
  if (!reached_base || !reached || !IsUnder(*reached_base, *reached)) return std::nullopt;
  return joined;
}

}  // namespace rt
