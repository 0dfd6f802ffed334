#include "resources/http_download_task.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "engine/composite_format.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "runtime/io/digest.h"
#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"
#include "runtime/net/blocking_download.h"
#include "runtime/net/web_settings.h"

namespace Tessary {
namespace {

std::atomic<std::int64_t> g_requestTimeoutMs{EngineConfig::WEB_DOWNLOAD_TIMEOUT};
std::atomic<std::int64_t> g_readWriteTimeoutMs{EngineConfig::Web_ReadWrite_TimeOut};
std::atomic<std::uint64_t> g_minTransferBytes{EngineConfig::Web_Min_Transfer_Bytes};
std::atomic<std::int64_t> g_minTransferWindowMs{EngineConfig::Web_Min_Transfer_Window};

// A small number per thread, given out in the order threads first ask, for the log lines.
int ManagedThreadId() {
  static std::atomic<int> next{1};
  thread_local const int id = next++;
  return id;
}

// The tmp file of one attempt: created when the response head has arrived, it takes the body
// piece by piece, each piece flushed to the device, and hashes what it was given. With a body
// length announced, the file is given its room and size at once (never beyond the body cap),
// so that after the first full flush the size is on the device and each later piece needs only
// its bytes flushed; it is cut to the bytes received before the last flush.
class TmpFile {
 public:
  TmpFile(rt::FileSystem& fs, std::filesystem::path path) : fs_(fs), path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  // bodyLimit: the largest body the attempt accepts.
  rt::Status Open(std::optional<std::uint64_t> announcedLength, std::uint64_t bodyLimit) {
    if (fs_.Exists(path_)) {
      if (rt::Status removed = fs_.RemoveFile(path_); !removed) return removed;
    }
    auto opened = fs_.OpenWrite(path_, rt::WriteMode::Truncate);
    if (!opened) return opened.status();
    writer_ = std::move(opened).value();
    reserved_ = std::min(announcedLength.value_or(0), bodyLimit);
    return reserved_ > 0 ? writer_->Reserve(reserved_) : rt::Status::Ok();
  }

  rt::Status Append(std::string_view chunk) {
    if (rt::Status written = writer_->Write(chunk); !written) return written;
    hasher_.Update(chunk);
    return Flush();
  }

  // The last flush and the close; an error when the file was never opened.
  rt::Status Finish() {
    if (!writer_) return rt::Status::Error("No response arrived for " + path_.string());
    rt::Status synced = reserved_ > 0 ? writer_->Truncate(writer_->Position()) : rt::Status::Ok();
    if (synced) synced = writer_->Sync();
    rt::Status closed = writer_->Close();
    writer_.reset();
    return synced ? closed : synced;
  }

  std::string Md5() { return rt::HexUpper(hasher_.Final()); }

  // Closes and deletes what is there; a failure to delete stays unreported (the next attempt
  // deletes it before it writes).
  void Discard() {
    writer_.reset();
    if (fs_.Exists(path_)) (void)fs_.RemoveFile(path_);
  }

 private:
  // A full flush while the size may differ from the one on the device, a data flush after.
  rt::Status Flush() {
    const bool withinRoom = writer_->Position() <= reserved_;
    if (sizeOnDevice_ && withinRoom) return writer_->SyncData();
    rt::Status synced = writer_->Sync();
    sizeOnDevice_ = synced.ok() && withinRoom;
    return synced;
  }

