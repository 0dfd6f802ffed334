#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/status.h"
#include "runtime/net/http_types.h"

namespace rt {

struct BlockingDownloadOptions {
  // Longest wait, from the call, for the head of the final response (connection, TLS,
  // redirects and a free connection slot included).
  std::chrono::milliseconds request_timeout{30000};
  // Longest silence while the body arrives. There is no limit on the whole transfer.
  std::chrono::milliseconds read_timeout{8000};
  // The slowest transfer accepted (a drip that never falls silent for read_timeout); none by
  // default.
  MinTransferRate min_rate;
  // The largest decoded body accepted, below WebSettings::MaxBodyBytes; 0 for that limit alone.
  std::uint64_t max_body_bytes = 0;
  // Asks for gzip or deflate and decodes the answer; otherwise the body comes as sent.
  bool decompress = true;
  // An HTTP proxy ("host:port" or a URL) for every host but localhost, 127.0.0.1 and ::1;
  // empty for the environment's proxy settings.
  std::string proxy;
  // Body bytes are handed over in chunks that each lie within one block of this many bytes of
  // the body: whole blocks while the body streams; a chunk is shorter only where the download
  // would wait for the network or the body ends, and the next one completes its block.
  std::size_t chunk_size = 4096;
  // Checked while the download runs; true ends it with the error "Download canceled".
  const std::atomic<bool>* cancel = nullptr;
};

// The final response's head, once it arrived with a status below 400; before any chunk.
using DownloadResponseHandler = std::function<Status(const HttpResponseHead& head)>;
// The next piece of the decoded body.
using DownloadChunkHandler = std::function<Status(std::string_view chunk)>;

// A GET of an http or https URL on the calling thread, for downloads on worker threads. The
// body is streamed to the handlers (either may be empty); an error from one of them ends the
// download with that error. Fails on a network error, a time-out, a status of 400 or above
// ("The server answered HTTP/1.1 404 Not Found"), a body cut short or longer than its limit, a
// transfer slower than min_rate, a refused redirect, or a cancel. Certificates, protocols and
// redirects follow the rules of the asynchronous requests. Each thread keeps one connection
// cache, so downloads one after another on a thread reuse their connection; across threads at
// most WebSettings::MaxConnectionsPerHost downloads run against one host at a time, the others
// wait their turn. Not to be called from inside its own handlers.
Result<HttpResponseHead> BlockingDownload(const std::string& url,
                                          const BlockingDownloadOptions& options,
                                          const DownloadResponseHandler& on_response,
                                          const DownloadChunkHandler& on_chunk);

// The number of body bytes the chunk handler will be given, as the head announces it: the
// Content-Length of a body sent without a content or transfer coding. None when the head
// announces no length, or one that does not parse.
std::optional<std::uint64_t> AnnouncedBodyLength(const HttpResponseHead& head);

}  // namespace rt
