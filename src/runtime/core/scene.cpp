/*
 * Answers every query by looking the handle up afresh in the running player's scene manager, so a
 * Scene holds no pointer that could dangle. Without a player or a matching scene the answers are
 * false, an empty name, -1, 0 or an empty list.
 */
#include "runtime/core/scene.h"

#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"

namespace rt {
bool Scene::IsValid() const { return isLoaded(); }

bool Scene::isLoaded() const {
  SceneManager* scenes = SceneManager::TryGet();
  return scenes && scenes->FindLoaded(handle_);
}

std::string Scene::name() const {
  SceneManager* scenes = SceneManager::TryGet();
  // Find also returns unloaded scenes, whose data UnloadNow leaves in place.
  SceneManager::SceneData* data = scenes ? scenes->Find(handle_) : nullptr;
  return data ? data->name : std::string();
}

int Scene::buildIndex() const {
  SceneManager* scenes = SceneManager::TryGet();
  SceneManager::SceneData* data = scenes ? scenes->Find(handle_) : nullptr;
  return data ? data->build_index : -1;
}

int Scene::rootCount() const {
  SceneManager* scenes = SceneManager::TryGet();
  SceneManager::SceneData* data = scenes ? scenes->FindLoaded(handle_) : nullptr;
  return data ? static_cast<int>(data->roots.size()) : 0;
}

std::vector<Ref<SceneObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<SceneObject>> roots;
  SceneManager* scenes = SceneManager::TryGet();
  if (SceneManager::SceneData* data = scenes ? scenes->FindLoaded(handle_) : nullptr) {
    // A copy, so the caller may destroy or move roots while iterating.
    roots.assign(data->roots.begin(), data->roots.end());
  }
  return roots;
}

}  // namespace rt
