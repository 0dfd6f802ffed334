#include "engine/http_client.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/dc_manager.h"
#include "engine/game_const.h"
#include "engine/x_debug.h"
#include "runtime/io/digest.h"
#include "runtime/net/web_request.h"

namespace Quillory {
namespace {

constexpr const char* kGetRefused = "HttpGet: invalid http get, url error!";
constexpr const char* kPutRefused = "HttpPut: invalid http put, url or bytes data error!";
constexpr const char* kPostRefused = "HttpPost: invalid http post, url or bytes data error!";
constexpr const char* kJsonContentType = "application/json;charset=utf-8";

bool IsWebUrl(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.size() > scheme.size() &&
        rt::AsciiEqualsIgnoreCase(url.substr(0, scheme.size()), scheme))
      return true;
  }
  return false;
}

void Refuse(const std::string& message) { XDebug::LogError(message, XDebug::CHANNEL_NET, true); }

std::string AsText(const HttpClient::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void HttpClient::Start() { header["Content-Type"] = rt::WebRequest::kDefaultContentType; }

bool HttpClient::HttpGet(const std::string& url, Http_ResponseSuccess funcSuccess,
                         Http_ResponseFailed funcFailed) {
  if (!IsWebUrl(url)) {
    Refuse(kGetRefused);
    return false;
  }
  return Send(rt::WebRequest::Get(url), std::move(funcSuccess), std::move(funcFailed));
}

bool HttpClient::HttpPut(const std::string& url, const std::optional<Bytes>& data,
                         Http_ResponseSuccess funcSuccess, Http_ResponseFailed funcFailed) {
  if (!IsWebUrl(url) || !data) {
    Refuse(kPutRefused);
    return false;
  }
  return Send(rt::WebRequest::Put(url, AsText(*data)), std::move(funcSuccess),
              std::move(funcFailed));
}

bool HttpClient::HttpPost(const std::string& url, const std::optional<Bytes>& data,
                          const rt::HttpHeaderList& headers, Http_ResponseSuccess funcSuccess,
                          Http_ResponseFailed funcFailed) {
  if (!IsWebUrl(url) || !data) {
    Refuse(kPostRefused);
    return false;
  }
  auto request = rt::WebRequest::Create(url, "POST");
  request->SetUntypedUploadData(AsText(*data));
  try {
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
  } catch (const std::invalid_argument& e) {
    Refuse(std::string(kPostRefused) + " " + e.what());
    return false;
  }
  return Send(request, std::move(funcSuccess), std::move(funcFailed));
}

bool HttpClient::SendWebHttpRequest(const std::string& url, const std::optional<Bytes>& data,
                                    Http_ResponseSuccess funcSuccess,
                                    Http_ResponseFailed funcFailed) {
  if (!IsWebUrl(url) || !data) {
    Refuse(kPostRefused);
    return false;
  }
  return Send(rt::WebRequest::Post(url, AsText(*data), kJsonContentType), std::move(funcSuccess),
              std::move(funcFailed));
}

std::string HttpClient::Hash_SHA256(const std::string& data) const {
  return rt::HexUpper(rt::Sha256(data));
}

bool HttpClient::Send(const std::shared_ptr<rt::WebRequest>& request,
                      Http_ResponseSuccess funcSuccess, Http_ResponseFailed funcFailed) {
  request->SetChunkedTransfer(true);
  request->SetTimeout(GameConst::Logic_Response_TimeOut);
  StartCoroutine(Exchange(request, std::move(funcSuccess), std::move(funcFailed)));
  return true;
}

rt::Routine HttpClient::Exchange(std::shared_ptr<rt::WebRequest> request,
                                 Http_ResponseSuccess funcSuccess, Http_ResponseFailed funcFailed) {
  co_yield request->SendWebRequest();
  if (request->isNetworkError() || request->isHttpError()) {
    if (request->method() == "GET" || request->method() == "PUT") {
      DcManager::Instance().Log("http_error", {{"message", request->error()}});
    }
    if (funcFailed)
      funcFailed(request->isNetworkError() ? "2" : std::to_string(request->responseCode()));
  } else if (funcSuccess) {
    const std::string& body = request->data();
    funcSuccess(Bytes(body.begin(), body.end()));
  }
  request->Dispose();
}

}  // namespace Quillory
