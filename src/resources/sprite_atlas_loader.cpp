/*
 * Turns a sprite atlas tag into a package name and an asset path, loads the package through the
 * delegate and passes the atlas to the engine's callback. Awake subscribes to the requests and
 * OnDestroy ends that with the stored id. Until SetDelegate supplies a manager, requests wait in
 * m_pendings; afterwards they go straight to loading, which ends in a coroutine on the engine's
 * own runner.
 */
#include "resources/sprite_atlas_loader.h"

#include <algorithm>

#include "engine/engine_system.h"
#include "resources/load_bundle_task.h"
#include "runtime/assets/sprite_atlas.h"

namespace Tessary {

void SpriteAtlasLoader::Awake() {
  // The handler keeps a weak reference, so the subscription does not own the loader and a request
  // after its end is ignored.
  const rt::Ref<SpriteAtlasLoader> self = rt::Ref<SpriteAtlasLoader>(this).Weak();
  m_subscription = rt::SpriteAtlasManager::atlasRequested().AddListener(
      [self](const std::string& tag, const AtlasCallback& callback) {
        if (SpriteAtlasLoader* loader = self.get()) loader->OnAtlasRequested(tag, callback);
      });
}

void SpriteAtlasLoader::OnDestroy() {
  rt::SpriteAtlasManager::atlasRequested().RemoveListener(m_subscription);
}

void SpriteAtlasLoader::SetDelegate(std::shared_ptr<BaseResourceManager> inst) {
  m_delegate = std::move(inst);
  // The held requests are moved out before the replay because OnAtlasRequested may append to
  // m_pendings: with a null manager each one is simply held again, in the same order.
  auto pendings = std::move(m_pendings);
  m_pendings.clear();
  for (const auto& [tag, callbacks] : pendings) {
    for (const AtlasCallback& callback : callbacks) OnAtlasRequested(tag, callback);
  }
}

void SpriteAtlasLoader::OnAtlasRequested(const std::string& tag, const AtlasCallback& callback) {
  if (m_delegate) {
    OnAtlasRequestedBundle(tag, callback);
    return;
  }
  // A linear search over a vector keeps the tags in arrival order. Requests u, v, u become u with
  // two callbacks, then v with one.
  const auto entry = std::find_if(m_pendings.begin(), m_pendings.end(),
                                  [&tag](const auto& pending) { return pending.first == tag; });
  if (entry != m_pendings.end()) {
    entry->second.push_back(callback);
  } else {
    m_pendings.emplace_back(tag, std::vector<AtlasCallback>{callback});
  }
}

void SpriteAtlasLoader::OnAtlasRequestedBundle(const std::string& tag,
                                               const AtlasCallback& callback) {
  const std::string package = PackageName(tag);
  const std::string path = AtlasPath(tag);
  // Holds nothing of this behaviour: the answer may come after it is gone.
  m_delegate->LoadSingleBundle(
      package,
      [package, path, callback](const std::shared_ptr<rt::SystemObject>& sender) {
        const auto task = std::dynamic_pointer_cast<LoadBundleTask>(sender);
        if (!task) return;
        const auto loaded = task->LoadedBundleList().find(package);
        if (loaded == task->LoadedBundleList().end()) return;
        const std::shared_ptr<rt::AssetBundleRequest> request =
            loaded->second->LoadAssetAsync(path);
        // The action captures the request as well, so the loaded asset can still be read from it
        // when the wait is over. A null request skips the wait and answers with none.
        EngineSystem::Instance()->Delay()->StartCoroutine(LoadAsset(request, [request, callback] {
          rt::Object* asset = request ? request->asset().get() : nullptr;
          auto* atlas = dynamic_cast<rt::SpriteAtlas*>(asset);
          if (callback)
            callback(atlas ? rt::Ref<rt::SpriteAtlas>(atlas) : rt::Ref<rt::SpriteAtlas>());
        }));
      },
      nullptr, false);
}

// Both parameters are taken by value: the coroutine frame keeps its own copies after the caller's
// have gone.
rt::Routine SpriteAtlasLoader::LoadAsset(std::shared_ptr<rt::AssetBundleRequest> request,
                                         ACTION action) {
  if (request) co_yield request;
  action();
}

std::string SpriteAtlasLoader::PackageName(const std::string& tag) {
  std::string name = "prefab/spriteatlas/" + tag + ".x";
  // Only A to Z are changed, whatever the locale: the tag "UI_Main" gives
  // "prefab/spriteatlas/ui_main.x". AtlasPath keeps the tag's case.
  std::transform(name.begin(), name.end(), name.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return name;
}

std::string SpriteAtlasLoader::AtlasPath(const std::string& tag) {
  return "assets/wendmoor/prefab/spriteatlas/" + tag + ".spriteatlas";
}

}  // namespace Tessary
