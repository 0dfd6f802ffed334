#pragma once

#include <memory>
#include <string>

#include "resources/base_resource_manager.h"
#include "resources/bundle_cache.h"

namespace Tessary {

// Develop mode's resource manager: packages are read at once from the project folder
// "Assets/WendMoor" (relative to the working folder), assets come from the built-in resources,
// and every asset that loads is cached. No task is started for packages.
class DevResourceManager : public BaseResourceManager {
 public:
  // Does nothing.
  void SetBundlePersist(const std::string& bundleName, bool includeDependencies) override;
  // The weak cache's live asset, or none; never loads.
  rt::Ref<rt::Object> LoadAssetSync(const std::string& assetName) override;
  std::shared_ptr<BundleCache> GetBundleCache() override { return m_BundleCache; }
  // Takes one reference on each non-empty name's package and loads it at once when it is not
  // loaded, then calls finishCallback (when given) with none. processCallback and includeDeps
  // are ignored; none does nothing.
  void LoadBundles(NameList bundleNames, ACTION_SYSOBJECT finishCallback,
                   ACTION_SYSOBJECT processCallback, bool includeDeps) override;
  // A DevLoadAssetTask over the names; every asset that loads is cached, whatever needCache
  // says. None does nothing.
  // Throws InvalidOperationException before Init.
  void LoadAssets(NameList objNames, bool needCache, ACTION_SYSOBJECT finishCallback,
                  ACTION_SYSOBJECT processCallback) override;

 private:
  std::shared_ptr<BundleCache> m_BundleCache = std::make_shared<BundleCache>();
};

}  // namespace Tessary
