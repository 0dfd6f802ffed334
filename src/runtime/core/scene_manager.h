#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/async_operation.h"
#include "runtime/core/event.h"
#include "runtime/core/scene.h"

namespace rt {

class SceneObject;

enum class LoadSceneMode {
  // Unloads every loaded scene (the persistent one excepted) and makes the new one active.
  Single,
  // Adds the new scene to the loaded ones; the active scene stays.
  Additive,
};

// Fills a scene being loaded: every scene object it creates lands in that scene. Awake and
// OnEnable of the scene's behaviours run once the builder has returned.
using SceneBuilder = std::function<void(Scene)>;

// The scenes of the running player: the build list of named scene builders, the loaded scenes
// in load order, the active scene (where new objects go) and the persistent scene
// ("DontDestroyOnLoad") for objects kept across single loads. Loads and unloads take effect at
// the start of the next frame. Every function needs a running Player (std::logic_error
// otherwise).
class SceneManager {
 public:
  static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
  // The scene the player starts with, outside the build list.
  static constexpr const char* kFirstSceneName = "Untitled";

  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // Appends a scene to the build list and returns its build index. Throws std::invalid_argument
  // for an empty name, a name already in the list, or an empty builder.
  static int AddScene(std::string name, SceneBuilder builder);
  static int sceneCountInBuildSettings();

  // Loaded scenes, the persistent one not counted.
  static int sceneCount();
  // Throws std::out_of_range outside 0..sceneCount-1.
  static Scene GetSceneAt(int index);
  static Scene GetActiveScene();
  // Fails (false) for a scene that is not loaded, and for the persistent scene.
  static bool SetActiveScene(Scene scene);
  // The first loaded scene with the name, or an invalid scene.
  static Scene GetSceneByName(std::string_view name);

  // Loads a scene of the build list at the start of the next frame. An unknown scene logs an
  // error.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // The same, reported through the operation: progress 0.9 while allowSceneActivation is off
  // (later loads and unloads wait behind it), done once the scene is loaded. None for an
  // unknown scene, with the error logged.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects (OnDisable, OnDestroy) at the start of the next frame. None,
  // with the error or warning logged, for a scene that is not loaded, for the persistent scene
  // and for the last loaded scene.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  // Raised after a scene was loaded and its objects woke; after a scene was unloaded.
  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();

 private:
  friend class Player;
  friend class Scene;
  friend class SceneObject;
  friend class Object;

  struct SceneData {
    int handle = 0;
    std::string name;
    int build_index = -1;
    bool loaded = false;
    bool building = false;
    std::vector<std::shared_ptr<SceneObject>> roots;
  };
  struct BuildEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct Request {
    bool load = true;
    int build_index = -1;
    int handle = 0;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;
  };

  SceneManager();
  static SceneManager& Get();
  // The running player's scene manager, or null.
  static SceneManager* TryGet();

  SceneData* Find(int handle) const;
  SceneData* FindLoaded(int handle) const;
  // The scene new objects go to: the one being built, else the active one.
  SceneData& CreationTarget();
  SceneData& Persistent();
  bool IsLive(int handle) const;
  // Loaded scenes in load order, the persistent one last.
  std::vector<SceneData*> LoadedScenes();

  int BuildIndexOf(std::string_view name) const;
  int NewScene(std::string name, int build_index);
  bool QueueLoad(int build_index, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation);
  std::shared_ptr<AsyncOperation> QueueUnload(int handle);
  bool IsLastLoaded(int handle) const;

  // Carries out the queued loads and unloads; called by the player at the start of a frame.
  void ProcessRequests();
  void LoadNow(int build_index, LoadSceneMode mode);
  void UnloadNow(int handle);
  void DestroyRoots(SceneData& scene);
  // Destroys every object of every scene, with callbacks (quit) or without (shut-down).
  void DestroyAll(bool with_callbacks);

  std::vector<BuildEntry> build_list_;
  std::map<int, std::unique_ptr<SceneData>> scenes_;
  std::vector<int> loaded_order_;
  int persistent_handle_ = 0;
  int active_handle_ = 0;
  int building_handle_ = 0;
  int next_handle_ = 1;
  std::deque<Request> requests_;
  Event<Scene, LoadSceneMode> scene_loaded_;
  Event<Scene> scene_unloaded_;
};

}  // namespace rt
