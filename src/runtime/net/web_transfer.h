#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/core/status.h"
#include "runtime/net/curl_exchange.h"
#include "runtime/net/http_types.h"

// Internal to the HTTP layer.

namespace rt {

// One asynchronous request as the network thread runs it. The main thread fills the request
// part before handing the transfer over and reads the result part only after the network
// thread has handed it back; the counters may be read at any time.
struct WebTransfer {
  HttpExchangeRequest request;
  // The body goes to this file (replaced only by a complete, successful answer) instead of
  // into `data`.
  std::optional<std::filesystem::path> download_file;

  std::atomic<bool> aborted{false};
  std::atomic<std::uint64_t> download_total{0};  // announced raw length, 0 while unknown
  std::atomic<std::uint64_t> downloaded{0};      // raw bytes received
  std::atomic<std::uint64_t> body_bytes{0};      // decoded bytes delivered
  std::atomic<std::uint64_t> upload_total{0};
  std::atomic<std::uint64_t> uploaded{0};

  Status error;  // a network, file or rule error; ok otherwise (also for 4xx and 5xx)
  HttpResponseHead head;
  std::string data;
};

}  // namespace rt
