#pragma once

#include <string>

#include "runtime/core/scene_object.h"

// Animator calls made as methods of a scene object by the scripts: play a state by name without
// restarting it while it runs, read the playing animation's length, set parameters on the
// object's own animator. Main thread only.
class SceneObjectAnimatorExtension {
 public:
  // Normalized-time window in which a running state counts as playing (not restarted).
  static constexpr float kRunningFrom = 0.05f;
  static constexpr float kRunningTo = 0.95f;

  static void PlayAnim(const rt::Ref<rt::SceneObject>& go, const std::string& name,
                       float crossFadeInTime, bool force);
  static float GetAnimLength(const rt::Ref<rt::SceneObject>& go, const std::string& clip);
  static void SetTrigger(const rt::Ref<rt::SceneObject>& go, const std::string& name);
  static void SetInt(const rt::Ref<rt::SceneObject>& go, const std::string& name, int value);
  static void SetFloat(const rt::Ref<rt::SceneObject>& go, const std::string& name, float value);
  static void SetBool(const rt::Ref<rt::SceneObject>& go, const std::string& name, bool value);
};
