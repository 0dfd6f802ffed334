#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/net/web_transfer.h"

// Internal to the HTTP layer.

namespace rt {

// The one thread that runs every asynchronous request: http and https through a libcurl multi
// handle (at most WebSettings::MaxConnectionsPerHost connections per host), file URLs straight
// from the file system. Started with the first request, stopped at process exit.
class WebNetworkThread {
 public:
  static WebNetworkThread& Instance();

  // Any thread. A transfer is handed back through TakeFinished unless it was aborted.
  void Start(std::shared_ptr<WebTransfer> transfer);
  // Stops the transfer, discarding what it received; it is not handed back.
  void Abort(std::shared_ptr<WebTransfer> transfer);
  // Transfers finished since the last call, in the order they finished.
  std::vector<std::shared_ptr<WebTransfer>> TakeFinished();

 private:
  struct Command {
    bool abort = false;
    std::shared_ptr<WebTransfer> transfer;
  };
  struct Running;

  WebNetworkThread();
  ~WebNetworkThread();

  void Run();
  void Begin(const std::shared_ptr<WebTransfer>& transfer);
  void Cancel(const std::shared_ptr<WebTransfer>& transfer);
  void CollectDone();
  void Hand(const std::shared_ptr<WebTransfer>& transfer);

  CURLM* multi_;
  std::mutex mutex_;
  std::vector<Command> commands_;
  std::vector<std::shared_ptr<WebTransfer>> finished_;
  bool stopping_ = false;
  // Network thread only.
  std::map<CURL*, std::unique_ptr<Running>> running_;
  long applied_max_host_connections_ = 0;
  std::thread thread_;
};

}  // namespace rt
