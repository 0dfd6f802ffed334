/*
 * Static functions forward each request by name to the engine system's current resource manager,
 * which is looked up anew on every call. Asset loads go through a fresh loader object that shapes
 * the results, while the other operations act on the manager, its two asset caches, its package
 * cache or its indices. Several functions answer an empty name before looking up the manager, so
 * that case works even without one.
 */
#include "resources/asset_loader_util.h"

#include <utility>

#include "engine/engine_system.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "resources/asset_loader.h"
#include "resources/utils.h"

namespace Tessary {

std::shared_ptr<BaseResourceManager> AssetLoaderUtil::ResMgr() {
  EngineSystem* engine = EngineSystem::Instance();
  return engine ? engine->ResourceManager() : nullptr;
}

// Returns a borrowed reference that is valid only while something still owns the manager, so
// callers use it at once and don't store it.
BaseResourceManager& AssetLoaderUtil::Manager() {
  EngineSystem* engine = EngineSystem::Instance();
  if (engine == nullptr || !engine->ResourceManager()) {
    throw InvalidOperationException("AssetLoaderUtil: no resource manager");
  }
  return *engine->ResourceManager();
}

void AssetLoaderUtil::LoadBundles(NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                                  ACTION_SYSOBJECT processCallback, bool includeDeps) {
  // Resolved before the develop mode test, so a missing manager throws in that mode too.
  BaseResourceManager& manager = Manager();
  if (EngineSystem::Instance()->DevelopMode()) {
    if (finishCallback) finishCallback(nullptr);
    return;
  }
  manager.LoadBundles(bundleNames, std::move(finishCallback), std::move(processCallback),
                      includeDeps);
}

void AssetLoaderUtil::LoadAssets(NameList resNames, ACTION_SYSOBJECT finishCallback,
                                 ACTION_SYSOBJECT afterFinishCallback,
                                 ACTION_SYSOBJECT processCallback) {
  // No variable keeps the loader: the closures it gives the manager do. If the manager lookup
  // throws, the loader is freed together with the callbacks.
  std::make_shared<AssetLoader>()->LoadAssets(resNames, std::move(finishCallback),
                                              std::move(afterFinishCallback),
                                              std::move(processCallback));
}

void AssetLoaderUtil::LoadAssets2(NameList resNames, ACTION_SYSOBJECT finishCallback,
                                  ACTION_SYSOBJECT afterFinishCallback) {
  std::make_shared<AssetLoader2>()->LoadAssets(resNames, std::move(finishCallback),
                                               std::move(afterFinishCallback));
}

bool AssetLoaderUtil::HasAsset(const std::string& key) {
  return !key.empty() && Manager().AssetCache().contains(key);
}

bool AssetLoaderUtil::AssetExist(const std::string& key) { return Manager().AssetExist(key); }

void AssetLoaderUtil::ReleaseBundle(const std::string& name) {
  if (name.empty()) return;
  Manager().GetBundleCache()->ReleaseProxyByName(name);
}

void AssetLoaderUtil::SetBundlesPersist(NameList bundles) {
  Manager().SetBundlesPersist(bundles, true);
}

rt::Ref<rt::Object> AssetLoaderUtil::GetAsset(const std::string& key) {
  if (key.empty()) return {};
  BaseResourceManager& manager = Manager();
  // The test is for the entry, not for a live asset. A key whose asset has since been freed
  // therefore returns none without the error below.
  if (manager.AssetCache2().contains(key)) return manager.GetAssetFromCache(key);
  Log::LogError("AssetLoaderUtil:" + key + " not in cache!");
  return {};
}

rt::Ref<rt::Object> AssetLoaderUtil::LoadAssetSync(const std::string& key) {
  if (key.empty()) return {};
  return Manager().LoadAssetSync(key);
}

void AssetLoaderUtil::DestroyAsset(const std::string& key) {
  if (key.empty()) return;
  // Erasing by key returns the number of entries removed, 0 or 1, so one lookup both removes and
  // detects absence.
  if (Manager().AssetCache().erase(key) == 0) {
    Log::LogWarning("AssetLoaderUtil:" + key + " not in cache,can not remove");
  }
}

void AssetLoaderUtil::DestroyAllAssets() {
  // The strong references must go first, because an asset they still hold would survive the
  // collection that follows.
  Manager().AssetCache().clear();
  Utils::MemoryGC();
}

std::string AssetLoaderUtil::GetAssetMd5(const std::string& bundleName) {
  if (bundleName.empty()) return {};
  // Empty when the indices have no record of the package, hence the test before reading the hash.
  const ResBundleIndices::BundleRef record = Manager().ResIndices()->GetBundleFileInfo(bundleName);
  return record ? record->ContentHash() : std::string();
}

}  // namespace Tessary
