#pragma once

#include <memory>
#include <string>

#include "resources/base_resource_manager.h"
#include "resources/bundle_cache.h"

namespace Tessary {

// The device's resource manager: content packages located by the live indices, loaded through
// its own package cache. Lookup failures are logged as errors and the operation goes on with
// the other names.
class ResourceManager : public BaseResourceManager {
 public:
  // Marks the package persistent with one reference kept for good; with includeDependencies
  // also each dependency its record lists (one level). Names without a record are logged.
  void SetBundlePersist(const std::string& bundleName, bool includeDependencies) override;
  // The weak cache's live asset; else the asset read at once from its package when that is
  // loaded (put into the weak cache only); else none.
  rt::Ref<rt::Object> LoadAssetSync(const std::string& assetName) override;
  std::shared_ptr<BundleCache> GetBundleCache() override { return m_BundleCache; }
  // Binds the cache (a TextFileCache, else ArgumentException) to this manager's package cache,
  // then stores it.
  void AddTextFileCache(std::shared_ptr<ITextFileCache> cache) override;
  void AddLuaFileCache(std::shared_ptr<ITextFileCache> cache) override;
  // A LoadBundleTask over the known names, each once, in the order first named (with the
  // dependencies their records list, one level, when includeDeps). None does nothing.
  void LoadBundles(NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                   ACTION_SYSOBJECT processCallback, bool includeDeps) override;
  // A LoadBundleAssetTaskAsync over the names. Throws ArgumentException for none, and
  // InvalidOperationException before Init.
  void LoadAssets(NameList objNames, bool needCache, ACTION_SYSOBJECT finishCallback,
                  ACTION_SYSOBJECT processCallback) override;

  // Subscribed to the post-finished event of every package task this manager starts.
  void PostLoadBundeFinished(const std::shared_ptr<rt::SystemObject>& sender);

 private:
  // The cache as a TextFileCache bound to the package cache; throws ArgumentException otherwise.
  std::shared_ptr<ITextFileCache> Bind(std::shared_ptr<ITextFileCache> cache);

  std::shared_ptr<BundleCache> m_BundleCache = std::make_shared<BundleCache>();
};

}  // namespace Tessary
