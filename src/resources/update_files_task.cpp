/*
 * Reads an update index, checks its records, lets a filter choose among them and downloads the
 * files whose local copy is absent or differs in MD5. CoroutineMethod runs these stages in order
 * and yields between records once a frame's time share is used up, so a large index does not stall
 * the game. Chosen records gather in m_BundleFileInfo, and the download task reports progress back
 * through ProcessHandler.
 */
#include "resources/update_files_task.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <cstddef>
#include <tuple>
#include <utility>

#include "engine/composite_format.h"
#include "engine/engine_config.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/managed_thread_pool.h"
#include "resources/content_url.h"
#include "runtime/io/content_name.h"
#include "runtime/io/file_system.h"
#include "runtime/net/web_settings.h"

namespace Tessary {
namespace {

// Records handed to the filter at a time: an index of real content goes in one batch.
constexpr std::size_t kFilterBatch = 16384;

// The work one frame takes on before the routine waits for the next.
class FrameShare {
 public:
  // The share is tested after a piece of work and does not interrupt it, so one slow filter call
  // or file hash can still run past these 8 ms.
  static constexpr std::chrono::milliseconds kLength{8};

  FrameShare() { Renew(); }
  bool Spent() const { return Clock::now() >= end_; }
  // Starts the share of the frame now running.
  void Renew() { end_ = Clock::now() + kLength; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point end_;
};

// Lets go of these on a worker thread: freeing the records of a large index would hold up a
// frame.
template <class... Owned>
void ReleaseOnWorker(std::shared_ptr<Owned>... owned) {
  // The pointers sit in a shared tuple that the worker empties, so the last references are dropped
  // there and not when the queued callable is destroyed. Objects still held elsewhere lose just
  // one reference.
  auto held = std::make_shared<std::tuple<std::shared_ptr<Owned>...>>(std::move(owned)...);
  Halv::Threading::ManagedThreadPool::QueueUserWorkItem(
      [held](const std::any&) { *held = std::tuple<std::shared_ptr<Owned>...>(); });
}

}  // namespace

std::uint64_t ListenedTaskEvent::AddListener(TaskEvent::Listener listener) {
  const std::uint64_t id = m_Event.AddListener(std::move(listener));
  // The id set follows the event's own list, so both must change together; RemoveListener drops
  // the id from each.
  m_Ids.insert(id);
  return id;
}

void ListenedTaskEvent::RemoveListener(std::uint64_t id) {
  m_Event.RemoveListener(id);
  m_Ids.erase(id);
}

UpdateFilesTask::UpdateFilesTask(std::string url, std::string localPath,
                                 std::string fileIndicesName, std::string internetProxy,
                                 FilterDownloadCallback filterCallback)
    : m_Url(std::move(url)),
      m_LocalPath(std::move(localPath)),
      m_InternetProxy(std::move(internetProxy)),
      m_ReadTask(std::make_shared<ReadFileIndicesTask>(std::move(fileIndicesName))),
      m_FilterCallback(std::move(filterCallback)),
      m_DownLoadFilesTask(std::make_shared<HttpDownloadFilesTask>()) {}

FileIndices::Records UpdateFilesTask::FilterToDownload(const FileIndices::Records& records) const {
  return m_FilterCallback ? m_FilterCallback(records) : records;
}

std::string UpdateFilesTask::HashedName(const std::string& fileName,
                                        const std::string& contentHash) {
  // The hash goes in front of the last dot: "a/b.x" with "H" gives "a/b.H.x", and "n" gives "n.H".
  // StalePackageFiles takes such names apart again, so the two must agree.
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return fileName + "." + contentHash;
  return fileName.substr(0, dot) + "." + contentHash + fileName.substr(dot);
}

std::string UpdateFilesTask::BuildRemote(const Tessary::BundleFileInfo& info) const {
  // A record without a content hash is requested under its plain name, even when hashed names are
  // switched on.
  const bool hashed = EngineConfig::PackagesNameWithGUID && !info.ContentHash().empty();
  return ContentUrl::Join(
      m_Url, hashed ? HashedName(info.FileName(), info.ContentHash()) : info.FileName());
}

std::string UpdateFilesTask::BuildLocal(const Tessary::BundleFileInfo& info) const {
  const bool hashed = EngineConfig::PackagesNameWithGUID;
  return FileUtil::PathCombine(
      m_LocalPath, hashed ? HashedName(info.FileName(), info.ContentHash()) : info.FileName());
}

bool UpdateFilesTask::AcceptRecord(const Tessary::BundleFileInfo& record) const {
  const std::string& name = record.FileName();
  const std::string& hash = record.ContentHash();
  const std::string local = EngineConfig::PackagesNameWithGUID ? HashedName(name, hash) : name;
  // The name and hash come from the downloaded index and end up in a local path, so both are
  // checked, and the joined path too. The sign of the size is tested before the cast, which would
  // turn -1 into a huge unsigned number.
  const bool accepted =
      rt::IsValidContentName(name) && (hash.empty() || rt::IsValidContentName(hash)) &&
      rt::JoinContentName(m_LocalPath, local).has_value() && record.Size() >= 0 &&
      static_cast<std::uint64_t>(record.Size()) <= rt::WebSettings::MaxBodyBytes();
  if (!accepted) {
    Log::LogError(FormatComposite("UpdateFilesTask: refused the update index, bad record {0}",
                                  {record.ToCsv()}));
  }
  return accepted;
}

// Listeners get this task as the sender, not the inner download task that raised the event.
void UpdateFilesTask::ProcessHandler(const std::shared_ptr<rt::SystemObject>&) { OnProcess(); }

void UpdateFilesTask::OnProcess() { ProcessEvent.Invoke(shared_from_this()); }

void UpdateFilesTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

void UpdateFilesTask::OnCanceled() { CancelEvent.Invoke(shared_from_this()); }

rt::Routine UpdateFilesTask::CoroutineMethod() {
  m_ReadTask->Run();
  while (!m_ReadTask->IsDone()) co_yield nullptr;

  std::shared_ptr<FileIndices> indices = m_ReadTask->FileIndices();
  // Without a readable index the routine ends here and nothing is downloaded.
  if (!indices) co_return;
  const FileIndices::Records& records = indices->FileList();
  FrameShare share;
  // All records are checked before the first is filtered, so one bad record refuses the whole
  // index and no download starts from a part of it.
  for (const auto& record : records) {
    if (!AcceptRecord(*record)) {
      ReleaseOnWorker(std::move(m_ReadTask), std::move(indices));
      co_return;
    }
    if (share.Spent()) {
      co_yield nullptr;
      share.Renew();
    }
  }

  // The filter sees one batch per call: 40000 records arrive as 16384, 16384 and 7232. It must not
  // count on having the whole index at once.
  for (std::size_t begin = 0; begin < records.size(); begin += kFilterBatch) {
    const auto first = records.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = records.begin() + static_cast<std::ptrdiff_t>(
                                            std::min(records.size(), begin + kFilterBatch));
    FileIndices::Records chosen = FilterToDownload(FileIndices::Records(first, last));
    m_BundleFileInfo.insert(m_BundleFileInfo.end(), chosen.begin(), chosen.end());
    if (share.Spent()) {
      co_yield nullptr;
      share.Renew();
    }
  }

  // The chosen records live on in m_BundleFileInfo. The reference `records` and m_ReadTask must
  // not be used below this point.
  ReleaseOnWorker(std::move(m_ReadTask), std::move(indices));

  rt::FileSystem& fs = rt::FileSystem::Current();
  for (const auto& record : m_BundleFileInfo) {
    const std::string local = BuildLocal(*record);
    // A file already present with the expected MD5 is left out, so a repeated run fetches only
    // what is still absent or different. The hash is not computed for an absent file.
    if (!fs.Exists(local) || FileUtil::GetMD5(local) != record->FileMd5()) {
      m_DownLoadFilesTask->AddFileInfo(BuildRemote(*record), local, record->FileMd5(),
                                       record->Size(), m_InternetProxy);
    }
    if (share.Spent()) {
      co_yield nullptr;
      share.Renew();
    }
  }

  // Listeners run once the download list is complete and before a transfer starts; the extra yield
  // gives them a frame.
  if (ContinueEvent.HasListeners()) {
    ContinueEvent.Invoke(shared_from_this());
    co_yield nullptr;
  }

  // This task owns the download task, which owns the listener; a strong pointer here would close a
  // cycle and neither would be freed.
  std::weak_ptr<rt::SystemObject> weak = weak_from_this();
  m_DownLoadFilesTask->ProcessEvent.AddListener(
      [weak](const std::shared_ptr<rt::SystemObject>& sender) {
        if (auto self = std::static_pointer_cast<UpdateFilesTask>(weak.lock())) {
          self->ProcessHandler(sender);
        }
      });
  m_DownLoadFilesTask->Run();
  while (!m_DownLoadFilesTask->Finished()) co_yield nullptr;
}

}  // namespace Tessary
