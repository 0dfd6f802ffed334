/*
 * Queues scene loads and unloads and carries them out in request order when ProcessRequests runs.
 * Scene data stays in scenes_ under a handle that is not used again; an unload only clears its
 * loaded flag, while loaded_order_ lists the loaded scenes without the persistent one. A load runs
 * the builder with the scene marked as building, which directs new objects into it and keeps them
 * inactive, then wakes the roots and raises the event. Builders and callbacks can change the lists
 * being worked on, so the loops around them walk copies.
 */
#include "runtime/core/scene_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace rt {

SceneManager::SceneManager() {
  active_handle_ = NewScene(kFirstSceneName, -1);
  loaded_order_.push_back(active_handle_);
}

SceneManager::~SceneManager() = default;

SceneManager* SceneManager::TryGet() {
  Player* player = Player::Current();
  return player ? player->scenes_.get() : nullptr;
}

SceneManager& SceneManager::Get() {
  Player* player = Player::Current();
  if (!player) {
    throw std::logic_error("no rt::Player is running");
  }
  return *player->scenes_;
}

// Handles count up from 1, which leaves 0 free to mean "no scene". The scene counts as loaded at
// once, but entering it in loaded_order_ is up to the caller.
int SceneManager::NewScene(std::string name, int build_index) {
  auto data = std::make_unique<SceneData>();
  data->handle = next_handle_++;
  data->name = std::move(name);
  data->build_index = build_index;
  data->loaded = true;
  const int handle = data->handle;
  scenes_[handle] = std::move(data);
  return handle;
}

SceneManager::SceneData* SceneManager::Find(int handle) const {
  auto it = scenes_.find(handle);
  return it == scenes_.end() ? nullptr : it->second.get();
}

SceneManager::SceneData* SceneManager::FindLoaded(int handle) const {
  SceneData* data = Find(handle);
  return data && data->loaded ? data : nullptr;
}

// Handle 0 finds nothing, so with no build going on the active scene is taken, and with no active
// scene either, the persistent one. While a single load unloads the old scenes, building_handle_
// is already set, so objects made by their destroy callbacks land in the new scene.
SceneManager::SceneData& SceneManager::CreationTarget() {
  if (SceneData* building = FindLoaded(building_handle_)) {
    return *building;
  }
  if (SceneData* active = FindLoaded(active_handle_)) {
    return *active;
  }
  return Persistent();
}

// Made on first use and kept out of loaded_order_, so scene counts, lookups by name or index and
// single loads pass over it.
SceneManager::SceneData& SceneManager::Persistent() {
  if (persistent_handle_ == 0) {
    persistent_handle_ = NewScene(kPersistentSceneName, -1);
  }
  return *Find(persistent_handle_);
}

// False while the builder runs. ParentActive asks this for root objects, which is what holds back
// their activation until LoadNow clears the flag.
bool SceneManager::IsLive(int handle) const {
  SceneData* data = FindLoaded(handle);
  return data && !data->building;
}

std::vector<SceneManager::SceneData*> SceneManager::LoadedScenes() {
  std::vector<SceneData*> scenes;
  for (int handle : loaded_order_) {
    scenes.push_back(Find(handle));
  }
  if (persistent_handle_ != 0) {
    scenes.push_back(Find(persistent_handle_));
  }
  return scenes;
}

