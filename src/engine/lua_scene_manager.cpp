#include "engine/lua_scene_manager.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "runtime/core/async_operation.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_manager.h"
#include "runtime/types/type_registry.h"

namespace Quillory {

void LuaSceneManager::LoadSceneAsync(const std::string& sceneName, int mode,
                                     ACTION_STRING_FLOAT finishCallback,
                                     ACTION_STRING_FLOAT processCallback, bool isPreLoad) {
  StartCoroutine(LoadRoutine(sceneName, mode, std::move(finishCallback), std::move(processCallback),
                             isPreLoad));
}

void LuaSceneManager::UnloadSceneAsync(const std::string& sceneName,
                                       ACTION_STRING_FLOAT finishCallback) {
  StartCoroutine(UnloadRoutine(sceneName, std::move(finishCallback)));
}

rt::Routine LuaSceneManager::LoadRoutine(std::string sceneName, int mode,
                                         ACTION_STRING_FLOAT finishCallback,
                                         ACTION_STRING_FLOAT processCallback, bool isPreLoad) {
  // The entry goes before the callback runs, so one preload is never claimed twice.
  if (auto preloaded = std::find(loadSceneList.begin(), loadSceneList.end(), sceneName);
      preloaded != loadSceneList.end()) {
    loadSceneList.erase(preloaded);
    if (finishCallback) finishCallback(sceneName, 1.0f);
    co_return;
  }
  if (mode != 0 && mode != 1) {
    rt::Debug::LogError("LuaSceneManager: load mode " + std::to_string(mode) + " of scene '" +
                        sceneName + "' is neither 0 (single) nor 1 (additive)");
    co_return;
  }
  const std::shared_ptr<rt::AsyncOperation> operation = rt::SceneManager::LoadSceneAsync(
      sceneName, mode == 0 ? rt::LoadSceneMode::Single : rt::LoadSceneMode::Additive);
  if (!operation) co_return;
  while (!operation->isDone()) {
    if (processCallback) processCallback(sceneName, operation->progress());
    co_yield nullptr;
  }
  if (isPreLoad) loadSceneList.AddItem(sceneName);
  if (finishCallback) finishCallback(sceneName, 1.0f);
}

rt::Routine LuaSceneManager::UnloadRoutine(std::string sceneName,
                                           ACTION_STRING_FLOAT finishCallback) {
  const std::shared_ptr<rt::AsyncOperation> operation =
      rt::SceneManager::UnloadSceneAsync(sceneName);
  if (!operation) co_return;
  co_yield operation;
  if (finishCallback) finishCallback(sceneName, 1.0f);
}

void RegisterLuaSceneManagerType() {
  static std::once_flag once;
  std::call_once(once,
                 [] { rt::TypeRegistry::Register<LuaSceneManager>("Quillory.LuaSceneManager"); });
}

}  // namespace Quillory
