#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/asyn_task.h"
#include "engine/engine_config.h"
#include "runtime/net/http_types.h"

namespace Tessary {

// Downloads one http or https URL to one file, on a worker thread. The body goes to
// "<file>.tmp" in pieces of EngineConfig::Web_Buffer_Size bytes, each flushed through to the
// storage device as it arrives; with an expected MD5 the received bytes are checked; only a
// complete (and matching) body is renamed over the file, in one atomic step. Up to
// EngineConfig::Web_Retry_Count attempts one after another; a failed attempt removes its tmp
// file, so a failed download leaves the old file (or no file) as it was. Each attempt's failure
// is logged as a warning.
//
// The file path is used as given: callers that build it from names of outside origin (index
// records) join those with rt::JoinContentName first.
//
// The byte count and the success flag may be read from any thread at any time; the error once
// IsDone.
class HttpDownloadTask : public AsynTask {
 public:
  // Time-outs of every attempt of every download, read when an attempt starts. Any thread.
  struct Timeouts {
    // From the start of the attempt to the head of the final response.
    std::chrono::milliseconds request{EngineConfig::WEB_DOWNLOAD_TIMEOUT};
    // The longest silence while the body arrives.
    std::chrono::milliseconds readWrite{EngineConfig::Web_ReadWrite_TimeOut};
    // The slowest transfer an attempt keeps to, also while the body arrives in a drip; the
    // version check keeps to it too.
    rt::MinTransferRate minTransfer{
        EngineConfig::Web_Min_Transfer_Bytes,
        std::chrono::milliseconds(EngineConfig::Web_Min_Transfer_Window)};
  };
  static Timeouts CurrentTimeouts();
  static void SetTimeouts(const Timeouts& timeouts);

  // md5: 32 upper-case hexadecimal digits, compared exactly; empty for no check. filesize: the
  // size the index record declares, for totals only. internetProxy: an HTTP proxy, bypassed for
  // local addresses; empty for none.
  HttpDownloadTask(std::string internelURL, std::string localFilePath, std::string md5,
                   int filesize, std::string internetProxy);

  // The largest body an attempt accepts, below rt::WebSettings::MaxBodyBytes; 0 (the default)
  // for that limit alone. Set before Run.
  void SetMaxBytes(std::uint64_t bytes) { m_MaxBytes = bytes; }
  // Called on the worker thread once the body has ended, whatever its outcome, just before the
  // task is done. Set before Run.
  void SetOnEnded(std::function<void()> onEnded) { m_OnEnded = std::move(onEnded); }

  const std::string& URL() const { return m_URL; }
  const std::string& FileName() const { return m_FileName; }
  int FileSize() const { return m_FileSize; }
  // Bytes received by the current (or last) attempt.
  std::int64_t Processbytes() const { return m_DownloadSize.load(); }
  // The file is in place.
  bool Success() const { return m_Success.load(); }
  // The last attempt's failure; empty after a success.
  const std::string& Error() const { return m_Error; }

  void ThreadFunc() override;

 private:
  // One attempt; false (error stored and logged) when it failed.
  void Download();
  bool Attempt();
  void Fail(std::string message);

  std::string m_URL;
  std::string m_FileName;
  std::string m_MD5;
  int m_FileSize;
  std::atomic<std::int64_t> m_DownloadSize{0};
  std::string m_Error;
  std::atomic<bool> m_Success{false};
  std::string m_InternetProxy;
  std::uint64_t m_MaxBytes = 0;
  std::function<void()> m_OnEnded;
};

}  // namespace Tessary
