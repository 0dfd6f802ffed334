#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/net/http_types.h"

namespace rt {
class WebRequest;
}

namespace Quillory {

// The scripts' client for the game server: GET, PUT, POST with caller headers and a JSON POST,
// each sent with the engine's asynchronous web requests (http and https only, chunked upload,
// a time-out of GameConst::Logic_Response_TimeOut seconds) as a routine of this behaviour. A
// request reports once: the success callback with the whole body, or the failure callback with
// "2" for a network error (no connection, time-out, name lookup, TLS) or the HTTP status of 400
// or above in decimal. Either callback may be absent. Several requests may run at once; those
// still running when the behaviour is destroyed end without a callback. Main thread only.
class HttpClient : public rt::Behaviour {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Http_ResponseSuccess = std::function<void(const Bytes& body)>;
  using Http_ResponseFailed = std::function<void(const std::string& code)>;

  // Empty until the behaviour starts, then "Content-Type" = "application/octet-stream". No
  // request reads it.
  std::map<std::string, std::string> header;

  // Each returns true when the request was started, false (with an error on the "[net]:"
  // channel, and no callback) when its arguments were refused: an empty URL or one that is not
  // http or https, no data for the requests with a body, a header that is no valid field.

  bool HttpGet(const std::string& url, Http_ResponseSuccess funcSuccess,
               Http_ResponseFailed funcFailed);
  // data as the body, of the default content type.
  bool HttpPut(const std::string& url, const std::optional<Bytes>& data,
               Http_ResponseSuccess funcSuccess, Http_ResponseFailed funcFailed);
  // data as the raw body, with every header in order and no content type of its own.
  bool HttpPost(const std::string& url, const std::optional<Bytes>& data,
                const rt::HttpHeaderList& headers, Http_ResponseSuccess funcSuccess,
                Http_ResponseFailed funcFailed);
  // data as the raw body with "Content-Type" = "application/json;charset=utf-8".
  bool SendWebHttpRequest(const std::string& url, const std::optional<Bytes>& data,
                          Http_ResponseSuccess funcSuccess, Http_ResponseFailed funcFailed);

  // SHA-256 of the text's bytes as 64 upper-case hexadecimal digits.
  std::string Hash_SHA256(const std::string& data) const;

 protected:
  void Start() override;

 private:
  // Sets the common options and starts the request's routine; true.
  bool Send(const std::shared_ptr<rt::WebRequest>& request, Http_ResponseSuccess funcSuccess,
            Http_ResponseFailed funcFailed);
  static rt::Routine Exchange(std::shared_ptr<rt::WebRequest> request,
                              Http_ResponseSuccess funcSuccess, Http_ResponseFailed funcFailed);
};

}  // namespace Quillory
