/*
 * Builds the asset indices in two ways: from index files, or by walking a localization folder on
 * disk. LoadFileIndicesTask reads the local index alongside fetching the shipped one, registers
 * the shipped records and then the local ones, and only then derives the assets.
 * DevLoadFileIndicesTask descends from language to resolution to asset folders, with RegisterFiles
 * recording the files at each level and m_OpenFolders guarding against link cycles. Both fill
 * m_resBundleIndics, which listeners can take once OnFinished raises the events.
 */
#include "resources/load_file_indices_task.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/engine_system.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "resources/read_file_indices_task.h"
#include "runtime/net/web_request.h"

namespace Tessary {
namespace {

// Marks a folder as being scanned while it lives. A folder already being scanned further up,
// reached again through a symbolic link, is refused: scanning it again would never end.
class FolderScan {
 public:
  // Compares canonical paths, so a link and its target count as the same folder. Only folders open
  // at this moment are refused: A/link back to A is skipped, while A/x and A/y both leading to C
  // are each scanned. A path that cannot be resolved is not entered either.
  FolderScan(std::vector<std::filesystem::path>& open, const std::string& folder) : open_(open) {
    std::error_code error;
    std::filesystem::path identity = std::filesystem::canonical(folder, error);
    if (error) return;
    if (std::find(open_.begin(), open_.end(), identity) != open_.end()) {
      Log::LogWarning("Develop Mode: skips " + folder + ", a link back to a folder above it");
      return;
    }
    open_.push_back(std::move(identity));
    entered_ = true;
  }
  // Scans nest, so the last entry is this one's own; a refused scan added none and must not pop
  // its parent's.
  ~FolderScan() {
    if (entered_) open_.pop_back();
  }
  FolderScan(const FolderScan&) = delete;
  FolderScan& operator=(const FolderScan&) = delete;

  bool Entered() const { return entered_; }

