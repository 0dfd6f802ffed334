#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tessary {

// Blocking fetch of the online configuration text from the key/value service: GET
// http://<service host>:8500/v1/kv/<appId>/<uid>?raw with a 2000 ms time-out. The service host
// is a setting; until it is set nothing is requested.
class SyncRpc {
 public:
  static constexpr int kPort = 8500;
  static constexpr int kTimeOutMs = 2000;
  // Read block of the reply body (the engine's web buffer size).
  static constexpr std::size_t kReadBufferSize = 4096;
  // Longer replies are refused.
  static constexpr std::size_t kMaxReplyBytes = 1024 * 1024;

  struct Request {
    std::string url;
    int timeout_ms = kTimeOutMs;
    std::size_t buffer_size = kReadBufferSize;
    // Reading stops with a failure past this many body bytes.
    std::size_t max_body_bytes = kMaxReplyBytes;
  };
  struct Response {
    // False for a web error: no connection, a time-out, a status of 400 or above, a body cut
    // short or too long.
    bool ok = false;
    std::string body;
    std::string error;
  };
  // Carries out one GET and blocks until it is done. Errors that are not web errors are thrown.
  using Transport = std::function<Response(const Request&)>;
  // The runtime's blocking download on the calling thread (the time-out bounds the wait for
  // the answer and each silence while the body arrives).
  static Response Download(const Request& request);
  // Replaces Download, for tests; nullptr restores it.
  static void SetTransport(Transport transport);

  // A host name, an IPv4 address or a bracketed IPv6 address; anything else (a scheme, a port,
  // a path, user information) is refused, logged, and leaves the setting as it was. The empty
  // text clears the setting.
  static bool SetServiceHost(std::string_view host);
  static std::string ServiceHost();

  // The request address, each of appId and uid escaped as one path segment; none when the host
  // is not set or a segment is empty, "." or "..".
  static std::optional<std::string> BuildUrl(std::string_view appId, std::string_view uid);

  // The reply body decoded as UTF-8 (malformed sequences become U+FFFD), or the empty text on a
  // web error or a refused request.
  static std::string Invoke(std::string_view appId, std::string_view uid);

  SyncRpc() = delete;
};

}  // namespace Tessary