int SceneManager::AddScene(std::string name, SceneBuilder builder) {
  SceneManager& self = Get();
  if (name.empty() || !builder) {
    throw std::invalid_argument("a scene needs a name and a builder");
  }
  if (self.BuildIndexOf(name) >= 0) {
    throw std::invalid_argument("the scene '" + name + "' is already in the build list");
  }
  self.build_list_.push_back({std::move(name), std::move(builder)});
  // Entries are only appended here, so an index stays right for requests that wait in the queue.
  return static_cast<int>(self.build_list_.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Get().build_list_.size()); }

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < build_list_.size(); ++i) {
    if (build_list_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int SceneManager::sceneCount() { return static_cast<int>(Get().loaded_order_.size()); }

Scene SceneManager::GetSceneAt(int index) {
  const SceneManager& self = Get();
  if (index < 0 || index >= static_cast<int>(self.loaded_order_.size())) {
    throw std::out_of_range("The scene index is out of range");
  }
  return Scene(self.loaded_order_[static_cast<std::size_t>(index)]);
}

Scene SceneManager::GetActiveScene() { return Scene(Get().active_handle_); }

bool SceneManager::SetActiveScene(Scene scene) {
  SceneManager& self = Get();
  // The persistent scene is loaded too, so it needs a test of its own.
  if (!self.FindLoaded(scene.handle()) || scene.handle() == self.persistent_handle_) {
    return false;
  }
  self.active_handle_ = scene.handle();
  return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  const SceneManager& self = Get();
  for (int handle : self.loaded_order_) {
    if (self.Find(handle)->name == name) {
      return Scene(handle);
    }
  }
  return Scene();
}

// Also turns down the -1 that BuildIndexOf gives for an unknown name, so the callers need no check
// of their own.
bool SceneManager::QueueLoad(int build_index, LoadSceneMode mode,
                             std::shared_ptr<AsyncOperation> operation) {
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
    return false;
  }
  requests_.push_back({true, build_index, 0, mode, std::move(operation)});
  return true;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  SceneManager& self = Get();
  if (!self.QueueLoad(self.BuildIndexOf(name), mode, nullptr)) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build settings.");
  }
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!Get().QueueLoad(buildIndex, mode, nullptr)) {
    Debug::LogError("Scene with build index: " + std::to_string(buildIndex) +
                    " couldn't be loaded because it has not been added to the build settings.");
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  SceneManager& self = Get();
  auto operation = std::make_shared<AsyncOperation>();
  if (!self.QueueLoad(self.BuildIndexOf(name), mode, operation)) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!Get().QueueLoad(buildIndex, mode, operation)) {
    Debug::LogError("Scene with build index: " + std::to_string(buildIndex) +
                    " couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  return operation;
}

bool SceneManager::IsLastLoaded(int handle) const {
  return loaded_order_.size() == 1 && loaded_order_.front() == handle;
}

// Only the state at the time of the call is checked here; ProcessRequests looks again, because
// requests ahead of this one can change it.
std::shared_ptr<AsyncOperation> SceneManager::QueueUnload(int handle) {
  SceneData* data = FindLoaded(handle);
  if (!data || handle == persistent_handle_) {
    Debug::LogError("Scene to unload is invalid");
    return nullptr;
  }
  if (IsLastLoaded(handle)) {
    Debug::LogWarning("Unloading the last loaded scene " + data->name +
                      " is not supported. Load another scene instead.");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  requests_.push_back({false, -1, handle, LoadSceneMode::Single, operation});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  return Get().QueueUnload(scene.handle());
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  // An unknown name gives handle 0, which QueueUnload reports as invalid.
  return Get().QueueUnload(GetSceneByName(name).handle());
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  SceneManager& self = Get();
  for (int handle : self.loaded_order_) {
    if (self.Find(handle)->build_index == buildIndex) {
      return self.QueueUnload(handle);
    }
  }
  // No scene has handle 0, so this logs the error and returns null.
  return self.QueueUnload(0);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return Get().scene_loaded_; }
Event<Scene>& SceneManager::sceneUnloaded() { return Get().scene_unloaded_; }

void SceneManager::ProcessRequests() {
  // Requests made while these run wait for the next frame.
  std::size_t count = requests_.size();
  while (count-- > 0 && !requests_.empty()) {
    Request& front = requests_.front();
    // The held load stays at the front and is asked again on the next call, so requests keep their
    // order.
    if (front.load && front.operation && !front.operation->allowSceneActivation()) {
      front.operation->SetProgress(0.9f);
      return;
    }
    // Taken out before it runs, since builders and callbacks may queue further requests.
    Request request = std::move(front);
    requests_.pop_front();
    if (request.load) {
      LoadNow(request.build_index, request.mode);
    } else if (IsLastLoaded(request.handle)) {
      // With two scenes loaded and an unload queued for each, both pass the check in QueueUnload.
      // The first unload leaves one scene, so the second is refused here.
      Debug::LogWarning("Unloading the last loaded scene " + Find(request.handle)->name +
                        " is not supported. Load another scene instead.");
    } else {
      UnloadNow(request.handle);
    }
    if (request.operation) {
      // Reached after a refused unload as well, so the operation completes even though the scene
      // stays.
      request.operation->Complete();
    }
  }
}

void SceneManager::LoadNow(int build_index, LoadSceneMode mode) {
  // A copy, because the builder may call AddScene, which can move the entries of build_list_ while
  // the builder is still running.
  const BuildEntry entry = build_list_[static_cast<std::size_t>(build_index)];
  const int handle = NewScene(entry.name, build_index);
  SceneData& scene = *Find(handle);
  scene.building = true;
  loaded_order_.push_back(handle);
  const int outer_building = building_handle_;
  building_handle_ = handle;
  if (mode == LoadSceneMode::Single) {
    // Set before the old scenes go, so UnloadNow does not pass the active role on to another scene
    // that is about to be unloaded.
    active_handle_ = handle;
    // UnloadNow erases from loaded_order_, so the loop walks a copy.
    const std::vector<int> previous = loaded_order_;
    for (int old : previous) {
      if (old != handle) {
        UnloadNow(old);
      }
    }
    // Recorded before the builder and the activation callbacks run, so they already see the new
    // load time. Additive loads leave it alone.
    Time::values().level_load_time = Time::values().time;
    Time::PublishTimeSinceLevelLoad();
  }
  GuardedCall([&entry, handle] { entry.builder(Scene(handle)); });
  building_handle_ = outer_building;
  // Must be cleared before the roots are refreshed, or IsLive would still be false and nothing
  // would wake. With building_handle_ restored as well, objects created by the callbacks go to the
  // active scene, which an additive load does not change.
  scene.building = false;
  // Activation callbacks may add, move or destroy roots; the copy keeps both the walk and the
  // objects intact.
  const std::vector<std::shared_ptr<SceneObject>> roots = scene.roots;
  for (const std::shared_ptr<SceneObject>& root : roots) {
    root->RefreshActive();
  }
  GuardedCall([this, handle, mode] { scene_loaded_.Invoke(Scene(handle), mode); });
}

// Repeats until no root is left, and ends even if callbacks keep making new ones. Say 2 roots are
// destroyed and a callback adds 1: 1 is less than 2, so another pass follows. If destroying that
// one adds yet another, 1 is not less than 1, and the newcomer is dropped silently.
void SceneManager::DestroyRoots(SceneData& scene) {
  while (!scene.roots.empty()) {
    const std::vector<std::shared_ptr<SceneObject>> roots = scene.roots;
    for (const std::shared_ptr<SceneObject>& root : roots) {
      root->DestroyNow();
    }
    // Objects made by destroy callbacks into this scene go the same way; anything that refused
    // to leave is dropped without further callbacks.
    if (scene.roots.size() >= roots.size()) {
      for (const std::shared_ptr<SceneObject>& root : scene.roots) {
        root->DestroySilently();
      }
      scene.roots.clear();
    }
  }
}

void SceneManager::UnloadNow(int handle) {
  SceneData* scene = FindLoaded(handle);
  // The same scene can be queued for unloading twice; the second request finds nothing to do.
  if (!scene) {
    return;
  }
  // Out of the list first, so the oldest scene that remains becomes active, and destroy callbacks
  // no longer find this one by name or index.
  std::erase(loaded_order_, handle);
  if (active_handle_ == handle) {
    active_handle_ = loaded_order_.empty() ? 0 : loaded_order_.front();
  }
  DestroyRoots(*scene);
  // The scene still reads as loaded while its objects are destroyed, and as unloaded once
  // sceneUnloaded is raised.
  scene->loaded = false;
  GuardedCall([this, handle] { scene_unloaded_.Invoke(Scene(handle)); });
}

// Empties the scenes but leaves them loaded, and raises no sceneUnloaded event.
void SceneManager::DestroyAll(bool with_callbacks) {
  for (SceneData* scene : LoadedScenes()) {
    if (with_callbacks) {
      DestroyRoots(*scene);
    } else {
      for (const std::shared_ptr<SceneObject>& root : scene->roots) {
        root->DestroySilently();
      }
      // DestroySilently does not take an object out of its list, so the list is cleared here.
      scene->roots.clear();
    }
  }
}

}  // namespace rt
