#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base_manager.h"
#include "engine/version.h"
#include "resources/file_indices.h"
#include "resources/res_bundle_indices.h"
#include "resources/update_files_task.h"
#include "runtime/core/actions.h"

namespace Tessary {

// The engine system's manager of content files: knows where the version files and indices
// are, starts the tasks that load, download, update, generate and merge them, owns the live
// indices and hands every newly loaded set on to the resource manager. Each operation makes its
// task, attaches the given callbacks (an empty one is not attached; each receives the task) and
// runs it. Relative paths are relative to the persistent platform folder. Main thread only.
class FileManager : public BaseManager {
 public:
  // Told every newly installed set of live indices; the composition root points it at the
  // engine's resource manager.
  using IndicesHandOver = std::function<void(const std::shared_ptr<ResBundleIndices>&)>;

  FileManager();
  // The default filter refers to this manager.
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // The shipped and the local version file, the shipped and the local file index.
  std::string FullAppVersionUrl() const;
  std::string FullDynamicVersionPath() const;
  std::string FullAppFileIndicesUrl() const;
  std::string FullDynamicFileIndicesPath() const;

  // Reads the shipped and the local version (LoadVersionTask; DevLoadVersionTask in develop
  // mode); the callback goes on its FinishedEvent.
  void LoadVersionFile(const ACTION_SYSOBJECT& finishCallback);
  // Writes the local version file at once; false (logged) when that failed.
  bool WriteLocalVersion(const std::shared_ptr<const Version>& newVer);
  // Builds the live indices (LoadFileIndicesTask; in develop mode DevLoadFileIndicesTask of the
  // project's localization folder). They are installed before the callback runs, whether or
  // not the loader succeeded.
  void LoadFileIndices(const ACTION_SYSOBJECT& finishCallback);

  // HttpDownloadSingleTask of url to localPath; maxBytes bounds the body (0: the process's
  // limit alone, see HttpDownloadTask::SetMaxBytes).
  virtual void DownloadSingleFile(const std::string& url, const std::string& localPath,
                                  const std::string& md5, int fileSize,
                                  const ACTION_SYSOBJECT& finishCallback,
                                  const ACTION_SYSOBJECT& processCallback,
                                  std::uint64_t maxBytes = 0);
  // UpdateFilesTask from remote_url with the index fileIndicesPath and the current filter.
  virtual void UpdateFilesFromFileIndices(const std::string& remote_url,
                                          const std::string& fileIndicesPath,
                                          const ACTION_SYSOBJECT& finishCallback,
                                          const ACTION_SYSOBJECT& processCallback,
                                          const ACTION_SYSOBJECT& continueCallBack);
  // MergeIndicesTask merging the records of fileIndicesPath into the local file index.
  virtual void MergeToLocalFileIndices(const std::string& fileIndicesPath,
                                       const std::shared_ptr<const Version>& ver,
                                       const ACTION_SYSOBJECT& finishCallback);
  // GenerateIndicesTask merging the records into fileIndicesPath.
  void GenerateFileIndices(const std::string& fileIndicesPath,
                           const std::shared_ptr<const FileIndices>& indices,
                           const std::shared_ptr<const Version>& ver,
                           const ACTION_SYSOBJECT& finishCallback);

  // CleanUpPackagesTask over the local content folder by the local file index: removes the
  // package files that no record names any more and stale partial downloads.
  virtual void RemoveStalePackages(const ACTION_SYSOBJECT& finishCallback);

  // The remote records that the live indices lack or hold with another content hash (exact
  // comparison), in remote order; logs the counts.
  FileIndices::Records DefaultFilterDownload(const FileIndices::Records& remote) const;
  const FilterDownloadCallback& FilterDownload_CB() const { return m_FilterDownloadCallback; }
  void SetFilterDownload_CB(FilterDownloadCallback callback) {
    m_FilterDownloadCallback = std::move(callback);
  }

  const std::shared_ptr<ResBundleIndices>& ResIndices() const { return m_ResBundleIndices; }
  void SetIndicesHandOver(IndicesHandOver handOver) { m_IndicesHandOver = std::move(handOver); }

 private:
  // On an index loader's PreFinishedEvent: installs its indices.
  void OnIndicesLoaded(const std::shared_ptr<rt::SystemObject>& sender);
  std::string LocalPath(const std::string& relativePath) const;

  FilterDownloadCallback m_FilterDownloadCallback;
  std::shared_ptr<ResBundleIndices> m_ResBundleIndices = std::make_shared<ResBundleIndices>();
  IndicesHandOver m_IndicesHandOver;
};

}  // namespace Tessary
