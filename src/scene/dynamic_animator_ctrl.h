#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/animator.h"
#include "runtime/anim/animator_override_controller.h"
#include "runtime/core/behaviour.h"

namespace Tessary {

// Plays animation clips loaded at run time on the object's animator through three rotating
// placeholder states "dynamic_0".."dynamic_2" of its controller, each filled by giving the
// override controller a clip under the slot's name. The base of both dynamic controllers.
class DynamicClipSlots : public rt::Behaviour {
 public:
  static constexpr int DYNAMIC_STATE_COUNT = 3;
  static constexpr const char* STATE = "dynamic_{0}";

  const std::string& modelName() const { return modelName_; }
  void SetModelName(std::string name) { modelName_ = std::move(name); }
  int currentStateIndex() const { return currentStateIndex_; }
  const rt::Ref<rt::AnimatorOverrideController>& OverrideCtrl() const { return overrideCtrl_; }

  // Cross-fades layer 0 into the state over crossFadeInTime seconds.
  void Do(const std::string& stateName, float crossFadeInTime);
  // The next slot in turn, skipping the one layer 0 plays.
  std::string GetFreeStateName();

 protected:
  DynamicClipSlots() = default;
  explicit DynamicClipSlots(std::string modelName) : modelName_(std::move(modelName)) {}

  void Awake() override;
  // Loads the clip of name from the model's folder (pathPattern with {0} the model, {1} the
  // name) into the next slot and cross-fades to it; warns when it is no clip.
  void PlayLoaded(std::string_view pathPattern, const std::string& name, float crossFadeInTime);

  rt::Ref<rt::Animator> m_Animator;

 private:
  std::string modelName_;
  int currentStateIndex_ = 0;
  rt::Ref<rt::AnimatorOverrideController> overrideCtrl_;
};

// Dynamic clips of characters, from "Prefab/Art/AnimationClips/<model>/<name>.anim"; the model
// is the object's own name.
class DynamicAnimatorCtrl : public DynamicClipSlots {
 public:
  static constexpr const char* PATH = "Prefab/Art/AnimationClips/{0}/{1}.anim";

  DynamicAnimatorCtrl() : DynamicClipSlots("Player") {}

  // A state of the controller by that name is cross-faded to, unless (without force) layer 0
  // is mid-way through a state named like the object itself; any other name is loaded as a
  // clip into the next slot.
  void Play(const std::string& animName, float crossFadeInTime, bool force);

  // Layer 0's normalized time as the play rule reads it: the fraction of the loop for a looping
  // state.
  static float RunningTime(const rt::AnimatorStateInfo& info);

 protected:
  void Start() override;
};

// Dynamic clips of creatures, from "Prefab/MagicalCreatures/Animation/<model>/<name>.anim";
// the model is the parent's name without "(Clone)". A name that is a trigger of the controller
// fires it instead.
class TobrinDynamicAnimatorCtrl : public DynamicClipSlots {
 public:
  static constexpr const char* PATH = "Prefab/MagicalCreatures/Animation/{0}/{1}.anim";

  void Play(const std::string& name, float crossFadeInTime, bool force);
  // The controller's trigger names, collected on the first Play.
  const std::vector<std::string>& triggers() const { return triggers_; }

 protected:
  void Start() override;

 private:
  std::vector<std::string> triggers_;
  bool triggersCollected_ = false;
};

}  // namespace Tessary
