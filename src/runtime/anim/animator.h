#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/animator_state_info.h"
#include "runtime/anim/state_machine_behaviour.h"
#include "runtime/assets/animation_clip.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/event.h"

namespace rt {

// Plays a controller's state machines on its object: one current state per layer, cross-fades
// into a next one, parameters that the transitions test, state machine behaviours and clip
// events. Steps once per frame in the Animation phase (see Animators::Attach) by the scaled
// frame time times its speed, while enabled on an active object, unless it is culled
// completely while invisible. State changes asked for by Play and CrossFade take effect at once.
// Main thread only.
class Animator final : public Behaviour {
 public:
  Animator() = default;
  Animator(const Animator& other);
  ~Animator() override;

  // The controller run; setting one (or none) starts every layer anew in its default state
  // with the parameters at their defaults.
  const Ref<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(const Ref<RuntimeAnimatorController>& controller);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorCullingMode cullingMode() const { return culling_mode_; }
  void SetCullingMode(AnimatorCullingMode mode) { culling_mode_ = mode; }
  bool applyRootMotion() const { return apply_root_motion_; }
  void SetApplyRootMotion(bool apply) { apply_root_motion_ = apply; }
  // Whether something of the object is on screen, as the renderers' visibility pass last
  // found; true until it says otherwise.
  bool isVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Parameters. A name the controller lacks, or one of another type, logs a warning and
  // changes nothing (reads give 0 or false).
  int parameterCount() const;
  std::vector<AnimatorControllerParameter> parameters() const;
  AnimatorControllerParameter GetParameter(int index) const;
  bool HasParameter(std::string_view name, AnimatorControllerParameterType type) const;
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layerIndex) const;
  float GetLayerWeight(int layerIndex) const;
  void SetLayerWeight(int layerIndex, float weight);

  // Snapshots of a layer's current state and of the state a cross-fade leads to (empty outside
  // one). An index outside the layers gives an empty snapshot.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
  bool IsInTransition(int layerIndex) const;
  bool HasState(int layerIndex, std::string_view stateName) const;

  // A layer of -1 means the first layer that has the state. A state not found logs a warning.
  // Play jumps to the state at normalizedTime, ending any cross-fade.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  // Fades into the state over a fraction of the current state's length (CrossFade) or over
  // seconds (CrossFadeInFixedTime), the state starting at the offset (normalized, or seconds).
  // A cross-fade under way is completed first. Fading into the current state restarts it.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                            int layer = -1, float fixedTimeOffset = 0.0f);

  // Advances the animator by deltaTime seconds (before its speed), whatever its enabled flag
  // or culling.
  void Step(float deltaTime);

  // Clip events reached while stepping, for the layers' current and next states. Each is also
  // delivered by name to the components of the animator's object (AnimationEventReceivers).
  Event<const AnimationEvent&>& animationEvents() { return animation_events_; }

  // The first behaviour of type T on any state, or null.
  template <class T>
  T* GetBehaviour() const {
    for (const Layer& layer : layers_) {
      for (const auto& state : layer.behaviours) {
        for (const auto& behaviour : state) {
          if (auto* match = dynamic_cast<T*>(behaviour.get())) return match;
        }
      }
    }
    return nullptr;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    float normalizedTime = 0.0f;
  };
  struct Layer {
    const AnimatorLayerDefinition* definition = nullptr;
    float weight = 1.0f;
    Playing current;
    Playing next;  // state -1 outside a cross-fade
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    bool entered = false;
    // One list of behaviours per state of the layer.
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
  };
  struct ParameterValue {
    float number = 0.0f;  // floats; ints; bools and triggers as 0 or 1
  };

  int ParameterIndex(std::string_view name, AnimatorControllerParameterType type,
                     const char* operation) const;
  void RefreshClips() const;
  const AnimationClip* ClipOf(int layer, int state) const;
  float StateLength(int layer, int state) const;
  AnimatorStateInfo Info(int layer, const Playing& playing) const;
  bool FindState(std::string_view stateName, int& layer, int& state) const;
  void StepLayer(int index, float deltaTime);
  void Advance(int layer, Playing& playing, float deltaTime);
  bool Conditions(const AnimatorTransitionDefinition& transition) const;
  bool ExitTimeReached(const AnimatorTransitionDefinition& transition, float before, float after,
                       bool loop) const;
  void ConsumeTriggers(const AnimatorTransitionDefinition& transition);
  void StartFade(int layer, int state, float durationSeconds, float offsetNormalized);
  void FinishFade(int layer);
  void Enter(int layer, int state);
  void Exit(int layer, const Playing& playing);
  void NotifyEnter(int layer, int state);

  Ref<RuntimeAnimatorController> controller_;
  std::shared_ptr<const AnimatorDefinition> definition_;
  std::vector<ParameterValue> values_;
  std::vector<Layer> layers_;
  // The clip each state plays, per layer, as of the controller's clip revision; refreshed by
  // readers too.
  mutable std::vector<std::vector<const AnimationClip*>> clips_;
  mutable std::vector<Ref<AnimationClip>> held_clips_;
  mutable unsigned clip_revision_ = 0;
  float speed_ = 1.0f;
  AnimatorCullingMode culling_mode_ = AnimatorCullingMode::AlwaysAnimate;
  bool apply_root_motion_ = false;
  bool visible_ = true;
  Event<const AnimationEvent&> animation_events_;
};

// The animators enabled on active objects, stepped together.
class Player;
class Animators {
 public:
  // Steps every enabled animator in the player's Animation phase with the scaled frame time.
  // Call once per player.
  static void Attach(Player& player);
  // Steps every enabled, active animator that is not culled by deltaTime.
  static void Update(float deltaTime);
  static std::size_t count();

 private:
  friend class Animator;
  static void Add(Animator* animator);
  static void Remove(Animator* animator);
};

}  // namespace rt
