#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "engine/coroutine_task.h"
#include "engine/engine_config.h"
#include "engine/lua_type_lists.h"
#include "engine/task_event.h"
#include "resources/http_download_task.h"

namespace Tessary {

// Runs many downloads (HttpDownloadTask) with at most MaxLoadingSession of them in flight, and
// keeps byte and file counts for a progress display. Every download is queued with AddFileInfo
// before Run. Once per frame it collects the finished downloads, starts waiting ones from the
// front of the queue, and raises ProcessEvent; when nothing is waiting or running it finishes
// and raises FinishedEvent. A download that ends starts the first waiting one at once on its
// worker thread, so that no place stays empty until the next frame; the counts and the errors
// are still taken once per frame, in the order the downloads started. It never stops early: a
// failed download only adds its message to ErrorList. Byte counts are 64-bit, so totals above
// 2 GiB stay right. Main thread only.
class HttpDownloadFilesTask : public CoroutineTask {
 public:
  HttpDownloadFilesTask();

  // Raised with the task.
  TaskEvent FinishedEvent;
  TaskEvent ProcessEvent;

  // Queues a download and counts its declared size and one file; an empty URL or file name is
  // reported through AddError at once instead and counted nowhere.
  void AddFileInfo(const std::string& url, const std::string& fileName, const std::string& md5,
                   int fileSize, const std::string& internetProxy);
  // Logs the error "Failed Download {0} at {1}" (file name, URL) and appends it to ErrorList.
  void AddError(const std::string& url, const std::string& fileName);
  // One frame's work: collect the finished downloads, top the running ones up from the queue;
  // true when nothing is waiting or running.
  bool LoadProcess();
  // Raises ProcessEvent with the task.
  void OnProcess();

  // Sum of the declared sizes of the queued downloads.
  std::int64_t TotalFileSize() const { return m_TotalFileSize; }
  // Bytes of the downloads that succeeded.
  std::int64_t Processbytes() const { return m_CompletedSize; }
  int TotalFileCount() const { return m_TotalFileCount; }
  // Downloads that succeeded.
  int ProcessFileCount() const { return m_DownloadFileCount; }
  // Failure messages in the order they occurred.
  const LuaType::StringList& ErrorList() const { return m_ErrorList; }
  int MaxLoadingSession() const { return m_MaxLoadingSession; }
  // Finished, and every queued download succeeded.
  bool Success() const { return Finished() && m_TotalFileCount == m_DownloadFileCount; }
  // Bytes of the finished downloads and those received so far by the running ones, over
  // TotalFileSize; 1 when TotalFileSize is 0. Passes 1 when the server sends more than declared.
  float ProcessExact() const;

  void OnFinished() override;
  // No download starts after a cancel; those running go on to their end.
  void OnCanceled() override;
  rt::Routine CoroutineMethod() override;

 protected:
  std::int64_t m_TotalFileSize = 0;
  std::int64_t m_DownloadSize = 0;
  std::int64_t m_CompletedSize = 0;
  int m_TotalFileCount = 0;
  int m_DownloadFileCount = 0;
  LuaType::StringList m_ErrorList;
  int m_MaxLoadingSession = EngineConfig::Web_Max_Session_Count;
  // Downloads started and not collected yet, in the order started.
  std::list<std::shared_ptr<HttpDownloadTask>> m_LoadingSession;

 private:
  // The waiting downloads, shared with the worker threads that start them.
  struct Queue;

  void Collect();

  std::shared_ptr<Queue> m_Queue;
};

}  // namespace Tessary
