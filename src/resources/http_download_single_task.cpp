#include "resources/http_download_single_task.h"

#include <utility>

namespace Tessary {

HttpDownloadSingleTask::HttpDownloadSingleTask(std::string internelURL, std::string localFilePath,
                                               std::string md5, int filesize,
                                               std::string internetProxy)
    : m_InnerTask(std::make_shared<HttpDownloadTask>(std::move(internelURL),
                                                     std::move(localFilePath), std::move(md5),
                                                     filesize, std::move(internetProxy))) {}

void HttpDownloadSingleTask::OnProcess() { ProcessEvent.Invoke(shared_from_this()); }

void HttpDownloadSingleTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

rt::Routine HttpDownloadSingleTask::CoroutineMethod() {
  m_InnerTask->Run();
  while (!m_InnerTask->IsDone()) {
    OnProcess();
    co_yield nullptr;
  }
}

}  // namespace Tessary
