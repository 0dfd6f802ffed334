#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/status.h"
#include "runtime/net/http_types.h"

// The part of the HTTP layer that talks to libcurl, shared by the asynchronous requests and the
// blocking downloads. Not for use outside src/runtime.

namespace rt {

// libcurl handles, with libcurl's process set-up done once before the first.
CURL* NewCurlEasyHandle();
CURLM* NewCurlMultiHandle();

// The error of a response body longer than `limit` bytes.
Status BodyTooLargeError(std::uint64_t limit);

// What one HTTP exchange sends.
struct HttpExchangeRequest {
  std::string url;
  std::string method = "GET";
  // Sent in this order, after the fields libcurl writes itself (Host, Accept,
  // Accept-Encoding). A POST-style request without a Content-Type field is sent without one.
  HttpHeaderList headers;
  // The upload; none for a request without a body.
  std::optional<std::string> body;
  // Sends the body with chunked transfer encoding instead of a Content-Length.
  bool chunked = false;
  // Asks for gzip or deflate and decodes the answer.
  bool decompress = true;
  // An HTTP proxy for every host but the local ones; empty for the environment's settings.
  std::string proxy;
  // The whole exchange; 0 for no limit.
  std::chrono::milliseconds timeout{0};
  // The largest decoded body this exchange accepts, below WebSettings::MaxBodyBytes; 0 for
  // that limit alone.
  std::uint64_t max_body_bytes = 0;
  MinTransferRate min_rate;
};

// The body limit of one request: its own when set and lower, else WebSettings::MaxBodyBytes.
std::uint64_t BodyLimitOf(const HttpExchangeRequest& request);

// Receives the final response (after redirects) as it arrives, on the thread running the
// exchange. An error from OnHead or OnBody ends the exchange with that error.
class HttpExchangeSink {
 public:
  virtual ~HttpExchangeSink() = default;
  virtual Status OnHead(const HttpResponseHead& head) = 0;
  // Decoded body bytes.
  virtual Status OnBody(std::string_view bytes) = 0;
  // Transfer counts as libcurl reports them: raw body bytes (the announced length, 0 while
  // unknown) and upload bytes.
  virtual void OnProgress(std::uint64_t download_total, std::uint64_t downloaded,
                          std::uint64_t upload_total, std::uint64_t uploaded) = 0;
};

// One exchange over a libcurl easy handle, with the rules every request of the process
// follows: server certificates verified (against WebSettings::CaFile when set), http and
// https only, redirects followed to https only (to http as well from an http request),
// decoded body bytes capped at BodyLimitOf(request), a transfer slower than the request's
// min_rate ended, and a connection closed before the response head was complete counted as a
// failure. The caller runs the handle in a multi handle and hands libcurl's result to Finish.
class CurlExchange {
 public:
  // Resets and configures `easy`; both it and `sink` must outlive the exchange.
  CurlExchange(CURL* easy, HttpExchangeRequest request, HttpExchangeSink& sink);
  ~CurlExchange();
  CurlExchange(const CurlExchange&) = delete;
  CurlExchange& operator=(const CurlExchange&) = delete;

  // The outcome, once libcurl has finished with `code`: the error of a rule or of the sink
  // when one stopped the exchange, else libcurl's.
  Status Finish(CURLcode code) const;

  // Whether the head of the final response has arrived.
  bool head_complete() const { return head_complete_; }
  // When bytes last moved either way (at first, when the exchange was made).
  std::chrono::steady_clock::time_point last_activity() const { return last_activity_; }

 private:
  static std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* self);
  static int OnSeek(void* self, curl_off_t offset, int origin);
  static int OnTransferInfo(void* self, curl_off_t download_total, curl_off_t downloaded,
                            curl_off_t upload_total, curl_off_t uploaded);

  void Configure();
  // False (the failure stored) once a window passes with too few bytes moved.
  bool KeepsPace(std::uint64_t moved);
  bool HeaderLine(std::string_view line);
  bool EndOfHead();
  Status CheckRedirect() const;

  CURL* easy_;
  HttpExchangeRequest request_;
  HttpExchangeSink& sink_;
  curl_slist* header_list_ = nullptr;
  char error_buffer_[CURL_ERROR_SIZE] = {};
  const std::uint64_t max_body_bytes_;
  HttpResponseHead head_;
  bool head_complete_ = false;
  std::uint64_t upload_offset_ = 0;
  std::uint64_t body_bytes_ = 0;
  curl_off_t downloaded_ = 0;
  curl_off_t uploaded_ = 0;
  std::chrono::steady_clock::time_point last_activity_;
  // The current window of the pace check: when it began (none before the transfer moves) and
  // the bytes moved by then.
  std::optional<std::chrono::steady_clock::time_point> window_start_;
  std::uint64_t window_start_bytes_ = 0;
  Status failure_;
};

}  // namespace rt
