#include "runtime/net/web_network_thread.h"

#include <utility>

#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"
#include "runtime/net/file_url.h"
#include "runtime/net/web_settings.h"

namespace rt {
namespace {

constexpr int kIdleWaitMs = 1000;
constexpr std::size_t kFileReadSize = 64 * 1024;
constexpr const char* kCannotConnect = "Cannot connect to destination host";

// Where a transfer's answer goes: into its data, or, for a download to a file, into the
// file's temporary twin, which replaces the file once the whole answer arrived without error.
// The body of an error status is not written to the file.
class TransferSink : public HttpExchangeSink {
 public:
  explicit TransferSink(WebTransfer& transfer) : transfer_(transfer), fs_(FileSystem::Current()) {}

  Status OnHead(const HttpResponseHead& head) override {
    transfer_.head = head;
    if (!transfer_.download_file || head.status >= 400) {
      return Status::Ok();
    }
    auto writer = fs_.OpenWrite(SafeTempPath(*transfer_.download_file), WriteMode::Truncate);
    if (!writer) {
      return writer.status();
    }
    file_ = std::move(writer).value();
    return Status::Ok();
  }

  Status OnBody(std::string_view bytes) override {
    transfer_.body_bytes += bytes.size();
    if (file_) {
      return file_->Write(bytes);
    }
    if (!transfer_.download_file) {
      transfer_.data.append(bytes);
    }
    return Status::Ok();
  }

  void OnProgress(std::uint64_t download_total, std::uint64_t downloaded,
                  std::uint64_t upload_total, std::uint64_t uploaded) override {
    transfer_.download_total = download_total;
    transfer_.downloaded = downloaded;
    transfer_.upload_total = upload_total;
    transfer_.uploaded = uploaded;
  }

  // Ends the answer with the exchange's outcome: moves a downloaded file into place or
  // removes its temporary twin. Returns the transfer's outcome.
  Status Finish(Status status) {
    if (!file_) {
      return status;
    }
    const std::filesystem::path& target = *transfer_.download_file;
    const std::filesystem::path temp = SafeTempPath(target);
    if (status.ok()) {
      status = file_->Sync();
      if (status.ok()) {
        status = file_->Close();
      }
      if (status.ok()) {
        status = fs_.Rename(temp, target);
      }
      if (status.ok()) {
        const std::filesystem::path folder = target.parent_path();
        status = fs_.SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
        file_.reset();
        return status;
      }
    }
    file_->Close();
    file_.reset();
    fs_.RemoveFile(temp);
    return status;
  }

 private:
  WebTransfer& transfer_;
  FileSystem& fs_;
  std::unique_ptr<FileWriter> file_;
};

// Reads a file URL's file into the sink as the answer of a GET or HEAD.
Status ReadFileUrl(WebTransfer& transfer, TransferSink& sink) {
  const HttpExchangeRequest& request = transfer.request;
  if (request.method != "GET" && request.method != "HEAD") {
    return Status::Error(std::string(kCannotConnect) + ": a file URL answers GET and HEAD only");
  }
  const std::optional<std::filesystem::path> path = FileUrlPath(request.url);
  if (!path) {
    return Status::Error(std::string(kCannotConnect) + ": " + request.url);
  }
  FileSystem& fs = FileSystem::Current();
  Result<FileInfo> info = fs.Stat(*path);
  if (!info) {
    return Status::Error(std::string(kCannotConnect) + ": " + info.error());
  }
  if (info->kind != FileKind::File) {
    return Status::Error(std::string(kCannotConnect) + ": no file at " + path->string());
  }
  const std::uint64_t limit = BodyLimitOf(request);
  if (info->size > limit) {
    return BodyTooLargeError(limit);
  }
  transfer.download_total = info->size;
  HttpResponseHead head;
  head.status = 200;
  if (Status status = sink.OnHead(head); !status.ok() || request.method == "HEAD") {
    return status;
  }
  Result<std::unique_ptr<FileReader>> reader = fs.OpenRead(*path);
  if (!reader) {
    return Status::Error(std::string(kCannotConnect) + ": " + reader.error());
  }
  std::string buffer(kFileReadSize, '\0');
  std::uint64_t total = 0;
  while (!transfer.aborted) {
    Result<std::size_t> read = reader.value()->Read(buffer);
    if (!read) {
      return read.status();
    }
    if (read.value() == 0) {
      return Status::Ok();
    }
    total += read.value();
    if (total > limit) {
      return BodyTooLargeError(limit);
    }
    transfer.downloaded = total;
    if (Status status = sink.OnBody(std::string_view(buffer.data(), read.value())); !status.ok()) {
      return status;
    }
  }
  return Status::Error("Request aborted");
}

}  // namespace

// A curl transfer in progress.
struct WebNetworkThread::Running {
  Running(CURLM* multi, std::shared_ptr<WebTransfer> started)
      : multi(multi),
        transfer(std::move(started)),
        easy(NewCurlEasyHandle()),
        sink(*transfer),
        exchange(easy, std::move(transfer->request), sink) {
    curl_multi_add_handle(multi, easy);
  }

