/*
 * Unlocks, shows and hides regions by walking the root objects of their scenes. UnlockRegion
 * triggers the controllers and counts them in groupCount; each reports through OnFinished, and the
 * report that brings the count to 0 clears the effect pool and runs the stored callback. The count
 * and the callback are shared by overlapping unlocks, so one callback, the latest stored, runs for
 * them all.
 */
#include "scene/region_effect.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "scene/effect_pool.h"
#include "scene/group_effect_ctrl.h"

rt::Scene RegionEffect::RegionScene(int regionId) {
  return rt::SceneManager::GetSceneByName(std::to_string(regionId));
}

void RegionEffect::UnlockRegion(int regionId, bool immediately, ACTION callback) {
  const rt::Scene scene = RegionScene(regionId);
  if (!scene.isLoaded()) {
    // Runs the argument directly; the stored callback and any unlock in flight stay as they are.
    if (callback) callback();
    return;
  }
  this->callback = std::move(callback);
  std::vector<rt::Ref<GroupEffectCtrl>> controllers;
  for (const rt::Ref<rt::SceneObject>& root : scene.GetRootGameObjects()) {
    if (!root->activeInHierarchy()) {
      rt::Debug::LogError("RegionEffect.UnlockRegion: root '" + root->name() + "' of region " +
                          std::to_string(regionId) + " is not active");
      continue;
    }
    if (const auto controller = root->GetComponent<GroupEffectCtrl>()) {
      controllers.push_back(controller.Weak());
    }
  }
  if (controllers.empty()) {
    // While earlier controllers are still out, their last report will run the callback stored
    // above.
    if (groupCount == 0) Finish();
    return;
  }
  // The whole number is added before the first Trigger. Counted one by one, a controller that
  // reports from within Trigger would bring the count to 0 and finish the unlock early.
  groupCount += static_cast<int>(controllers.size());
  // Weak, so a report that arrives after this component is destroyed does nothing.
  const rt::Ref<RegionEffect> self = rt::Ref<RegionEffect>(this).Weak();
  const ACTION finished = [self] {
    if (self) self->OnFinished();
  };
  for (const rt::Ref<GroupEffectCtrl>& controller : controllers) {
    // A controller gone before its turn counts as reported.
    if (controller) {
      controller->Trigger(immediately, finished);
    } else {
      finished();
    }
  }
}

void RegionEffect::OnFinished() {
  if (--groupCount == 0) Finish();
}

void RegionEffect::Finish() {
  EffectPool::Instance().Clear();
  // A copy: the callback may start another unlock, which replaces the stored one.
  if (const ACTION run = callback) run();
}

void RegionEffect::UnlockRect(int regionId, int x, int y, int width, int height, bool immediately) {
  const rt::Scene scene = RegionScene(regionId);
  if (!scene.isLoaded()) return;
  for (const rt::Ref<rt::SceneObject>& root : scene.GetRootGameObjects()) {
    if (root->name() != "floors") continue;
    const rt::Ref<FloorsCtrl> floors = root->GetComponent<FloorsCtrl>();
    if (!floors) {
      rt::Debug::LogWarning("未绑定 FloorsCtrl 组件!!");
      return;
    }
    float delay = 0.0f;
    for (int i = 0; i < width; ++i) {
      for (int j = 0; j < height; ++j) {
        // Widened to long long so that the sum cannot overflow an int. For x 3, y 5 and a 2 by 2
        // rectangle, the tiles 3x5, 3x6, 4x5 and 4x6 start after 0.03, 0.06, 0.09 and 0.12
        // seconds.
        const std::string name = std::to_string(static_cast<long long>(x) + i) + "x" +
                                 std::to_string(static_cast<long long>(y) + j);
        if (!immediately) delay += INTERVAL;
        floors->Trigger(name, delay, immediately);
      }
    }
  }
}

void RegionEffect::SetSceneVisible(int regionId, bool visible) {
  const rt::Scene scene = RegionScene(regionId);
  if (!scene.isLoaded()) return;
  for (const rt::Ref<rt::SceneObject>& root : scene.GetRootGameObjects()) {
    // Roots already in the wanted state are skipped.
    if (root->activeInHierarchy() != visible) root->SetActive(visible);
  }
}
