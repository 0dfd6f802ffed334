#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// HTTP header fields in the order they were sent or received.
using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// The values of every field named `name` (case-insensitive), joined by ", "; none when absent.
std::optional<std::string> FindHeader(const HttpHeaderList& headers, std::string_view name);

// True when the texts are equal ignoring the case of ASCII letters.
bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b);

// The slowest transfer an exchange accepts: fewer than `bytes` moved (received and sent
// together) within `window` ends it. The windows follow one another from the moment the
// transfer starts; a zero window checks nothing.
struct MinTransferRate {
  std::uint64_t bytes = 0;
  std::chrono::milliseconds window{0};
};

// Status and header fields of the final response of an exchange (redirects followed).
struct HttpResponseHead {
  long status = 0;
  // As received, without the line end: "HTTP/1.1 404 Not Found".
  std::string status_line;
  HttpHeaderList headers;
};

}  // namespace rt
