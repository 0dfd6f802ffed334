#pragma once

#include <memory>
#include <string>

#include "engine/coroutine_task.h"
#include "engine/task_event.h"
#include "resources/http_download_task.h"

namespace Tessary {

// Runs one download (HttpDownloadTask) and raises ProcessEvent once per frame until it is done,
// then finishes and raises FinishedEvent. Main thread only.
class HttpDownloadSingleTask : public CoroutineTask {
 public:
  // The download's arguments (see HttpDownloadTask).
  HttpDownloadSingleTask(std::string internelURL, std::string localFilePath, std::string md5,
                         int filesize, std::string internetProxy);

  // Raised with the task.
  TaskEvent FinishedEvent;
  TaskEvent ProcessEvent;

  // The file is in place.
  bool Success() const { return m_InnerTask->Success(); }
  // The download, for its byte count and error.
  const std::shared_ptr<HttpDownloadTask>& InnerTask() const { return m_InnerTask; }
  // Raises ProcessEvent with the task.
  void OnProcess();

  void OnFinished() override;
  void OnCanceled() override {}
  rt::Routine CoroutineMethod() override;

 protected:
  std::shared_ptr<HttpDownloadTask> m_InnerTask;
};

}  // namespace Tessary
