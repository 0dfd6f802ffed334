#include "runtime/net/blocking_download.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/net/curl_exchange.h"
#include "runtime/net/web_settings.h"

namespace rt {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollStep = std::chrono::milliseconds(20);

// "scheme://host:port" of a URL; the URL itself when it does not parse.
std::string HostKey(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string key = url;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      key = std::string(scheme) + "://" + host + ":" + port;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return key;
}

// The downloads running per host across all threads.
class HostSlots {
 public:
  static HostSlots& Instance() {
    static HostSlots instance;
    return instance;
  }

  // Waits for a free slot until the deadline or a cancel; true when one was taken.
  bool Acquire(const std::string& host, Clock::time_point deadline,
               const std::atomic<bool>* cancel) {
    std::unique_lock lock(mutex_);
    while (in_use_[host] >= WebSettings::MaxConnectionsPerHost()) {
      if ((cancel != nullptr && *cancel) || Clock::now() >= deadline) {
        return false;
      }
      freed_.wait_until(lock, std::min(deadline, Clock::now() + kPollStep));
    }
    ++in_use_[host];
    return true;
  }

  void Release(const std::string& host) {
    {
      std::lock_guard lock(mutex_);
      if (--in_use_[host] == 0) {
        in_use_.erase(host);
      }
    }
    freed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  std::map<std::string, int> in_use_;
};

// The handles of one thread, reused by every download on it: the multi handle keeps the
// connections open between downloads.
struct ThreadHandles {
  ThreadHandles() : multi(NewCurlMultiHandle()), easy(NewCurlEasyHandle()) {}
  ~ThreadHandles() {
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
  }
  ThreadHandles(const ThreadHandles&) = delete;
  ThreadHandles& operator=(const ThreadHandles&) = delete;

  CURLM* multi;
  CURL* easy;
};

ThreadHandles& ThisThreadHandles() {
  thread_local ThreadHandles handles;
  return handles;
}

// The thread's easy handle in its multi handle for one download.
struct Attached {
  explicit Attached(ThreadHandles& handles) : handles(handles) {
    curl_multi_add_handle(handles.multi, handles.easy);
  }
  ~Attached() { curl_multi_remove_handle(handles.multi, handles.easy); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

  ThreadHandles& handles;
};

// One download's slot of its host, given back when the download ends.
struct SlotLease {
  ~SlotLease() { HostSlots::Instance().Release(host); }

  const std::string& host;
};

// Hands the body over in chunks that never span two blocks of chunk_size bytes of the body:
// whole blocks however the network cuts the body, a shorter chunk where the download would
// wait for the network and at the end of the body, and then the rest of that block. A tail
// shorter than its block is held for the bytes that follow only while they are ready on the
// connection: the download hands it over before it waits, and at the end of the body.
class DownloadSink : public HttpExchangeSink {
 public:
  DownloadSink(std::size_t chunk_size, const DownloadResponseHandler& on_response,
               const DownloadChunkHandler& on_chunk)
      : chunk_size_(std::max<std::size_t>(1, chunk_size)),
        on_response_(on_response),
        on_chunk_(on_chunk) {}

  Status OnHead(const HttpResponseHead& head) override {
    head_ = head;
    if (head.status >= 400) {
      return Status::Error("The server answered " + head.status_line);
    }
    return on_response_ ? on_response_(head) : Status::Ok();
  }

  Status OnBody(std::string_view bytes) override {
    if (!on_chunk_) {
      return Status::Ok();
    }
    if (!held_.empty()) {
      const std::string_view completion = bytes.substr(0, RoomInBlock() - held_.size());
      held_ += completion;
      bytes.remove_prefix(completion.size());
      if (held_.size() < RoomInBlock()) {
        return Status::Ok();
      }
      if (Status status = Release(); !status.ok()) {
        return status;
      }
    }
    while (bytes.size() >= RoomInBlock()) {
      const std::string_view chunk = bytes.substr(0, RoomInBlock());
      if (Status status = HandOver(chunk); !status.ok()) {
        return status;
      }
      bytes.remove_prefix(chunk.size());
    }
    held_ = bytes;
    return Status::Ok();
  }

  void OnProgress(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) override {}

  bool holding() const { return !held_.empty(); }
  // Body bytes received so far, the held ones included.
  std::uint64_t received() const { return handed_over_ + held_.size(); }

  // Hands the held tail over.
  Status Release() {
    if (held_.empty()) {
      return Status::Ok();
    }
    Status status = HandOver(held_);
    held_.clear();
    return status;
  }

