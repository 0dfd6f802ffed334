#include "runtime/net/web_request.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/time.h"
#include "runtime/net/web_network_thread.h"
#include "runtime/net/web_transfer.h"

namespace rt {
namespace {

constexpr int kPollOrder = std::numeric_limits<int>::min();

bool IsTokenChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
      (byte >= '0' && byte <= '9')) {
    return true;
  }
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

bool IsFieldValue(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  });
}

float Fraction(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) {
    return 0.0f;
  }
  return std::min(1.0f, static_cast<float>(static_cast<double>(part) / static_cast<double>(whole)));
}

}  // namespace

// The requests in flight, polled once per frame by a hook on the running player: publishes
// the results the network thread handed back, each in a frame after the one it was sent in.
class WebRequest::Registry {
 public:
  static Registry& Instance() {
    // Never destroyed, so that requests destroyed during static destruction still find it.
    static Registry* instance = new Registry();
    return *instance;
  }

  // Needs a running player, whose frames poll from now on.
  void Add(const std::shared_ptr<WebRequest>& request) {
    Player* player = Player::Current();
    if (hook_alive_.expired() || hooked_player_ != player) {
      auto alive = std::make_shared<bool>(true);
      player->AddFrameHook(
          FramePhase::Input, [alive] { Instance().Poll(); }, kPollOrder);
      hook_alive_ = alive;
      hooked_player_ = player;
    }
    entries_.push_back({request, request->transfer_, Time::frameCount(), false});
    WebNetworkThread::Instance().Start(request->transfer_);
  }

  void Remove(const WebTransfer* transfer) {
    std::erase_if(entries_,
                  [transfer](const Entry& entry) { return entry.transfer.get() == transfer; });
  }

  void Poll() {
    for (const std::shared_ptr<WebTransfer>& finished :
         WebNetworkThread::Instance().TakeFinished()) {
      for (Entry& entry : entries_) {
        if (entry.transfer == finished) {
          entry.finished = true;
        }
      }
    }
    const int frame = Time::frameCount();
    std::vector<Entry> ready;
    std::vector<Entry> waiting;
    for (const Entry& entry : entries_) {
      if (entry.request.expired()) {
        continue;
      }
      (entry.finished && entry.sent_frame != frame ? ready : waiting).push_back(entry);
    }
    entries_.swap(waiting);
    for (const Entry& entry : entries_) {
      if (auto request = entry.request.lock()) {
        if (auto operation = request->operation_.lock()) {
          operation->SetProgress(request->downloadProgress());
        }
      }
    }
    for (Entry& entry : ready) {
      if (auto request = entry.request.lock()) {
        request->Publish(*entry.transfer);
      }
    }
  }

 private:
  struct Entry {
    std::weak_ptr<WebRequest> request;
    std::shared_ptr<WebTransfer> transfer;
    int sent_frame;
    bool finished;
  };

  std::vector<Entry> entries_;
  std::weak_ptr<bool> hook_alive_;
  Player* hooked_player_ = nullptr;
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Token{}, std::move(url), "GET");
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
  return std::make_shared<WebRequest>(Token{}, std::move(url), "HEAD");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
  auto request = std::make_shared<WebRequest>(Token{}, std::move(url), "POST");
  request->SetUploadData(form.Encode(), WebForm::kContentType);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
  auto request = std::make_shared<WebRequest>(Token{}, std::move(url), "POST");
  request->SetUploadData(std::move(body), std::move(contentType));
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
  auto request = std::make_shared<WebRequest>(Token{}, std::move(url), "PUT");
  request->SetUploadData(std::move(body), kDefaultContentType);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
  if (!IsToken(method)) {
    throw std::invalid_argument("WebRequest: invalid method \"" + method + "\"");
  }
  return std::make_shared<WebRequest>(Token{}, std::move(url), std::move(method));
}

