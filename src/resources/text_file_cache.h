#pragma once

#include <memory>
#include <optional>
#include <string>

#include "resources/bundle_cache.h"
#include "resources/i_text_file_cache.h"

namespace Tessary {

// Named text files that are text assets of one content package: the file "a/b" is the asset
// <relative asset path>/a/b.bytes, found in any case. Reads give nothing until the cache is
// bound and while its package is not loaded. Main thread only.
class TextFileCache : public ITextFileCache {
 public:
  TextFileCache(std::string bundlePath, std::string relativeAssetPath);

  // Binds the cache to a package cache, taking one reference on the package's proxy for the
  // cache's whole life. Loading the package is the caller's business.
  void Init(std::shared_ptr<BundleCache> bundleCache);

  // LoadFileFromBundle(name, the package's proxy).
  std::optional<std::string> LoadFileContent(const std::string& name) override;
  // The bytes of the text asset <relative asset path>/<name>.bytes of the proxy's package;
  // nothing when there is no such text asset or the package is not loaded.
  virtual std::optional<std::string> LoadFileFromBundle(const std::string& name,
                                                        const BundleCache::ProxyRef& proxy);

 protected:
  std::string m_BundlePath;
  std::string m_RelativeAssetPath;
  std::shared_ptr<BundleCache> m_BundleCache;
  BundleCache::ProxyRef m_MainProxy;
};

}  // namespace Tessary
