/*
 * Checks a content base with curl's URL parser plus some rules of its own, and builds escaped
 * addresses below a base. IsContentHost parses the text, reads its parts back through Part and
 * refuses at the first rule broken. Join escapes the name but does not check the base, so that
 * check is up to the caller.
 */
#include "resources/content_url.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include "engine/file_util.h"

namespace Tessary {
namespace {

std::atomic<bool> g_allowLoopbackHttp{false};

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// The part, or none when the URL has none.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  // curl allocates the text, so it is copied and then given back with curl_free.
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

// Bytes of 0x80 and above fail whether char is signed or not: as negative values they miss the
// lower bound, as positive ones the upper.
bool IsVisibleAscii(char c) { return c > 0x20 && c < 0x7F; }

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

bool ContentUrl::AllowLoopbackHttp() { return g_allowLoopbackHttp.load(); }

void ContentUrl::SetAllowLoopbackHttp(bool allow) { g_allowLoopbackHttp.store(allow); }

bool ContentUrl::IsContentHost(std::string_view url) {
  if (url.empty() || !std::all_of(url.begin(), url.end(), IsVisibleAscii)) return false;
  UrlHandle handle(curl_url());
  if (!handle) return false;
  const std::string text(url);
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  const std::optional<std::string> scheme = Part(handle.get(), CURLUPART_SCHEME);
  const std::optional<std::string> host = Part(handle.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return false;
  if (Part(handle.get(), CURLUPART_USER) || Part(handle.get(), CURLUPART_PASSWORD) ||
      Part(handle.get(), CURLUPART_QUERY) || Part(handle.get(), CURLUPART_FRAGMENT)) {
    return false;
  }
  // curl takes "https:host" and "https:/host" as well; only the full form is an address here.
  const std::string prefix = *scheme + "://";
  if (text.size() < prefix.size() ||
      !std::equal(prefix.begin(), prefix.end(), text.begin(),
                  [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b + 32 : b); })) {
    return false;
  }
  if (*scheme == "https") return true;
  return *scheme == "http" && AllowLoopbackHttp() && IsLoopbackHost(*host);
}

std::string ContentUrl::EscapeSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(segment.size());
  for (char c : segment) {
    if (IsUnreserved(c)) {
      escaped.push_back(c);
      continue;
    }
    // The byte is made unsigned first, since a negative char shifted right would index outside
    // kHex. A space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    escaped.push_back('%');
    escaped.push_back(kHex[byte >> 4]);
    escaped.push_back(kHex[byte & 0x0F]);
  }
  return escaped;
}

// Slashes stay as separators and only the text between them is escaped: "ui/a b.x" becomes
// "ui/a%20b.x". Empty parts are kept, so "a//b" keeps both slashes.
std::string ContentUrl::Join(std::string_view base, std::string_view name) {
  std::string escaped;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    escaped += EscapeSegment(name.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    escaped.push_back('/');
    start = slash + 1;
  }
  return FileUtil::PathCombine(base, escaped);
}

}  // namespace Tessary