 private:
  std::vector<std::filesystem::path>& open_;
  bool entered_ = false;
};

}  // namespace

void BaseLoadFileIndicesTask::OnFinished() {
  // Holds the task alive while handlers drop their references. shared_from_this needs the task to
  // be owned by a shared_ptr.
  auto self = shared_from_this();
  PreFinishedEvent.Invoke(self);
  FinishedEvent.Invoke(self);
}

void BaseLoadFileIndicesTask::SetError(const std::string& error) {
  m_Error = error;
  Log::LogError(error);
}

void BaseLoadFileIndicesTask::SetError(const std::exception& e) {
  m_Error = e.what();
  Log::LogException(e);
}

LoadFileIndicesTask::LoadFileIndicesTask(std::string appFile, std::string dynamicFile)
    : m_AppIndicesPath(std::move(appFile)), m_DynamicIndiciesPath(std::move(dynamicFile)) {
  Log::LogInfo("LoadFileIndicesTask: " + m_AppIndicesPath + " && " + m_DynamicIndiciesPath);
}

rt::Routine LoadFileIndicesTask::CoroutineMethod() {
  // Started before the web request and awaited after it, so the two reads can overlap.
  auto localRead = std::make_shared<ReadFileIndicesTask>(m_DynamicIndiciesPath);
  localRead->Run();

  auto request = rt::WebRequest::Get(m_AppIndicesPath);
  co_yield request->SendWebRequest();
  if (request->isNetworkError() || request->isHttpError()) {
    SetError("Load App AssetFileIndices Failed:" + request->error());
  } else if (!request->data().empty()) {
    try {
      m_AppIndices = std::make_shared<FileIndices>();
      m_AppIndices->Load(request->TakeData());
    } catch (const std::exception& e) {
      SetError(e);
    }
  }
  request->Dispose();
  while (!localRead->IsDone()) co_yield nullptr;

  EngineSystem* engine = EngineSystem::Instance();
  if (m_AppIndices && !m_AppIndices->FileList().empty()) {
    Log::LogInfoFormat("FileIndex Load {0} AssetList in {1}",
                       {m_AppIndices->FileList().size(), m_AppIndicesPath});
  }
  if (m_AppIndices) {
    const auto location = std::make_shared<const std::string>(engine->StreamAssetsUrl());
    for (const auto& record : m_AppIndices->FileList()) {
      // Shipped records without a version take the application's; local records are registered
      // with the version they carry.
      if (Version::IsNullOrEmpty(record->Version())) record->SetVersion(engine->AppBundleVersion());
      record->ShareLocationPath(location);
      m_resBundleIndics->BuildBoundFileInfo(record);
    }
  }

  // The local read has been awaited by now whatever its use; DynamicIndices stays null unless the
  // content version is valid and the read gave indices.
  if (engine->IsDynValidate()) {
    Log::LogInfo("[Dyn] is verified by version");
    m_DynamicIndices = localRead->FileIndices();
    if (m_DynamicIndices) {
      const auto location = std::make_shared<const std::string>(engine->PersisDataUrl());
      for (const auto& record : m_DynamicIndices->FileList()) {
        record->ShareLocationPath(location);
        m_resBundleIndics->BuildBoundFileInfo(record);
      }
      Log::LogInfoFormat("[Dyn] Load {0} AssetLists in {1}",
                         {m_DynamicIndices->FileList().size(), m_DynamicIndiciesPath});
    }
  } else {
    Log::LogWarning("[Dyn] is voted by version");
  }

  m_resBundleIndics->BuildAssetFromFile();
  // A failed request or an empty body leaves m_AppIndices null, so Success is false even if local
  // records were registered.
  m_Success = m_AppIndices != nullptr;
}

// Reads the engine's language and resolution once, at construction, so the engine instance must
// exist by then.
DevLoadFileIndicesTask::DevLoadFileIndicesTask(std::string localizationPath)
    : DevLoadFileIndicesTask(std::move(localizationPath), EngineSystem::Instance()->Language(),
                             EngineSystem::Instance()->Resolution()) {}

DevLoadFileIndicesTask::DevLoadFileIndicesTask(
    std::string localizationPath, std::shared_ptr<const Tessary::Language> language,
    std::shared_ptr<const Tessary::Resolution> resolution)
    : m_LocalizationPath(std::move(localizationPath)),
      m_Language(std::move(language)),
      m_TargetResolution(std::move(resolution)) {}

rt::Routine DevLoadFileIndicesTask::CoroutineMethod() {
  co_yield nullptr;
  const auto& language = m_Language;
  // With neither setting special there is nothing to scan for: success, with empty indices and no
  // look at the disk.
  if (Language::IsNullOrInvariant(language) && Resolution::IsNullOrAutofit(m_TargetResolution)) {
    Log::LogInfo("No Special Language and Resolution Set in Develop Mode ");
    m_Success = true;
    co_return;
  }
  rt::FileSystem& fs = rt::FileSystem::Current();
  if (!fs.IsDirectory(m_LocalizationPath)) {
    SetError(
        "Not Find Localization Folder, But Request Special Language Or Resolution. Use Default "
        "Instead");
    co_return;
  }
  const FolderScan root(m_OpenFolders, m_LocalizationPath);
  auto entries = fs.ListFolder(m_LocalizationPath);
  if (entries && root.Entered()) {
    for (const auto& entry : entries.value()) {
      if (entry.kind != rt::FileKind::Directory) continue;
      auto folderLanguage = Language::FromString(entry.name);
      // Keeps the target language and the invariant one: with French set, a German folder is
      // skipped. With no language set and only a resolution asked for, just invariant folders
      // pass.
      if (!folderLanguage || (folderLanguage != language && !Language::IsInvariant(folderLanguage)))
        continue;
      ScanLanguageFolder(FileUtil::PathCombine(m_LocalizationPath, entry.name),
                         "Localization/" + entry.name);
    }
  }
  Log::LogInfo("Load FileIndex Success From Localization Folder in Develop Mode");
  m_Success = true;
}

void DevLoadFileIndicesTask::ScanLanguageFolder(const std::string& folder,
                                                const std::string& virtualPath) {
  const FolderScan scan(m_OpenFolders, folder);
  if (!scan.Entered()) return;
  auto entries = rt::FileSystem::Current().ListFolder(folder);
  if (!entries) return;
  for (const auto& entry : entries.value()) {
    if (entry.kind != rt::FileKind::Directory) continue;
    std::string path = FileUtil::PathCombine(folder, entry.name);
    std::string virtualSub = FileUtil::PathCombine(virtualPath, entry.name);
    // A name that parses as a resolution is not treated as an asset folder at this level: it is
    // scanned when it is the target or autofit and skipped otherwise.
    if (auto resolution = Resolution::FromString(entry.name)) {
      if (resolution == m_TargetResolution || Resolution::IsAutofit(resolution))
        ScanResolutionFolder(path, virtualSub);
    } else {
      ScanAssetFolder(path, entry.name, virtualSub);
    }
  }
  RegisterFiles(folder, "", virtualPath);
}

void DevLoadFileIndicesTask::ScanResolutionFolder(const std::string& folder,
                                                  const std::string& virtualPath) {
  const FolderScan scan(m_OpenFolders, folder);
  if (!scan.Entered()) return;
  auto entries = rt::FileSystem::Current().ListFolder(folder);
  if (!entries) return;
  for (const auto& entry : entries.value()) {
    if (entry.kind != rt::FileKind::Directory) continue;
    ScanAssetFolder(FileUtil::PathCombine(folder, entry.name), entry.name,
                    FileUtil::PathCombine(virtualPath, entry.name));
  }
  RegisterFiles(folder, "", virtualPath);
}

// Extends three paths in step at any depth: folder for the disk, assetPath for the asset's name,
// virtualPath for where the file sits. UI/a.png under the fr folder gets asset path UI/a.png and
// virtual path Localization/fr/UI/a.png; a resolution folder in between changes only the virtual
// path.
void DevLoadFileIndicesTask::ScanAssetFolder(const std::string& folder,
                                             const std::string& assetPath,
                                             const std::string& virtualPath) {
  const FolderScan scan(m_OpenFolders, folder);
  if (!scan.Entered()) return;
  auto entries = rt::FileSystem::Current().ListFolder(folder);
  if (!entries) return;
  for (const auto& entry : entries.value()) {
    if (entry.kind != rt::FileKind::Directory) continue;
    ScanAssetFolder(FileUtil::PathCombine(folder, entry.name),
                    FileUtil::PathCombine(assetPath, entry.name),
                    FileUtil::PathCombine(virtualPath, entry.name));
  }
  RegisterFiles(folder, assetPath, virtualPath);
}

// Handles only the files directly in folder, which is why it needs no FolderScan. A folder that
// cannot be listed registers nothing.
void DevLoadFileIndicesTask::RegisterFiles(const std::string& folder, const std::string& assetPath,
                                           const std::string& virtualPath) {
  auto entries = rt::FileSystem::Current().ListFolder(folder);
  if (!entries) return;
  for (const auto& entry : entries.value()) {
    if (entry.kind != rt::FileKind::File || entry.name.ends_with(".meta")) continue;
    m_resBundleIndics->BuildAssetInfo(FileUtil::PathCombine(assetPath, entry.name),
                                      FileUtil::PathCombine(virtualPath, entry.name),
                                      AssetInfo::StorageMode::Native);
  }
}

}  // namespace Tessary
