#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/coroutine_task.h"
#include "engine/lua_type_lists.h"
#include "engine/task_event.h"
#include "resources/file_indices.h"
#include "resources/http_download_files_task.h"
#include "resources/read_file_indices_task.h"

namespace Tessary {

// Selects the records of an update index to refresh: a new list, which the caller keeps.
using FilterDownloadCallback = std::function<FileIndices::Records(const FileIndices::Records&)>;

// A task event that also tells whether anyone listens.
class ListenedTaskEvent {
 public:
  std::uint64_t AddListener(TaskEvent::Listener listener);
  void RemoveListener(std::uint64_t id);
  bool HasListeners() const { return !m_Ids.empty(); }
  void Invoke(const std::shared_ptr<rt::SystemObject>& sender) const { m_Event.Invoke(sender); }

 private:
  TaskEvent m_Event;
  std::set<std::uint64_t> m_Ids;
};

// The file update: reads an update index on the worker pool, selects records with the filter,
// and downloads every selected file whose local copy is missing or has another MD5 (at most
// six at once, each through a ".tmp" file checked against the record's MD5), raising
// ProcessEvent with the task while the downloads run.
//
// The index comes from outside, so it is checked whole before anything is selected: every
// record must name a plain relative file (rt::IsValidContentName) whose hash-bearing name stays
// under the local folder, its content hash must be empty or a valid name, and its declared
// size must lie between 0 and rt::WebSettings::MaxBodyBytes(). One bad record refuses the
// whole index: the update ends without downloads, like an unreadable one. The checks, the
// selection and the local look-ups run on the main thread a frame's share at a time, so that
// the frames keep coming while a large index is worked through. Main thread only.
class UpdateFilesTask : public CoroutineTask {
 public:
  // url: base URL of the content on the server. localPath: the local content folder.
  // fileIndicesName: path of the update index file. filterCallback: empty selects every record.
  UpdateFilesTask(std::string url, std::string localPath, std::string fileIndicesName,
                  std::string internetProxy, FilterDownloadCallback filterCallback);

  // Raised with the task.
  TaskEvent FinishedEvent;
  TaskEvent ProcessEvent;
  // Raised once the downloads are queued, before they start; the task then waits one frame.
  ListenedTaskEvent ContinueEvent;
  TaskEvent CancelEvent;

  // The filter's choice among the records, or all of them without a filter.
  FileIndices::Records FilterToDownload(const FileIndices::Records& records) const;
  // The record's file on the server: the base URL joined with its file name, escaped part by
  // part, the content hash inserted before the last "." when package names carry it and the
  // hash is not empty.
  std::string BuildRemote(const Tessary::BundleFileInfo& info) const;
  // The record's file on the device: the local folder joined with its file name, the content
  // hash inserted before the last "." when package names carry it (also an empty one).
  std::string BuildLocal(const Tessary::BundleFileInfo& info) const;
  // The file name with "." and the hash inserted before its last "." (appended when it has
  // none): "bin.x" with "ab12" gives "bin.ab12.x".
  static std::string HashedName(const std::string& fileName, const std::string& contentHash);

  // The selected records.
  const FileIndices::Records& BundleFileInfo() const { return m_BundleFileInfo; }
  std::int64_t TotalFileSize() const { return m_DownLoadFilesTask->TotalFileSize(); }
  int TotalFileCount() const { return m_DownLoadFilesTask->TotalFileCount(); }
  int ProcessFileCount() const { return m_DownLoadFilesTask->ProcessFileCount(); }
  float ProcessExact() const { return m_DownLoadFilesTask->ProcessExact(); }
  std::int64_t Processbytes() const { return m_DownLoadFilesTask->Processbytes(); }
  const LuaType::StringList& ErrorList() const { return m_DownLoadFilesTask->ErrorList(); }
  // Finished, and the downloads ran and all succeeded.
  bool Success() const { return Finished() && m_DownLoadFilesTask->Success(); }

  // Progress of the downloads: raises ProcessEvent with this task.
  void ProcessHandler(const std::shared_ptr<rt::SystemObject>& sender);
  void OnProcess();

  void OnFinished() override;
  void OnCanceled() override;
  rt::Routine CoroutineMethod() override;

 private:
  // False (logged) when the record is refused.
  bool AcceptRecord(const Tessary::BundleFileInfo& record) const;

  std::string m_Url;
  std::string m_LocalPath;
  std::string m_InternetProxy;
  std::shared_ptr<ReadFileIndicesTask> m_ReadTask;
  FilterDownloadCallback m_FilterCallback;
  FileIndices::Records m_BundleFileInfo;
  std::shared_ptr<HttpDownloadFilesTask> m_DownLoadFilesTask;
};

}  // namespace Tessary
