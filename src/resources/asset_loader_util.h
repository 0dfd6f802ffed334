#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "resources/base_resource_manager.h"
#include "runtime/core/actions.h"
#include "runtime/core/object.h"

namespace Tessary {

// How the scripts and the native behaviours load, get, release and drop content by name: always
// through the engine system's current resource manager. Operations other than ResMgr throw
// InvalidOperationException when there is none. Main thread only.
class AssetLoaderUtil {
 public:
  using NameList = BaseResourceManager::NameList;

  // The engine system's resource manager, or none.
  static std::shared_ptr<BaseResourceManager> ResMgr();

  // The manager's LoadBundles on devices; in develop mode loads nothing and calls
  // finishCallback (when given) with none at once.
  static void LoadBundles(NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                          ACTION_SYSOBJECT processCallback, bool includeDeps);
  // A new AssetLoader: with caching, the loaded names to finishCallback.
  static void LoadAssets(NameList resNames, ACTION_SYSOBJECT finishCallback,
                         ACTION_SYSOBJECT afterFinishCallback, ACTION_SYSOBJECT processCallback);
  // A new AssetLoader2: without caching (on devices), the loaded assets to finishCallback.
  static void LoadAssets2(NameList resNames, ACTION_SYSOBJECT finishCallback,
                          ACTION_SYSOBJECT afterFinishCallback);
  // The strong cache holds the key; false for the empty key.
  static bool HasAsset(const std::string& key);
  // The live indices know the asset.
  static bool AssetExist(const std::string& key);
  // Gives back one reference of the named package; the empty name is ignored.
  static void ReleaseBundle(const std::string& name);
  // Marks the packages and their dependencies persistent.
  static void SetBundlesPersist(NameList bundles);
  // The weak cache's live asset of the key, or none; a key never cached logs an error.
  static rt::Ref<rt::Object> GetAsset(const std::string& key);
  // The manager's LoadAssetSync; none for the empty key.
  static rt::Ref<rt::Object> LoadAssetSync(const std::string& key);
  // Drops the strong cache's entry (the weak one stays); a key not there logs a warning.
  static void DestroyAsset(const std::string& key);
  // Empties the strong cache, then frees every asset nothing references.
  static void DestroyAllAssets();
  // The package record's content hash, or the empty text.
  static std::string GetAssetMd5(const std::string& bundleName);

  AssetLoaderUtil() = delete;

 private:
  friend class AssetLoader;
  friend class AssetLoader2;

  // ResMgr, which must exist.
  static BaseResourceManager& Manager();
};

}  // namespace Tessary
