/*
 * Keeps loaded assets alive through one process-wide map from object address to shared pointer.
 * Add inserts, Destroy ends one asset at once, and UnloadUnused sweeps out those whose only owner
 * is the map.
 */
#include "runtime/assets/asset_registry.h"

#include <unordered_map>
#include <vector>

#include "runtime/core/hide_flags.h"

namespace rt {
namespace {

std::unordered_map<const Object*, std::shared_ptr<Object>>& Assets() {
  static auto* assets = new std::unordered_map<const Object*, std::shared_ptr<Object>>();
  return *assets;
}

}  // namespace

void AssetRegistry::Add(std::shared_ptr<Object> asset) {
  const Object* key = asset.get();
  Assets().emplace(key, std::move(asset));
}

void AssetRegistry::Destroy(Object& asset) {
  // The map's reference keeps the asset alive during this call, so the erase comes after it.
  Object::DestroyImmediate(Ref<Object>(&asset));
  Assets().erase(&asset);
}

std::size_t AssetRegistry::UnloadUnused() {
  auto& assets = Assets();
  std::size_t freed = 0;
  // Letting an asset go can leave the assets it held (a sprite's texture) unheld in turn.
  for (;;) {
    std::vector<std::shared_ptr<Object>> unused;
    for (auto it = assets.begin(); it != assets.end();) {
      const bool keep = (it->second->hideFlags() & HideFlags::DontUnloadUnusedAsset) ==
                        HideFlags::DontUnloadUnusedAsset;
      // A count of one is the map's own reference. A sprite goes in the first pass, its texture in
      // the second, and the third finds nothing and returns 2.
      if (!keep && it->second.use_count() == 1) {
        unused.push_back(std::move(it->second));
        it = assets.erase(it);
      } else {
        ++it;
      }
    }
    if (unused.empty()) return freed;
    freed += unused.size();
  }
}

std::size_t AssetRegistry::Count() { return Assets().size(); }

}  // namespace rt
