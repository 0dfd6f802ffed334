#include "resources/http_download_files_task.h"

#include <mutex>
#include <utility>

#include "engine/composite_format.h"
#include "engine/log.h"

namespace Tessary {

struct HttpDownloadFilesTask::Queue {
  std::mutex mutex;
  std::list<std::shared_ptr<HttpDownloadTask>> waiting;
  // Started since the main thread last took them, in the order started.
  std::list<std::shared_ptr<HttpDownloadTask>> started;
  int inFlight = 0;
  bool open = true;

  // The mutex held.
  void StartFirst() {
    std::shared_ptr<HttpDownloadTask> download = std::move(waiting.front());
    waiting.pop_front();
    download->Run();
    started.push_back(std::move(download));
  }

  // A download's place is free: the first waiting one takes it.
  void OnEnded() {
    std::lock_guard lock(mutex);
    if (open && !waiting.empty()) {
      StartFirst();
    } else {
      --inFlight;
    }
  }
};

HttpDownloadFilesTask::HttpDownloadFilesTask() : m_Queue(std::make_shared<Queue>()) {}

void HttpDownloadFilesTask::AddFileInfo(const std::string& url, const std::string& fileName,
                                        const std::string& md5, int fileSize,
                                        const std::string& internetProxy) {
  if (url.empty() || fileName.empty()) {
    AddError(url, fileName);
    return;
  }
  auto download = std::make_shared<HttpDownloadTask>(url, fileName, md5, fileSize, internetProxy);
  download->SetOnEnded([queue = std::weak_ptr<Queue>(m_Queue)] {
    if (const std::shared_ptr<Queue> alive = queue.lock()) alive->OnEnded();
  });
  m_TotalFileSize += download->FileSize();
  ++m_TotalFileCount;
  std::lock_guard lock(m_Queue->mutex);
  m_Queue->waiting.push_back(std::move(download));
}

void HttpDownloadFilesTask::AddError(const std::string& url, const std::string& fileName) {
  std::string message = FormatComposite("Failed Download {0} at {1}", {fileName, url});
  Log::LogError(message);
  m_ErrorList.AddItem(std::move(message));
}

bool HttpDownloadFilesTask::LoadProcess() {
  Collect();
  std::lock_guard lock(m_Queue->mutex);
  while (m_Queue->open && m_Queue->inFlight < m_MaxLoadingSession && !m_Queue->waiting.empty()) {
    ++m_Queue->inFlight;
    m_Queue->StartFirst();
  }
  m_LoadingSession.splice(m_LoadingSession.end(), m_Queue->started);
  return m_Queue->waiting.empty() && m_LoadingSession.empty();
}

void HttpDownloadFilesTask::Collect() {
  {
    std::lock_guard lock(m_Queue->mutex);
    m_LoadingSession.splice(m_LoadingSession.end(), m_Queue->started);
  }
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

void HttpDownloadFilesTask::OnCanceled() {
  std::lock_guard lock(m_Queue->mutex);
  m_Queue->open = false;
}

void HttpDownloadFilesTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

rt::Routine HttpDownloadFilesTask::CoroutineMethod() {
  while (!LoadProcess()) {
    OnProcess();
    co_yield nullptr;
  }
}

}  // namespace Tessary