WebRequest::WebRequest(Token, std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() {
  if (transfer_) {
    WebNetworkThread::Instance().Abort(transfer_);
    Registry::Instance().Remove(transfer_.get());
  }
}

void WebRequest::RequireUnsent() const {
  if (sent_) {
    throw std::logic_error("WebRequest: cannot change a request that was sent");
  }
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  RequireUnsent();
  if (!IsToken(name)) {
    throw std::invalid_argument("WebRequest: invalid header name \"" + std::string(name) + "\"");
  }
  if (!IsFieldValue(value)) {
    throw std::invalid_argument("WebRequest: invalid value for header " + std::string(name));
  }
  if (AsciiEqualsIgnoreCase(name, "Content-Length") ||
      AsciiEqualsIgnoreCase(name, "Transfer-Encoding")) {
    throw std::invalid_argument("WebRequest: header " + std::string(name) +
                                " is written by the request itself");
  }
  for (auto& [field, current] : request_headers_) {
    if (AsciiEqualsIgnoreCase(field, name)) {
      current = value;
      return;
    }
  }
  request_headers_.emplace_back(std::string(name), std::string(value));
}

void WebRequest::SetUploadData(std::string bytes, std::string contentType) {
  RequireUnsent();
  upload_ = std::move(bytes);
  upload_content_type_ = contentType.empty() ? kDefaultContentType : std::move(contentType);
}

void WebRequest::SetUntypedUploadData(std::string bytes) {
  RequireUnsent();
  upload_ = std::move(bytes);
  upload_content_type_.clear();
}

void WebRequest::SetChunkedTransfer(bool chunked) {
  RequireUnsent();
  chunked_ = chunked;
}

void WebRequest::SetTimeout(int seconds) {
  RequireUnsent();
  timeout_seconds_ = std::max(0, seconds);
}

void WebRequest::SetMaxBodyBytes(std::uint64_t bytes) {
  RequireUnsent();
  max_body_bytes_ = bytes;
}

void WebRequest::SetMinTransferRate(MinTransferRate rate) {
  RequireUnsent();
  min_rate_ = rate;
}

void WebRequest::SetDownloadFile(std::filesystem::path file) {
  RequireUnsent();
  download_file_ = std::move(file);
}

std::shared_ptr<WebRequestOperation> WebRequest::SendWebRequest() {
  if (sent_) {
    throw std::logic_error("WebRequest: a request is sent once");
  }
  if (Player::Current() == nullptr) {
    throw std::logic_error("WebRequest: sending needs a running rt::Player");
  }
  auto transfer = std::make_shared<WebTransfer>();
  HttpExchangeRequest& request = transfer->request;
  request.url = url_;
  request.method = method_;
  request.headers = request_headers_;
  if (upload_) {
    if (!upload_content_type_.empty() && !FindHeader(request.headers, "Content-Type")) {
      request.headers.emplace_back("Content-Type", upload_content_type_);
    }
    request.body = upload_;
    request.chunked = chunked_;
  }
  request.timeout = std::chrono::seconds(timeout_seconds_);
  request.max_body_bytes = max_body_bytes_;
  request.min_rate = min_rate_;
  transfer->download_file = download_file_;

  sent_ = true;
  transfer_ = std::move(transfer);
  auto operation = std::make_shared<WebRequestOperation>(shared_from_this());
  operation_ = operation;
  Registry::Instance().Add(shared_from_this());
  return operation;
}

void WebRequest::Abort() {
  if (!transfer_) {
    return;
  }
  WebNetworkThread::Instance().Abort(transfer_);
  Registry::Instance().Remove(transfer_.get());
  transfer_.reset();
  network_error_ = true;
  error_ = "Request aborted";
  Finish();
}

void WebRequest::Dispose() {
  Abort();
  std::string().swap(data_);
}

void WebRequest::Publish(WebTransfer& transfer) {
  response_code_ = transfer.head.status;
  response_headers_ = std::move(transfer.head.headers);
  data_ = std::move(transfer.data);
  downloaded_bytes_ = transfer.body_bytes;
  uploaded_bytes_ = transfer.uploaded;
  if (!transfer.error.ok()) {
    network_error_ = true;
    error_ = transfer.error.message();
  } else if (response_code_ >= 400) {
    http_error_ = true;
    error_ = transfer.head.status_line.empty() ? "HTTP " + std::to_string(response_code_)
                                               : transfer.head.status_line;
  }
  transfer_.reset();
  Finish();
}

void WebRequest::Finish() {
  done_ = true;
  if (auto operation = operation_.lock()) {
    operation->Complete();
  }
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  return FindHeader(response_headers_, name);
}

float WebRequest::downloadProgress() const {
  if (done_) {
    return 1.0f;
  }
  return transfer_ ? Fraction(transfer_->downloaded, transfer_->download_total) : 0.0f;
}

std::uint64_t WebRequest::downloadedBytes() const {
  return transfer_ ? transfer_->body_bytes.load() : downloaded_bytes_;
}

float WebRequest::uploadProgress() const {
  if (done_) {
    return 1.0f;
  }
  return transfer_ ? Fraction(transfer_->uploaded, transfer_->upload_total) : 0.0f;
}

std::uint64_t WebRequest::uploadedBytes() const {
  return transfer_ ? transfer_->uploaded.load() : uploaded_bytes_;
}

}  // namespace rt