  const HttpResponseHead& head() const { return head_; }

 private:
  // The bytes left in the block the next chunk starts in.
  std::size_t RoomInBlock() const { return chunk_size_ - handed_over_ % chunk_size_; }

  Status HandOver(std::string_view chunk) {
    handed_over_ += chunk.size();
    return on_chunk_(chunk);
  }

  const std::size_t chunk_size_;
  const DownloadResponseHandler& on_response_;
  const DownloadChunkHandler& on_chunk_;
  HttpResponseHead head_;
  std::string held_;
  std::uint64_t handed_over_ = 0;
};

Status RequestTimedOut(std::chrono::milliseconds limit) {
  return Status::Error("The request timed out: no response within " +
                       std::to_string(limit.count()) + " ms");
}

Status Canceled() { return Status::Error("Download canceled"); }

bool IsCanceled(const std::atomic<bool>* cancel) { return cancel != nullptr && *cancel; }

// Whether the connection has bytes that libcurl can read without waiting.
bool ConnectionReady(CURLM* multi) {
  int ready = 0;
  return curl_multi_poll(multi, nullptr, 0, 0, &ready) == CURLM_OK && ready > 0;
}

// Runs the exchange until libcurl is done with it, a time-out passes or the cancel flag is
// set. A held tail waits for the next bytes only while one more read has them at once.
Status Run(CURLM* multi, CURL* easy, const CurlExchange& exchange, DownloadSink& sink,
           const BlockingDownloadOptions& options, Clock::time_point head_deadline) {
  std::optional<std::uint64_t> held_at;
  while (true) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
        const Status finished = exchange.Finish(message->data.result);
        return finished.ok() ? sink.Release() : finished;
      }
    }
    if (IsCanceled(options.cancel)) {
      return Canceled();
    }
    const Clock::time_point now = Clock::now();
    Clock::time_point deadline;
    if (!exchange.head_complete()) {
      if (now >= head_deadline) {
        return RequestTimedOut(options.request_timeout);
      }
      deadline = head_deadline;
    } else {
      deadline = exchange.last_activity() + options.read_timeout;
      if (now >= deadline) {
        return Status::Error("The read timed out: no data for " +
                             std::to_string(options.read_timeout.count()) + " ms");
      }
    }
    if (sink.holding()) {
      if (held_at != sink.received() && ConnectionReady(multi)) {
        held_at = sink.received();
        continue;
      }
      if (Status released = sink.Release(); !released.ok()) {
        return released;
      }
    }
    const auto wait = std::min<Clock::duration>(kPollStep, deadline - now);
    const auto wait_ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait_ms), nullptr);
  }
}

}  // namespace

Result<HttpResponseHead> BlockingDownload(const std::string& url,
                                          const BlockingDownloadOptions& options,
                                          const DownloadResponseHandler& on_response,
                                          const DownloadChunkHandler& on_chunk) {
  const Clock::time_point head_deadline = Clock::now() + options.request_timeout;
  const std::string host = HostKey(url);
  if (!HostSlots::Instance().Acquire(host, head_deadline, options.cancel)) {
    return IsCanceled(options.cancel) ? Canceled() : RequestTimedOut(options.request_timeout);
  }
  const SlotLease lease{host};

  ThreadHandles& handles = ThisThreadHandles();
  DownloadSink sink(options.chunk_size, on_response, on_chunk);
  HttpExchangeRequest request;
  request.url = url;
  request.decompress = options.decompress;
  request.proxy = options.proxy;
  request.min_rate = options.min_rate;
  request.max_body_bytes = options.max_body_bytes;
  CurlExchange exchange(handles.easy, std::move(request), sink);
  const Attached attached(handles);
  const Status outcome = Run(handles.multi, handles.easy, exchange, sink, options, head_deadline);
  if (!outcome.ok()) {
    return outcome;
  }
  return sink.head();
}

std::optional<std::uint64_t> AnnouncedBodyLength(const HttpResponseHead& head) {
  if (FindHeader(head.headers, "Transfer-Encoding")) {
    return std::nullopt;
  }
  if (const auto coding = FindHeader(head.headers, "Content-Encoding");
      coding && !AsciiEqualsIgnoreCase(*coding, "identity")) {
    return std::nullopt;
  }
  const std::optional<std::string> length = FindHeader(head.headers, "Content-Length");
  if (!length || length->empty() || length->size() > 19 ||
      !std::all_of(length->begin(), length->end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoull(*length);
}

}  // namespace rt
