#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/base_manager.h"
#include "resources/bundle_cache.h"
#include "resources/i_text_file_cache.h"
#include "resources/res_bundle_indices.h"
#include "runtime/core/actions.h"
#include "runtime/core/object.h"
#include "runtime/core/system_object.h"

namespace Tessary {

// The engine system's one entry to content: the live file indices, the text-table and script
// file caches, two asset caches and the load tasks for packages and assets. Both asset caches
// are keyed by the asset name as the index has it. The weak cache (AssetCache2) never keeps an
// asset alive; an entry whose asset was freed or destroyed reads as absent and stays in the map.
// The strong cache (AssetCache) keeps its assets alive until their entry is removed. Name lists
// are optional: none is a null list, which each operation treats as it says. Callbacks get the
// finished task. Lives in a std::shared_ptr (the tasks it starts reach it weakly). Main thread
// only.
class BaseResourceManager : public BaseManager,
                            public std::enable_shared_from_this<BaseResourceManager> {
 public:
  using NameList = std::optional<std::span<const std::string>>;
  using AssetCacheMap = std::unordered_map<std::string, rt::Ref<rt::Object>>;

  // Owns empty live indices.
  BaseResourceManager();

  // The virtual operations, in slot order.

  // Marks the package persistent (and, when asked, the dependencies its record lists).
  virtual void SetBundlePersist(const std::string& bundleName, bool includeDependencies) = 0;
  // SetBundlePersist of each name in order; none does nothing.
  virtual void SetBundlesPersist(NameList bundleNames, bool includeDependencies);
  // The asset at once, or none; never starts a package load.
  virtual rt::Ref<rt::Object> LoadAssetSync(const std::string& assetName) = 0;
  virtual std::shared_ptr<BundleCache> GetBundleCache() = 0;
  // Stores the text-table cache in place of the previous one.
  virtual void AddTextFileCache(std::shared_ptr<ITextFileCache> cache);
  // Stores the script cache in place of the previous one.
  virtual void AddLuaFileCache(std::shared_ptr<ITextFileCache> cache);
  // The text cache's bytes of the named table; nothing while no text cache is set.
  virtual std::optional<std::string> GetTxtTable(const std::string& name);
  // Loads the packages (and, when asked, the dependencies their records list).
  virtual void LoadBundles(NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                           ACTION_SYSOBJECT processCallback, bool includeDeps) = 0;
  // Loads the assets; with needCache the loaded ones are put into both caches before
  // finishCallback runs.
  virtual void LoadAssets(NameList objNames, bool needCache, ACTION_SYSOBJECT finishCallback,
                          ACTION_SYSOBJECT processCallback) = 0;

  // LoadBundles of the one name.
  void LoadSingleBundle(const std::string& name, ACTION_SYSOBJECT finishCallback,
                        ACTION_SYSOBJECT processCallback, bool includeDeps);
  // The live indices hold an asset record of that name; false for the empty name.
  bool AssetExist(const std::string& key) const;
  // The weak cache's live asset of the name, or none.
  rt::Ref<rt::Object> GetAssetFromCache(const std::string& assetName) const;
  // Makes the weak cache's entry for the name refer to the asset; none (or a destroyed asset)
  // is ignored.
  void AddAssetCache(const std::string& assetName, const rt::Ref<rt::Object>& asset);
  // The cache filler of every asset task: when the sender is an asset load task with NeedCache,
  // puts each loaded asset, in the task's order, into the weak and the strong cache.
  void PreLoadAssetFinished(const std::shared_ptr<rt::SystemObject>& sender);
  // "<strong entries>/<weak entries>".
  std::string GetInfo() const;

  const std::shared_ptr<ResBundleIndices>& ResIndices() const { return m_ResBundleIndices; }
  // Replaces the live indices; none stores empty indices.
  void SetResIndices(std::shared_ptr<ResBundleIndices> indices);
  // The weak cache.
  AssetCacheMap& AssetCache2() { return m_AssetCache; }
  const AssetCacheMap& AssetCache2() const { return m_AssetCache; }
  // The strong cache.
  AssetCacheMap& AssetCache() { return m_ObsoleteAssetCache; }
  const AssetCacheMap& AssetCache() const { return m_ObsoleteAssetCache; }

 protected:
  // PreLoadAssetFinished of this manager while it lives, for a task's pre-finished event.
  ACTION_SYSOBJECT CacheFiller();

  std::shared_ptr<ITextFileCache> m_LuaCache;
  std::shared_ptr<ITextFileCache> m_TxtCache;
  std::shared_ptr<ResBundleIndices> m_ResBundleIndices;
  // Weak references.
  AssetCacheMap m_AssetCache;
  // Strong references.
  AssetCacheMap m_ObsoleteAssetCache;
};

}  // namespace Tessary
