/*
 * Finds packages and assets by name through the live index lookups and loads them through one
 * package cache, shared with the tasks started here and the text caches bound here. LoadBundles
 * and LoadAssets build a task, attach its listeners and only then run it, so their results arrive
 * through events. LoadAssetSync answers at once, from the weak cache or from a package that is
 * already loaded. The index lookups must be set before packages are looked up here.
 */
#include "resources/resource_manager.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/engine_system.h"
#include "engine/exceptions.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "resources/load_bundle_asset_task_async.h"
#include "resources/load_bundle_task.h"
#include "resources/text_file_cache.h"

namespace Tessary {
namespace {

// The engine pointer is null until the manager is initialised, so use before that ends in an
// exception here and not in a null dereference.
const std::string& RelativeAssetPath(const EngineSystem* engine) {
  if (engine == nullptr) throw InvalidOperationException("ResourceManager is not initialised");
  return engine->RelativeAssetPath();
}

// Package names, each once, in the order first added.
class OrderedNames {
 public:
  void Add(const std::string& name) {
    // The insert reports false for a name already seen, so a repeat leaves the first position
    // unchanged: adding a, b, a gives a, b.
    if (seen_.insert(name).second) names_.push_back(name);
  }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::unordered_set<std::string> seen_;
};

}  // namespace

void ResourceManager::SetBundlePersist(const std::string& bundleName, bool includeDependencies) {
  const ResBundleIndices::BundleRef record = m_ResBundleIndices->GetBundleFileInfo(bundleName);
  if (!record) {
    Log::LogError("SetBundlePersist: Can not find file in ResIndices " + bundleName);
    return;
  }
  // The package itself is marked before its dependencies are looked at, so a dependency without a
  // record is logged but does not undo the marks already made.
  m_BundleCache->SetPersist(bundleName);
  if (!includeDependencies) return;
  for (const std::string& dependency : record->Dependences().ToVector()) {
    if (m_ResBundleIndices->HasBundleFileInfo(dependency)) {
      m_BundleCache->SetPersist(dependency);
    } else {
      Log::LogError("SetBundlePersist: Can not find dependence file in ResIndices" + dependency);
    }
  }
}

rt::Ref<rt::Object> ResourceManager::LoadAssetSync(const std::string& assetName) {
  if (rt::Ref<rt::Object> cached = GetAssetFromCache(assetName)) return cached;
  const ResBundleIndices::AssetRef info = m_ResBundleIndices->GetAssetInfo(assetName);
  const ResBundleIndices::BundleRef record =
      info ? m_ResBundleIndices->GetBundleFileInfo(info->VirtualPath()) : nullptr;
  // An unknown asset, an asset whose package has no record and a record without a file name all
  // end here with none, before the package cache is asked.
  if (!record || record->FileName().empty()) return {};
  if (!m_BundleCache->IsLoaded(record->FileName())) return {};
  const std::string path = FileUtil::PathCombine(RelativeAssetPath(m_EngineSystem), assetName);
  // The proxy is held just for this one read and given back below; without the release each call
  // would leave another reference on the package.
  const BundleCache::ProxyRef proxy = m_BundleCache->CreateProxy(record->FileName());
  rt::Ref<rt::Object> asset = proxy->LoadAsset(path);
  m_BundleCache->ReleaseProxy(proxy);
  AddAssetCache(assetName, asset);
  return asset;
}

void ResourceManager::AddTextFileCache(std::shared_ptr<ITextFileCache> cache) {
  BaseResourceManager::AddTextFileCache(Bind(std::move(cache)));
}

void ResourceManager::AddLuaFileCache(std::shared_ptr<ITextFileCache> cache) {
  BaseResourceManager::AddLuaFileCache(Bind(std::move(cache)));
}

// Checks and binds before the callers store the cache, so one of another type throws and does not
// reach the base class. The cast pointer and the returned one share the same object, which is why
// Init takes effect on what gets stored.
std::shared_ptr<ITextFileCache> ResourceManager::Bind(std::shared_ptr<ITextFileCache> cache) {
  const auto packaged = std::dynamic_pointer_cast<TextFileCache>(cache);
  if (!packaged) {
    throw ArgumentException("The cache must be a package-backed TextFileCache.", "cache");
  }
  packaged->Init(m_BundleCache);
  return cache;
}

void ResourceManager::LoadBundles(NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                                  ACTION_SYSOBJECT processCallback, bool includeDeps) {
  if (!bundleNames) return;
  const auto task = std::make_shared<LoadBundleTask>();
  if (finishCallback) task->FinishedEvent.AddListener(std::move(finishCallback));
  if (processCallback) task->ProcessEvent.AddListener(std::move(processCallback));
  // The listener holds the manager weakly: a task that outlives the manager finds nothing to lock
  // and skips the call, and a pending task does not keep the manager alive.
  task->PostFinishedEvent.AddListener(
      [manager = weak_from_this()](const std::shared_ptr<rt::SystemObject>& sender) {
        if (const auto live = std::static_pointer_cast<ResourceManager>(manager.lock())) {
          live->PostLoadBundeFinished(sender);
        }
      });

  OrderedNames names;
  // Each known name is followed by its own dependencies. With a listing b and c, the request a, b
  // gives a, b, c: b keeps the place it got as a dependency. Unknown names are logged and left
  // out, and the task runs with the rest.
  for (const std::string& name : *bundleNames) {
    const ResBundleIndices::BundleRef record = m_ResBundleIndices->GetBundleFileInfo(name);
    if (!record) {
      Log::LogError("LoadBundles: Can not find file in ResIndices " + name);
      continue;
    }
    names.Add(name);
    if (!includeDeps) continue;
    for (const std::string& dependency : record->Dependences().ToVector()) {
      if (m_ResBundleIndices->HasBundleFileInfo(dependency)) {
        names.Add(dependency);
      } else {
        Log::LogError("LoadBundles: Can not find dep file in ResIndices" + dependency);
      }
    }
  }
  task->Init(names.Names(), m_ResBundleIndices, m_BundleCache);
  task->Run();
}

void ResourceManager::LoadAssets(NameList objNames, bool needCache, ACTION_SYSOBJECT finishCallback,
                                 ACTION_SYSOBJECT processCallback) {
  const auto task = std::make_shared<LoadBundleAssetTaskAsync>();
  task->SetNeedCache(needCache);
  // The path argument is evaluated before Init is entered, so an uninitialised manager throws
  // InvalidOperationException even when the names are none too.
  task->Init(objNames, m_ResBundleIndices, m_BundleCache, RelativeAssetPath(m_EngineSystem));
  // Filling the cache hangs on the pre-finished event, apart from the caller's finish callback on
  // FinishedEvent.
  task->PreFinishedEvent.AddListener(CacheFiller());
  if (processCallback) task->ProcessEvent.AddListener(std::move(processCallback));
  if (finishCallback) task->FinishedEvent.AddListener(std::move(finishCallback));
  task->Run();
}

void ResourceManager::PostLoadBundeFinished(const std::shared_ptr<rt::SystemObject>& /*sender*/) {}

}  // namespace Tessary
