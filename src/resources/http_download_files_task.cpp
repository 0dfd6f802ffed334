#include "resources/http_download_files_task.h"

#include "engine/composite_format.h"
#include "engine/log.h"

namespace Tessary {

void HttpDownloadFilesTask::AddFileInfo(const std::string& url, const std::string& fileName,
                                        const std::string& md5, int fileSize,
                                        const std::string& internetProxy) {
  if (url.empty() || fileName.empty()) {
    AddError(url, fileName);
    return;
  }
  m_LoadingQueue.push_back(
      std::make_shared<HttpDownloadTask>(url, fileName, md5, fileSize, internetProxy));
  m_TotalFileSize += m_LoadingQueue.back()->FileSize();
  ++m_TotalFileCount;
}

void HttpDownloadFilesTask::AddError(const std::string& url, const std::string& fileName) {
  std::string message = FormatComposite("Failed Download {0} at {1}", {fileName, url});
  Log::LogError(message);
  m_ErrorList.AddItem(std::move(message));
}

bool HttpDownloadFilesTask::LoadProcess() {
  Collect();
  while (static_cast<int>(m_LoadingSession.size()) < m_MaxLoadingSession &&
         !m_LoadingQueue.empty()) {
    std::shared_ptr<HttpDownloadTask> download = std::move(m_LoadingQueue.front());
    m_LoadingQueue.pop_front();
    download->Run();
    m_LoadingSession.push_back(std::move(download));
  }
  return m_LoadingQueue.empty() && m_LoadingSession.empty();
}

void HttpDownloadFilesTask::Collect() {
  m_DownloadSize = m_CompletedSize;
  for (auto it = m_LoadingSession.begin(); it != m_LoadingSession.end();) {
    const HttpDownloadTask& download = **it;
    m_DownloadSize += download.Processbytes();
    if (!download.IsDone()) {
      ++it;
      continue;
    }
    if (download.Success()) {
      m_CompletedSize += download.Processbytes();
      ++m_DownloadFileCount;
    } else {
      AddError(download.URL(), download.FileName());
    }
    it = m_LoadingSession.erase(it);
  }
}

void HttpDownloadFilesTask::OnProcess() { ProcessEvent.Invoke(shared_from_this()); }

float HttpDownloadFilesTask::ProcessExact() const {
  if (m_TotalFileSize == 0) return 1.0f;
  return static_cast<float>(static_cast<double>(m_DownloadSize) /
                            static_cast<double>(m_TotalFileSize));
}

void HttpDownloadFilesTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

rt::Routine HttpDownloadFilesTask::CoroutineMethod() {
  while (!LoadProcess()) {
    OnProcess();
    co_yield nullptr;
  }
}

}  // namespace Tessary
