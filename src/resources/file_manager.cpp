/*
 * Starts the tasks that load, download, merge and clean up content files, and holds the index set
 * that the default download filter compares against. Each operation turns relative paths into full
 * ones, builds a task, attaches listeners and then calls Run, so results come back through the
 * task's events and not as return values. A finished index load replaces the held set and passes
 * it to the hand-over callback. Later filter calls read that new set. The engine system supplies
 * the roots, the proxy and the develop-mode switch, so it must be set before any operation or path
 * getter is used.
 */
#include "resources/file_manager.h"

#include "engine/composite_format.h"
#include "engine/engine_system.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/engine_config.h"
#include "resources/clean_up_packages_task.h"
#include "resources/generate_indices_task.h"
#include "resources/http_download_single_task.h"
#include "resources/load_file_indices_task.h"
#include "resources/load_version_task.h"
#include "resources/merge_indices_task.h"

namespace Tessary {
namespace {

// Both names are joined to two roots: the stream assets URL for the shipped copy and the
// persistent data path for the local one. Changing one moves both copies.
constexpr const char* kVersionFile = "Version/Version.bytes";
constexpr const char* kFileIndexFile = "Version/FileIndex.bytes";

template <class Event>
void Attach(Event& event, const ACTION_SYSOBJECT& callback) {
  if (callback) event.AddListener(callback);
}

}  // namespace

// The lambda reads m_ResBundleIndices when it is called, not when it is made, so it compares
// against whichever set is installed by then.
FileManager::FileManager()
    : m_FilterDownloadCallback(
          [this](const FileIndices::Records& remote) { return DefaultFilterDownload(remote); }) {}

std::string FileManager::FullAppVersionUrl() const {
  return FileUtil::PathCombine(m_EngineSystem->StreamAssetsUrl(), kVersionFile);
}

std::string FileManager::FullDynamicVersionPath() const { return LocalPath(kVersionFile); }

std::string FileManager::FullAppFileIndicesUrl() const {
  return FileUtil::PathCombine(m_EngineSystem->StreamAssetsUrl(), kFileIndexFile);
}

std::string FileManager::FullDynamicFileIndicesPath() const { return LocalPath(kFileIndexFile); }

std::string FileManager::LocalPath(const std::string& relativePath) const {
  return FileUtil::PathCombine(m_EngineSystem->PersisDataPath(), relativePath);
}

void FileManager::LoadVersionFile(const ACTION_SYSOBJECT& finishCallback) {
  std::shared_ptr<LoadVersionTask> task =
      m_EngineSystem->DevelopMode()
          ? std::make_shared<DevLoadVersionTask>(FullAppVersionUrl(), FullDynamicVersionPath())
          : std::make_shared<LoadVersionTask>(FullAppVersionUrl(), FullDynamicVersionPath());
  // Attached before Run, so the callback is in place even if the task finishes inside that call.
  // The other operations keep the same order.
  Attach(task->FinishedEvent, finishCallback);
  task->Run();
}

bool FileManager::WriteLocalVersion(const std::shared_ptr<const Version>& newVer) {
  return LoadVersionTask::WriteDynamicVersionFile(newVer, FullDynamicVersionPath());
}

void FileManager::LoadFileIndices(const ACTION_SYSOBJECT& finishCallback) {
  std::shared_ptr<BaseLoadFileIndicesTask> task;
  if (m_EngineSystem->DevelopMode()) {
    // Under the project's asset folder, where every develop-mode reader looks.
    task = std::make_shared<DevLoadFileIndicesTask>(m_EngineSystem->GetFullPath("Localization"));
  } else {
    task = std::make_shared<LoadFileIndicesTask>(FullAppFileIndicesUrl(),
                                                 FullDynamicFileIndicesPath());
  }
  // PreFinishedEvent is used so that the new set is installed before finishCallback is told. The
  // lambda holds a plain this, so the manager must outlive the load.
  task->PreFinishedEvent.AddListener(
      [this](const std::shared_ptr<rt::SystemObject>& sender) { OnIndicesLoaded(sender); });
  Attach(task->FinishedEvent, finishCallback);
  task->Run();
}

// A sender of another type, or a loader without indices, is logged and leaves the earlier set in
// place with no hand-over. The held pointer therefore never becomes null, which
// DefaultFilterDownload relies on.
void FileManager::OnIndicesLoaded(const std::shared_ptr<rt::SystemObject>& sender) {
  auto loader = std::dynamic_pointer_cast<BaseLoadFileIndicesTask>(sender);
  if (!loader || !loader->ResIndices()) {
    Log::LogError("FileManager LoadFileIndices Null");
    return;
  }
  // Stored before the hand-over, so a receiver that calls ResIndices() already gets the new set.
  m_ResBundleIndices = loader->ResIndices();
  if (m_IndicesHandOver) m_IndicesHandOver(m_ResBundleIndices);
}

void FileManager::DownloadSingleFile(const std::string& url, const std::string& localPath,
                                     const std::string& md5, int fileSize,
                                     const ACTION_SYSOBJECT& finishCallback,
                                     const ACTION_SYSOBJECT& processCallback,
                                     std::uint64_t maxBytes) {
  auto task = std::make_shared<HttpDownloadSingleTask>(url, LocalPath(localPath), md5, fileSize,
                                                       m_EngineSystem->InternetProxy());
  // The cap goes on the inner download and has to be set before Run starts the transfer.
  task->InnerTask()->SetMaxBytes(maxBytes);
  Attach(task->FinishedEvent, finishCallback);
  Attach(task->ProcessEvent, processCallback);
  task->Run();
}

void FileManager::UpdateFilesFromFileIndices(const std::string& remote_url,
                                             const std::string& fileIndicesPath,
                                             const ACTION_SYSOBJECT& finishCallback,
                                             const ACTION_SYSOBJECT& processCallback,
                                             const ACTION_SYSOBJECT& continueCallBack) {
  // Passes the filter installed at this moment, so a custom one must be set before this call.
  auto task = std::make_shared<UpdateFilesTask>(
      remote_url, m_EngineSystem->PersisDataPath(), LocalPath(fileIndicesPath),
      m_EngineSystem->InternetProxy(), m_FilterDownloadCallback);
  Attach(task->FinishedEvent, finishCallback);
  Attach(task->ProcessEvent, processCallback);
  Attach(task->ContinueEvent, continueCallBack);
  task->Run();
}

void FileManager::MergeToLocalFileIndices(const std::string& fileIndicesPath,
                                          const std::shared_ptr<const Version>& ver,
                                          const ACTION_SYSOBJECT& finishCallback) {
  // The target comes first and the source second; swapping them would merge the local index into
  // the update's file.
  auto task = std::make_shared<MergeIndicesTask>(FullDynamicFileIndicesPath(),
                                                 LocalPath(fileIndicesPath), ver);
  Attach(task->FinishedEvent, finishCallback);
  task->Run();
}

void FileManager::GenerateFileIndices(const std::string& fileIndicesPath,
                                      const std::shared_ptr<const FileIndices>& indices,
                                      const std::shared_ptr<const Version>& ver,
                                      const ACTION_SYSOBJECT& finishCallback) {
  auto task = std::make_shared<GenerateIndicesTask>(LocalPath(fileIndicesPath), indices, ver);
  Attach(task->FinishedEvent, finishCallback);
  task->Run();
}

void FileManager::RemoveStalePackages(const ACTION_SYSOBJECT& finishCallback) {
  auto task = std::make_shared<CleanUpPackagesTask>(m_EngineSystem->PersisDataPath(),
                                                    FullDynamicFileIndicesPath(),
                                                    EngineConfig::PackagesNameWithGUID);
  Attach(task->FinishedEvent, finishCallback);
  task->Run();
}

// With local a (hash 1) and b (hash 2), and remote a (1), b (3) and c (4), the result is b and c:
// b differs and c is missing locally. Local records absent from remote are not reported. The
// result shares the remote record objects, and remote must hold no null entry.
FileIndices::Records FileManager::DefaultFilterDownload(const FileIndices::Records& remote) const {
  FileIndices::Records selected;
  for (const auto& record : remote) {
    const auto local = m_ResBundleIndices->GetBundleFileInfo(record->FileName());
    if (!local || local->ContentHash() != record->ContentHash()) selected.push_back(record);
  }
  Log::LogInfo(
      FormatComposite("FilterDownload:(local:{0}, remote:{1}, diff:{2})",
                      {m_ResBundleIndices->BundleCount(), remote.size(), selected.size()}));
  return selected;
}

}  // namespace Tessary
