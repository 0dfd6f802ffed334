/*
 * Holds the state shared by concrete resource managers: file indices, text caches and the weak and
 * strong asset caches. Derived classes supply the loading itself and can attach CacheFiller to a
 * task, which leads to PreLoadAssetFinished filling both caches. Lookups then read the weak cache,
 * where an entry may outlive its asset.
 */
#include "resources/base_resource_manager.h"

#include <utility>
#include <vector>

#include "resources/load_asset_task.h"

namespace Tessary {

BaseResourceManager::BaseResourceManager()
    : m_ResBundleIndices(std::make_shared<ResBundleIndices>()) {}

void BaseResourceManager::SetBundlesPersist(NameList bundleNames, bool includeDependencies) {
  if (!bundleNames) return;
  for (const std::string& name : *bundleNames) SetBundlePersist(name, includeDependencies);
}

void BaseResourceManager::AddTextFileCache(std::shared_ptr<ITextFileCache> cache) {
  m_TxtCache = std::move(cache);
}

void BaseResourceManager::AddLuaFileCache(std::shared_ptr<ITextFileCache> cache) {
  m_LuaCache = std::move(cache);
}

std::optional<std::string> BaseResourceManager::GetTxtTable(const std::string& name) {
  if (!m_TxtCache) return std::nullopt;
  return m_TxtCache->LoadFileContent(name);
}

void BaseResourceManager::LoadSingleBundle(const std::string& name, ACTION_SYSOBJECT finishCallback,
                                           ACTION_SYSOBJECT processCallback, bool includeDeps) {
  // This list dies when the function returns, and the callee receives only a view of it. A
  // LoadBundles implementation must copy names it needs later.
  const std::vector<std::string> names{name};
  LoadBundles(names, std::move(finishCallback), std::move(processCallback), includeDeps);
}

bool BaseResourceManager::AssetExist(const std::string& key) const {
  return !key.empty() && m_ResBundleIndices->HasAssetInfo(key);
}

rt::Ref<rt::Object> BaseResourceManager::GetAssetFromCache(const std::string& assetName) const {
  const auto entry = m_AssetCache.find(assetName);
  if (entry == m_AssetCache.end()) return {};
  rt::Object* asset = entry->second.get();
  // An entry whose asset is gone yields the same empty result as a missing one.
  return asset ? rt::Ref<rt::Object>(asset) : rt::Ref<rt::Object>();
}

void BaseResourceManager::AddAssetCache(const std::string& assetName,
                                        const rt::Ref<rt::Object>& asset) {
  if (!asset) return;
  // Storing the weak form keeps this map from prolonging the asset's life; a repeated name
  // replaces the earlier entry.
  m_AssetCache[assetName] = asset.Weak();
}

void BaseResourceManager::PreLoadAssetFinished(const std::shared_ptr<rt::SystemObject>& sender) {
  const auto task = std::dynamic_pointer_cast<LoadAssetTask>(sender);
  if (!task || !task->NeedCache()) return;
  for (const auto& [name, asset] : task->LoadedAssetList().Entries()) {
    AddAssetCache(name, asset);
    rt::Object* live = asset.get();
    // Building a new reference from the raw pointer makes this entry hold the asset strongly,
    // whatever kind of reference the task's list holds.
    m_ObsoleteAssetCache[name] = live ? rt::Ref<rt::Object>(live) : rt::Ref<rt::Object>();
  }
}

std::string BaseResourceManager::GetInfo() const {
  // Two strong and five weak entries give "2/5"; the second number includes entries whose asset is
  // gone.
  return std::to_string(m_ObsoleteAssetCache.size()) + "/" + std::to_string(m_AssetCache.size());
}

void BaseResourceManager::SetResIndices(std::shared_ptr<ResBundleIndices> indices) {
  // The pointer is never left null, which lets AssetExist use it without a check.
  m_ResBundleIndices = indices ? std::move(indices) : std::make_shared<ResBundleIndices>();
}

ACTION_SYSOBJECT BaseResourceManager::CacheFiller() {
  // A weak capture lets the manager be destroyed while a task still holds this closure, which then
  // does nothing. The lock keeps the manager alive during the fill. A manager not owned by a
  // shared_ptr would give a closure that never fills anything.
  return [manager = weak_from_this()](const std::shared_ptr<rt::SystemObject>& sender) {
    if (const std::shared_ptr<BaseResourceManager> live = manager.lock()) {
      live->PreLoadAssetFinished(sender);
    }
  };
}

}  // namespace Tessary
