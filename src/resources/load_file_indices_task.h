#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/coroutine_task.h"
#include "engine/language.h"
#include "engine/resolution.h"
#include "engine/task_event.h"
#include "resources/file_indices.h"
#include "resources/res_bundle_indices.h"

namespace Tessary {

// Builds the live indices. OnFinished raises PreFinishedEvent (where the file manager installs
// the indices) and then FinishedEvent, both with the task.
class BaseLoadFileIndicesTask : public CoroutineTask {
 public:
  TaskEvent PreFinishedEvent;
  TaskEvent FinishedEvent;

  const std::shared_ptr<ResBundleIndices>& ResIndices() const { return m_resBundleIndics; }
  bool Success() const { return m_Success; }
  void SetSuccess(bool success) { m_Success = success; }
  const std::string& Error() const { return m_Error; }

  void OnFinished() override;

 protected:
  // Stores the text and logs it as an error.
  void SetError(const std::string& error);
  // Stores the exception's text and logs the exception.
  void SetError(const std::exception& e);

  std::shared_ptr<ResBundleIndices> m_resBundleIndics = std::make_shared<ResBundleIndices>();
  bool m_Success = false;
  std::string m_Error;
};

// The shipped index (by URL, from the application package) combined with the local index (a
// file under the persistent folder, used only when the local content version is valid).
class LoadFileIndicesTask : public BaseLoadFileIndicesTask {
 public:
  LoadFileIndicesTask(std::string appFile, std::string dynamicFile);

  // The local records when they were used, else none.
  const std::shared_ptr<FileIndices>& DynamicIndices() const { return m_DynamicIndices; }

  rt::Routine CoroutineMethod() override;

 private:
  std::shared_ptr<FileIndices> m_AppIndices;
  std::shared_ptr<FileIndices> m_DynamicIndices;
  std::string m_AppIndicesPath;
  std::string m_DynamicIndiciesPath;
};

// Develop mode: registers the project's files of the content language and resolution found
// under the localization folder. Symbolic links are followed, except one back to a folder the
// scan is inside of.
class DevLoadFileIndicesTask : public BaseLoadFileIndicesTask {
 public:
  // For the engine's content language and resolution.
  explicit DevLoadFileIndicesTask(std::string localizationPath);
  DevLoadFileIndicesTask(std::string localizationPath,
                         std::shared_ptr<const Tessary::Language> language,
                         std::shared_ptr<const Tessary::Resolution> resolution);

  const std::string& LocalizationPath() const { return m_LocalizationPath; }

  rt::Routine CoroutineMethod() override;

 private:
  void ScanLanguageFolder(const std::string& folder, const std::string& virtualPath);
  void ScanResolutionFolder(const std::string& folder, const std::string& virtualPath);
  void ScanAssetFolder(const std::string& folder, const std::string& assetPath,
                       const std::string& virtualPath);
  void RegisterFiles(const std::string& folder, const std::string& assetPath,
                     const std::string& virtualPath);

  std::string m_LocalizationPath;
  std::shared_ptr<const Tessary::Language> m_Language;
  std::shared_ptr<const Tessary::Resolution> m_TargetResolution;
  // The folders being scanned, outermost first, by their resolved paths.
  std::vector<std::filesystem::path> m_OpenFolders;
};

}  // namespace Tessary
