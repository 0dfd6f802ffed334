#include "runtime/net/file_url.h"

#include "runtime/net/http_types.h"

namespace rt {
namespace {

constexpr std::string_view kScheme = "file:";

}  // namespace

bool IsFileUrl(std::string_view url) {
  return url.size() >= kScheme.size() &&
         AsciiEqualsIgnoreCase(url.substr(0, kScheme.size()), kScheme);
}

std::optional<std::filesystem::path> FileUrlPath(std::string_view url) {
  if (!IsFileUrl(url)) {
    return std::nullopt;
  }
  std::string_view rest = url.substr(kScheme.size());
  const std::size_t first = rest.find_first_not_of('/');
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  rest.remove_prefix(first);
  return std::filesystem::path("/") / std::filesystem::path(rest);
}

}  // namespace rt
