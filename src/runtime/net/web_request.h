#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/async_operation.h"
#include "runtime/net/http_types.h"
#include "runtime/net/web_form.h"

namespace rt {

class WebRequest;
struct WebTransfer;

// What WebRequest::SendWebRequest returns. Completes in the Input phase of the frame in which
// the request's result becomes visible (at once when the request is aborted); routines wait
// on it with `co_yield`. Its progress follows the download. Keeps its request alive.
class WebRequestOperation : public AsyncOperation {
 public:
  explicit WebRequestOperation(std::shared_ptr<WebRequest> request)
      : request_(std::move(request)) {}

  const std::shared_ptr<WebRequest>& webRequest() const { return request_; }

 private:
  std::shared_ptr<WebRequest> request_;
};

// The engine's asynchronous web request, for http, https and file URLs. Made by one of the
// factories, set up, then sent once; the network thread runs it and its result becomes
// visible on the main thread in the Input phase of a later frame of the running rt::Player
// (never during SendWebRequest). Main thread only.
//
// File URLs ("file:" and any number of slashes before an absolute path) are read from the
// file system without going to the network: a readable file answers 200 with its bytes; a
// missing one is a network error ("Cannot connect to destination host: ...") with response
// code 0. They answer GET and HEAD only.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  struct Token {};

 public:
  static constexpr const char* kDefaultContentType = "application/octet-stream";

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Head(std::string url);
  // The form's fields url-encoded, as application/x-www-form-urlencoded.
  static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
  // A raw body; an empty content type sends kDefaultContentType.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType);
  // A raw body of kDefaultContentType.
  static std::shared_ptr<WebRequest> Put(std::string url, std::string body);
  // Any method, without a body until SetUploadData. Throws std::invalid_argument when the
  // method is not an HTTP token.
  static std::shared_ptr<WebRequest> Create(std::string url, std::string method);

  WebRequest(Token, std::string url, std::string method);
  // Aborts the request when it is in flight.
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }

  // Set-up. Each throws std::logic_error once the request has been sent.

  // Adds a request header, or replaces the value of one of the same name (any case), which
  // keeps its place; headers are sent in the order first set. Throws std::invalid_argument
  // for a name that is not an HTTP token, a value holding a control character (a line break,
  // for one) and the fields the request writes itself, Content-Length and Transfer-Encoding.
  void SetRequestHeader(std::string_view name, std::string_view value);
  const HttpHeaderList& requestHeaders() const { return request_headers_; }
  // The body to send; an empty content type sends kDefaultContentType. A Content-Type
  // request header takes precedence over it.
  void SetUploadData(std::string bytes, std::string contentType);
  // The body to send without a content type of its own: only a Content-Type request header
  // names one.
  void SetUntypedUploadData(std::string bytes);
  // Sends the body with chunked transfer encoding instead of a Content-Length. Off by
  // default; no effect on a request without a body.
  void SetChunkedTransfer(bool chunked);
  bool chunkedTransfer() const { return chunked_; }
  // Seconds from sending after which the request fails as timed out; 0 (the default) and
  // below for no limit.
  void SetTimeout(int seconds);
  int timeout() const { return timeout_seconds_; }
  // The largest decoded body accepted; a longer one is a network error. 0 (the default) for
  // WebSettings::MaxBodyBytes alone, which also bounds a larger value.
  void SetMaxBodyBytes(std::uint64_t bytes);
  // The slowest transfer accepted; a slower one is a network error. None by default.
  void SetMinTransferRate(MinTransferRate rate);
  // Sends the body to this file instead of data(). It is written to "<file>.tmp" as it
  // arrives and moved over the file once the whole body arrived without error and with a
  // status below 400; otherwise the file is left as it was and the temporary file removed.
  // The folder must exist.
  void SetDownloadFile(std::filesystem::path file);

  // Starts the request. Throws std::logic_error when it was sent before or no rt::Player is
  // running.
  std::shared_ptr<WebRequestOperation> SendWebRequest();
  // Ends a request in flight at once: it is done with the network error "Request aborted"
  // and keeps nothing it received. Does nothing before sending or once done.
  void Abort();
  // Aborts, and releases the received body.
  void Dispose();

  // The result, once done.

  bool isDone() const { return done_; }
  // The final response's status; 0 when none arrived.
  long responseCode() const { return response_code_; }
  // No complete answer: refused or failed connection, time-out, name lookup, TLS, a refused
  // redirect, a body cut short, too large or undecodable, a file that could not be written or
  // read, an abort.
  bool isNetworkError() const { return network_error_; }
  // A complete answer with a status of 400 or above.
  bool isHttpError() const { return http_error_; }
  // The network error's text, or the status line of an HTTP error; empty otherwise.
  const std::string& error() const { return error_; }
  // The decoded body (empty for a download to a file).
  const std::string& data() const { return data_; }
  // Moves the decoded body out once done, leaving data() empty: a large body is then read
  // without a copy.
  std::string TakeData() { return std::move(data_); }
  // Response header values of that name (any case), joined by ", "; none when absent.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  const HttpHeaderList& responseHeaders() const { return response_headers_; }

  // Progress, live while in flight. Fraction of the announced body length received (0 while
  // the length is unknown), 1 once done.
  float downloadProgress() const;
  // Decoded body bytes received.
  std::uint64_t downloadedBytes() const;
  // Fraction of the body sent (0 without a body), 1 once done.
  float uploadProgress() const;
  std::uint64_t uploadedBytes() const;

 private:
  class Registry;

  void RequireUnsent() const;
  void Publish(WebTransfer& transfer);
  void Finish();

  std::string url_;
  std::string method_;
  HttpHeaderList request_headers_;
  std::optional<std::string> upload_;
  std::string upload_content_type_;
  bool chunked_ = false;
  int timeout_seconds_ = 0;
  std::uint64_t max_body_bytes_ = 0;
  MinTransferRate min_rate_;
  std::optional<std::filesystem::path> download_file_;

  bool sent_ = false;
  std::shared_ptr<WebTransfer> transfer_;
  std::weak_ptr<WebRequestOperation> operation_;

  bool done_ = false;
  long response_code_ = 0;
  bool network_error_ = false;
  bool http_error_ = false;
  std::string error_;
  std::string data_;
  HttpHeaderList response_headers_;
  std::uint64_t downloaded_bytes_ = 0;
  std::uint64_t uploaded_bytes_ = 0;
};

}  // namespace rt
