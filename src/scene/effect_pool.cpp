/*
 * Keeps templates and idle instances in objDic, keyed by asset path. The usual round is Cache,
 * GetSceneObject once onFinish has run, then RecycleSceneObject under the same path. The pool
 * keeps no record of instances in use, so Clear does not reach them.
 */
#include "scene/effect_pool.h"

#include <utility>

#include "resources/asset_loader_util.h"
#include "runtime/core/debug_log.h"

void EffectPool::Cache(std::vector<std::string> assetPaths, ACTION onFinish) {
  std::erase_if(assetPaths, [this](const std::string& path) {
    const auto it = objDic.find(path);
    return it != objDic.end() && it->second.prefab;
  });
  if (assetPaths.empty()) {
    if (onFinish) onFinish();
    return;
  }
  // An existing entry is left as it is, so instances recycled after a Clear stay available while
  // the template loads again.
  for (const std::string& path : assetPaths) objDic.try_emplace(path);
  Tessary::AssetLoaderUtil::LoadAssets(
      assetPaths,
      [this, assetPaths, onFinish = std::move(onFinish)](const auto&) {
        // Each path is looked up by itself: one that gave no prefab leaves its entry without a
        // template, and the others are still filled.
        for (const std::string& path : assetPaths) {
          const rt::Ref<rt::Object> asset = Tessary::AssetLoaderUtil::GetAsset(path);
          if (auto* prefab = dynamic_cast<rt::Prefab*>(asset.get())) {
            objDic[path].prefab = rt::Ref<rt::Prefab>(prefab);
          }
        }
        if (onFinish) onFinish();
      },
      nullptr, nullptr);
}

rt::Ref<rt::SceneObject> EffectPool::GetSceneObject(const std::string& assetPath) {
  const auto it = objDic.find(assetPath);
  if (it == objDic.end() || (it->second.free.empty() && !it->second.prefab)) {
    rt::Debug::LogError("Not cached: " + assetPath);
    return {};
  }
  Pool& pool = it->second;
  if (!pool.free.empty()) {
    rt::Ref<rt::SceneObject> go = std::move(pool.free.front());
    pool.free.pop_front();
    return go;
  }
  return pool.prefab->Instantiate();
}

void EffectPool::RecycleSceneObject(const std::string& assetPath,
                                    const rt::Ref<rt::SceneObject>& go) {
  // Creates the entry for an unknown path, so an instance can be given back without a Cache before
  // it.
  objDic[assetPath].free.push_back(go);
}

void EffectPool::Clear() {
  for (auto& [path, pool] : objDic) {
    for (const rt::Ref<rt::SceneObject>& go : pool.free) {
      if (go) rt::Object::Destroy(go);
    }
    pool.free.clear();
    pool.prefab = {};
  }
}
