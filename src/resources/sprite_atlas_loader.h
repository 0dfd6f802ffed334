#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "resources/base_resource_manager.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/sprite_atlas_manager.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"

namespace Tessary {

// Answers the engine's requests for sprite atlases by tag from content packages: the atlas of
// tag t is the asset "assets/wendmoor/prefab/spriteatlas/<t>.spriteatlas" of the package
// "prefab/spriteatlas/<t>.x" (in lower case), loaded on demand and kept loaded (each answered
// request leaves one reference on it). Requests that arrive before SetDelegate are held, every
// callback of a tag in arrival order, and replayed by it. A request whose package is not loaded
// (absent from the indices, failed, or develop mode) stays unanswered. Main thread only.
class SpriteAtlasLoader : public rt::Behaviour {
 public:
  using AtlasCallback = rt::SpriteAtlasManager::AtlasCallback;

  // Keeps the manager, then passes each held request to OnAtlasRequested, tags in arrival order.
  void SetDelegate(std::shared_ptr<BaseResourceManager> inst);
  // Loads the atlas with the manager, or holds the request until there is one.
  void OnAtlasRequested(const std::string& tag, const AtlasCallback& callback);
  // Loads the atlas's package, then the atlas, and calls back with it (none when the package
  // lacks it).
  void OnAtlasRequestedBundle(const std::string& tag, const AtlasCallback& callback);
  // Waits until the request is done, then runs the action.
  static rt::Routine LoadAsset(std::shared_ptr<rt::AssetBundleRequest> request, ACTION action);

  // The package of the tag's atlas, and the atlas's path inside it.
  static std::string PackageName(const std::string& tag);
  static std::string AtlasPath(const std::string& tag);

 protected:
  // Subscribes to the engine's atlas requests.
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<BaseResourceManager> m_delegate;
  // Requests held before SetDelegate: one entry per tag, in arrival order.
  std::vector<std::pair<std::string, std::vector<AtlasCallback>>> m_pendings;
  std::uint64_t m_subscription = 0;
};

}  // namespace Tessary
