#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/plain_singleton.h"
#include "runtime/assets/prefab.h"
#include "runtime/core/actions.h"
#include "runtime/core/scene_object.h"

// Loaded effect templates and the effect instances free again, per asset path, so an effect can
// be shown at every object a sweep fires without loading or building one each time. Main thread
// only.
class EffectPool : public PlainSingleton<EffectPool> {
 public:
  // One path's template (none until loaded) and its free instances, first given back first.
  struct Pool {
    rt::Ref<rt::Prefab> prefab;
    std::deque<rt::Ref<rt::SceneObject>> free;
  };

  // Makes sure a template is held for each path, then calls onFinish (at once when every path is
  // held already, else when the one load of the others reports, whether or not each gave a
  // template). Free instances of a path loaded again are kept.
  void Cache(std::vector<std::string> assetPaths, ACTION onFinish);
  // A free instance as it was left (inactive), else a new copy of the template at the scene
  // root; none with the error "Not cached: <path>" when the path has neither.
  rt::Ref<rt::SceneObject> GetSceneObject(const std::string& assetPath);
  // Puts an instance, which the caller has deactivated, at the back of the path's free queue.
  void RecycleSceneObject(const std::string& assetPath, const rt::Ref<rt::SceneObject>& go);
  // Destroys every free instance and lets go of every template (a loaded asset, not destroyed);
  // a later Cache loads the templates again.
  void Clear();

 private:
  std::map<std::string, Pool> objDic;
};
