#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "resources/bundle_cache.h"

namespace Tessary {

// The requested assets of one content package, with one reference held on the package and on
// each of its dependencies until the unit is cleaned.
struct LoadUnit {
  static constexpr int kNoOrder = std::numeric_limits<int>::max();

  BundleCache::ProxyRef MainBundleProxy;
  // Present only when the package's record lists dependencies.
  std::optional<std::vector<BundleCache::ProxyRef>> BundleProxyDeps;
  // The first requested asset of the package.
  std::string MainAssetName;
  // The further requested assets, in request order, repeats included.
  std::optional<std::vector<std::string>> AssetNames;
  // A hash of the first dependency's name; -1 until computed.
  int SortHash = -1;
  // The sum of the reference counts of the unit's packages, or kNoOrder for a package that only
  // this unit references and that has no dependencies.
  int LoadOrder = kNoOrder;
};

}  // namespace Tessary