  // A transfer that did not finish leaves no temporary file behind.
  ~Running() {
    curl_multi_remove_handle(multi, easy);
    sink.Finish(Status::Error("Request aborted"));
    curl_easy_cleanup(easy);
  }

  CURLM* multi;
  std::shared_ptr<WebTransfer> transfer;
  CURL* easy;
  TransferSink sink;
  CurlExchange exchange;
};

WebNetworkThread& WebNetworkThread::Instance() {
  static WebNetworkThread instance;
  return instance;
}

WebNetworkThread::WebNetworkThread() : multi_(NewCurlMultiHandle()) {
  // The real file system, made first, outlives this thread at process exit.
  FileSystem::Current();
  thread_ = std::thread([this] { Run(); });
}

WebNetworkThread::~WebNetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  thread_.join();
  curl_multi_cleanup(multi_);
}

void WebNetworkThread::Start(std::shared_ptr<WebTransfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back({false, std::move(transfer)});
  }
  curl_multi_wakeup(multi_);
}

void WebNetworkThread::Abort(std::shared_ptr<WebTransfer> transfer) {
  transfer->aborted = true;
  {
    std::lock_guard lock(mutex_);
    commands_.push_back({true, std::move(transfer)});
  }
  curl_multi_wakeup(multi_);
}

std::vector<std::shared_ptr<WebTransfer>> WebNetworkThread::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void WebNetworkThread::Run() {
  while (true) {
    std::vector<Command> commands;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) {
        break;
      }
      commands.swap(commands_);
    }
    for (const Command& command : commands) {
      if (command.abort) {
        Cancel(command.transfer);
      } else {
        Begin(command.transfer);
      }
    }
    int still_running = 0;
    curl_multi_perform(multi_, &still_running);
    CollectDone();
    curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
  }
  running_.clear();
}

void WebNetworkThread::Begin(const std::shared_ptr<WebTransfer>& transfer) {
  if (transfer->aborted) {
    return;
  }
  if (IsFileUrl(transfer->request.url)) {
    TransferSink sink(*transfer);
    transfer->error = sink.Finish(ReadFileUrl(*transfer, sink));
    if (!transfer->aborted) {
      Hand(transfer);
    }
    return;
  }
  const long max_host_connections = WebSettings::MaxConnectionsPerHost();
  if (max_host_connections != applied_max_host_connections_) {
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, max_host_connections);
    applied_max_host_connections_ = max_host_connections;
  }
  if (transfer->request.body) {
    transfer->upload_total = transfer->request.body->size();
  }
  auto running = std::make_unique<Running>(multi_, transfer);
  CURL* easy = running->easy;
  running_.emplace(easy, std::move(running));
}

void WebNetworkThread::Cancel(const std::shared_ptr<WebTransfer>& transfer) {
  for (auto it = running_.begin(); it != running_.end(); ++it) {
    if (it->second->transfer == transfer) {
      running_.erase(it);
      return;
    }
  }
}

void WebNetworkThread::CollectDone() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto it = running_.find(easy);
    if (it == running_.end()) {
      continue;
    }
    Running& running = *it->second;
    running.transfer->error = running.sink.Finish(running.exchange.Finish(code));
    std::shared_ptr<WebTransfer> transfer = running.transfer;
    running_.erase(it);
    Hand(transfer);
  }
}

void WebNetworkThread::Hand(const std::shared_ptr<WebTransfer>& transfer) {
  std::lock_guard lock(mutex_);
  finished_.push_back(transfer);
}

}  // namespace rt
