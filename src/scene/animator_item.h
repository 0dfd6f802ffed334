#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/actions.h"
#include "runtime/core/scene_object.h"

using TRIGGER_OBJECT_DELEGATE = std::function<void(
    const rt::Ref<rt::SceneObject>& obj,
    const rt::Ref<rt::RuntimeAnimatorController>& controller, const std::string& trigger,
    float delay, const ACTION_SCENEOBJECT& callback)>;

// One object of an unlock run, shared by every unlock step of the run: the first step to fire
// it plays its animation, the others only see it fired.
class AnimatorItem {
 public:
  // The first call fires the object through onTrigger; later calls only call callback.
  void Trigger();

  bool triggered = false;
  std::string trigger;
  rt::Ref<rt::RuntimeAnimatorController> controller;
  rt::Ref<rt::SceneObject> render;
  // Scratch values of the steps running over this item, by each step's own key.
  std::unordered_map<int, float> extras;
  TRIGGER_OBJECT_DELEGATE onTrigger;
  ACTION_SCENEOBJECT callback;
};