  rt::FileSystem& fs_;
  std::filesystem::path path_;
  std::unique_ptr<rt::FileWriter> writer_;
  std::uint64_t reserved_ = 0;
  bool sizeOnDevice_ = false;
  rt::Md5Hasher hasher_;
};

}  // namespace

HttpDownloadTask::Timeouts HttpDownloadTask::CurrentTimeouts() {
  return {std::chrono::milliseconds(g_requestTimeoutMs.load()),
          std::chrono::milliseconds(g_readWriteTimeoutMs.load()),
          {g_minTransferBytes.load(), std::chrono::milliseconds(g_minTransferWindowMs.load())}};
}

void HttpDownloadTask::SetTimeouts(const Timeouts& timeouts) {
  g_requestTimeoutMs.store(timeouts.request.count());
  g_readWriteTimeoutMs.store(timeouts.readWrite.count());
  g_minTransferBytes.store(timeouts.minTransfer.bytes);
  g_minTransferWindowMs.store(timeouts.minTransfer.window.count());
}

HttpDownloadTask::HttpDownloadTask(std::string internelURL, std::string localFilePath,
                                   std::string md5, int filesize, std::string internetProxy)
    : m_URL(std::move(internelURL)),
      m_FileName(std::move(localFilePath)),
      m_MD5(std::move(md5)),
      m_FileSize(filesize),
      m_InternetProxy(std::move(internetProxy)) {}

void HttpDownloadTask::ThreadFunc() {
  try {
    Download();
  } catch (...) {
    if (m_OnEnded) m_OnEnded();
    throw;
  }
  if (m_OnEnded) m_OnEnded();
}

void HttpDownloadTask::Download() {
  m_Success.store(false);
  if (!FileUtil::CreateDirectory(m_FileName)) {
    m_Error = FormatComposite("Can Not Create Directory For {0}", {m_FileName});
    Log::LogError(m_Error);
    return;
  }
  for (int attempt = 0; attempt < EngineConfig::Web_Retry_Count; ++attempt) {
    if (Attempt()) {
      m_Error.clear();
      m_Success.store(true);
      return;
    }
  }
}

void HttpDownloadTask::Fail(std::string message) {
  m_Error = std::move(message);
  Log::LogWarning(m_Error);
}

bool HttpDownloadTask::Attempt() {
  m_DownloadSize.store(0);
  Log::LogInfo(FormatComposite("T{0} downloading {1}", {ManagedThreadId(), m_URL}));

  rt::FileSystem& fs = rt::FileSystem::Current();
  TmpFile tmp(fs, rt::SafeTempPath(m_FileName));
  const Timeouts timeouts = CurrentTimeouts();
  rt::BlockingDownloadOptions options;
  options.request_timeout = timeouts.request;
  options.read_timeout = timeouts.readWrite;
  options.min_rate = timeouts.minTransfer;
  options.max_body_bytes = m_MaxBytes;
  const std::uint64_t bodyLimit = m_MaxBytes > 0
                                      ? std::min(m_MaxBytes, rt::WebSettings::MaxBodyBytes())
                                      : rt::WebSettings::MaxBodyBytes();
  options.decompress = EngineConfig::Web_GZip;
  options.proxy = m_InternetProxy;
  options.chunk_size = EngineConfig::Web_Buffer_Size;

  rt::Status received;
  try {
    auto response = rt::BlockingDownload(
        m_URL, options,
        [&](const rt::HttpResponseHead& head) {
          return tmp.Open(rt::AnnouncedBodyLength(head), bodyLimit);
        },
        [&](std::string_view chunk) {
          rt::Status appended = tmp.Append(chunk);
          if (appended) m_DownloadSize.fetch_add(static_cast<std::int64_t>(chunk.size()));
          return appended;
        });
    received = response ? tmp.Finish() : response.status();
  } catch (const std::exception& e) {
    received = rt::Status::Error(e.what());
  }
  if (!received) {
    tmp.Discard();
    Fail(FormatComposite("Http Download {0} Failed for {1}", {m_URL, received.message()}));
    return false;
  }

  if (!m_MD5.empty() && tmp.Md5() != m_MD5) {
    tmp.Discard();
    Fail(FormatComposite("Check Md5 {0} Failed from {1}", {tmp.path().string(), m_URL}));
    return false;
  }

  const std::filesystem::path target = m_FileName;
  rt::Status moved = fs.Rename(tmp.path(), target);
  if (moved) moved = fs.SyncFolder(target.parent_path().empty() ? "." : target.parent_path());
  if (!moved) {
    tmp.Discard();
    Fail(FormatComposite("Http Download {0} Failed for {1}", {m_URL, moved.message()}));
    return false;
  }
  return true;
}

}  // namespace Tessary
