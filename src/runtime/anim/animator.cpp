/*
 * Runs a controller's layered state machines. Setting a controller builds one value per parameter
 * and one Layer per layer, both addressed by the definition's indexes. Play and the cross-fades
 * find a state by name and change the layer at once, while Step advances the playing states,
 * raises clip events, tests transitions and starts fades through the same StartFade. Behaviours
 * are told of enters, updates and exits along the way. ClipOf and StateLength read a cache, so
 * RefreshClips has to run before them.
 */
#include "runtime/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/anim/animation_event_receivers.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace rt {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionDefinition::Mode;

const char* TypeName(Type type) {
  switch (type) {
    case Type::Float:
      return "Float";
    case Type::Int:
      return "Int";
    case Type::Bool:
      return "Bool";
    case Type::Trigger:
      return "Trigger";
  }
  return "Float";
}

// Works one way round only: a Bool call accepts a trigger, so GetBool can read one, but a Trigger
// call on a bool is refused.
bool Fits(Type wanted, Type actual) {
  // Bools and triggers may be tested and reset through each other's calls, as they share
  // their representation; numbers must match exactly.
  const bool wanted_flag = wanted == Type::Bool || wanted == Type::Trigger;
  const bool actual_flag = actual == Type::Bool || actual == Type::Trigger;
  return wanted == actual || (wanted_flag && actual_flag && wanted == Type::Bool);
}

}  // namespace

// Copies the settings and the controller, not the progress: the copy starts in the default states
// with default parameters and layer weights, no event listeners, and visible.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed_(other.speed_),
      culling_mode_(other.culling_mode_),
      apply_root_motion_(other.apply_root_motion_) {
  SetRuntimeAnimatorController(other.controller_);
}

// Animators is handed a raw pointer, so it is taken back here whether or not OnDisable came first.
Animator::~Animator() { Animators::Remove(this); }

void Animator::OnEnable() { Animators::Add(this); }
void Animator::OnDisable() { Animators::Remove(this); }

// Layers point into the definition, which definition_ keeps alive; both are therefore replaced
// together. No behaviour is notified here: entered stays false, and the default state's
// OnStateEnter comes with the first step, Play or fade.
void Animator::SetRuntimeAnimatorController(const Ref<RuntimeAnimatorController>& controller) {
  controller_ = controller;
  definition_ = controller ? controller->definition() : nullptr;
  values_.clear();
  layers_.clear();
  clips_.clear();
  held_clips_.clear();
  if (!definition_) return;
  for (const AnimatorParameterDefinition& parameter : definition_->parameters) {
    // Values stand in the definition's parameter order, since names and conditions are both
    // resolved to an index into this list. Each type takes its default from defaultFloat.
    values_.push_back({parameter.defaultFloat});
  }
  for (const AnimatorLayerDefinition& definition : definition_->layers) {
    Layer layer;
    layer.definition = &definition;
    // Copied, so that SetLayerWeight changes this animator and not the shared definition.
    layer.weight = definition.weight;
    layer.current.state = definition.defaultState;
    layer.behaviours.resize(definition.states.size());
    for (std::size_t s = 0; s < definition.states.size(); ++s) {
      for (const StateBehaviourDefinition& entry : definition.states[s].behaviours) {
        // Each animator creates its own behaviour instances; an entry for which none can be
        // created is left out.
        if (auto behaviour = StateMachineBehaviour::Create(entry)) {
          layer.behaviours[s].push_back(std::move(behaviour));
        }
      }
    }
    layers_.push_back(std::move(layer));
  }
  RefreshClips();
}

// Rebuilds the table of clips per layer and state when the controller's revision has moved. It is
// const because the snapshot getters need current clips too.
void Animator::RefreshClips() const {
  if (!controller_) return;
  const unsigned revision = controller_->revision();
  // The empty test forces a rebuild after a controller change, where the new controller's revision
  // may happen to equal the old one.
  if (!clips_.empty() && revision == clip_revision_) return;
  clip_revision_ = revision;
  clips_.assign(layers_.size(), {});
  held_clips_.clear();
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    for (const AnimatorStateDefinition& state : layers_[l].definition->states) {
      Ref<AnimationClip> clip =
          state.clip.empty() ? Ref<AnimationClip>() : controller_->ClipFor(state.clip);
      // A state without a clip still gets a null entry, so that positions match the state indexes.
      // The table holds raw pointers; held_clips_ keeps the clips alive.
      clips_[l].push_back(clip.get());
      if (clip) held_clips_.push_back(clip);
    }
  }
}

const AnimationClip* Animator::ClipOf(int layer, int state) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= clips_.size()) return nullptr;
  const auto& clips = clips_[layer];
  return state >= 0 && static_cast<std::size_t>(state) < clips.size() ? clips[state] : nullptr;
}

// Seconds one pass of the state takes: a 3 s clip at speed -2 lasts 1.5 s, the sign being left to
// Advance. A speed of 0 would divide by zero, so the clip's own length is returned. Without a clip
// the length is 0. Both indexes must be valid, as the definition is read without a range check.
float Animator::StateLength(int layer, int state) const {
  const AnimationClip* clip = ClipOf(layer, state);
  const float length = clip ? clip->length() : 0.0f;
  const float state_speed = std::fabs(layers_[layer].definition->states[state].speed);
  return state_speed > 0.0f ? length / state_speed : length;
}

// An empty slot (state -1) gives an empty snapshot. The state pointer leads into the definition,
// and length already has the speed worked in, while speed keeps its sign.
AnimatorStateInfo Animator::Info(int layer, const Playing& playing) const {
  AnimatorStateInfo info;
  if (playing.state < 0) return info;
  const AnimatorStateDefinition& state = layers_[layer].definition->states[playing.state];
  const AnimationClip* clip = ClipOf(layer, playing.state);
  info.state = &state;
  info.normalizedTime = playing.normalizedTime;
  info.length = StateLength(layer, playing.state);
  info.speed = state.speed;
  info.loop = clip && clip->isLooping();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  // The controller's clips may have changed since the last step, and the length is taken from
  // them.
  RefreshClips();
  return Info(layerIndex, layers_[layerIndex].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  RefreshClips();
  return Info(layerIndex, layers_[layerIndex].next);
}

bool Animator::IsInTransition(int layerIndex) const {
  return layerIndex >= 0 && layerIndex < layerCount() && layers_[layerIndex].next.state >= 0;
}

bool Animator::HasState(int layerIndex, std::string_view stateName) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return false;
  for (const AnimatorStateDefinition& state : layers_[layerIndex].definition->states) {
    if (state.name == stateName) return true;
  }
  return false;
}

std::string Animator::GetLayerName(int layerIndex) const {
  return layerIndex >= 0 && layerIndex < layerCount() ? layers_[layerIndex].definition->name
                                                      : std::string();
}

float Animator::GetLayerWeight(int layerIndex) const {
  return layerIndex >= 0 && layerIndex < layerCount() ? layers_[layerIndex].weight : 0.0f;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
  if (layerIndex >= 0 && layerIndex < layerCount()) layers_[layerIndex].weight = weight;
}

// Parameters.

int Animator::ParameterIndex(std::string_view name, Type type, const char* operation) const {
  if (definition_) {
    const auto& parameters = definition_->parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (parameters[i].name != name) continue;
      if (Fits(type, parameters[i].type)) return static_cast<int>(i);
      Debug::LogWarning(std::string("Animator.") + operation + ": the parameter '" +
                        std::string(name) + "' of '" + this->name() + "' is a " +
                        TypeName(parameters[i].type) + ", not a " + TypeName(type) + ".");
      return -1;
    }
  }
  Debug::LogWarning(std::string("Animator.") + operation + ": the parameter '" + std::string(name) +
                    "' does not exist on '" + this->name() + "'.");
  return -1;
}

int Animator::parameterCount() const {
  return definition_ ? static_cast<int>(definition_->parameters.size()) : 0;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
  std::vector<AnimatorControllerParameter> list;
  for (int i = 0; i < parameterCount(); ++i) list.push_back(GetParameter(i));
  return list;
}

AnimatorControllerParameter Animator::GetParameter(int index) const {
  if (index < 0 || index >= parameterCount()) return {};
  const AnimatorParameterDefinition& parameter = definition_->parameters[index];
  return {parameter.name, parameter.type};
}

// Unlike the getters, this wants the exact type and logs nothing: a trigger is not reported as a
// Bool, although GetBool would read it.
bool Animator::HasParameter(std::string_view name, Type type) const {
  if (!definition_) return false;
  for (const AnimatorParameterDefinition& parameter : definition_->parameters) {
    if (parameter.name == name && parameter.type == type) return true;
  }
  return false;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = ParameterIndex(name, Type::Float, "SetFloat"); i >= 0) values_[i].number = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int i = ParameterIndex(name, Type::Int, "SetInteger"); i >= 0) {
    // Stored as a float, which holds whole numbers exactly up to 16,777,216 either way from zero.
    values_[i].number = static_cast<float>(value);
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = ParameterIndex(name, Type::Bool, "SetBool"); i >= 0) {
    values_[i].number = value ? 1.0f : 0.0f;
  }
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, Type::Trigger, "SetTrigger"); i >= 0) values_[i].number = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, Type::Trigger, "ResetTrigger"); i >= 0) {
    values_[i].number = 0.0f;
  }
}

float Animator::GetFloat(std::string_view name) const {
  int i = ParameterIndex(name, Type::Float, "GetFloat");
  return i >= 0 ? values_[i].number : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  int i = ParameterIndex(name, Type::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(values_[i].number) : 0;
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, Type::Bool, "GetBool");
  return i >= 0 && values_[i].number != 0.0f;
}

// Playing states.

bool Animator::FindState(std::string_view stateName, int& layer, int& state) const {
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? layerCount() - 1 : std::min(layer, layerCount() - 1);
  for (int l = first; l <= last; ++l) {
    const auto& states = layers_[l].definition->states;
    for (std::size_t s = 0; s < states.size(); ++s) {
      if (states[s].name == stateName) {
        layer = l;
        state = static_cast<int>(s);
        return true;
      }
    }
  }
  Debug::LogWarning("Animator '" + name() + "': the state '" + std::string(stateName) +
                    "' could not be found.");
  return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int state = -1;
  if (!FindState(stateName, layer, state)) return;
  RefreshClips();
  Layer& target = layers_[layer];
  if (target.next.state >= 0) {
    // During a fade both states have been entered, so both are owed an exit. The slot is copied
    // and cleared first, so a behaviour that asks during OnStateExit no longer sees a transition.
    const Playing leaving = target.next;
    target.next = {};
    Exit(layer, leaving);
  }
  const Playing leaving = target.current;
  target.current = {state, normalizedTime};
  // A default state that was never announced gets no exit either, which keeps enters and exits
  // paired.
  if (target.entered) Exit(layer, leaving);
  target.entered = true;
  NotifyEnter(layer, state);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  int state = -1;
  if (!FindState(stateName, layer, state)) return;
  RefreshClips();
  // Completing the running fade first makes its target the current state, and the fraction below
  // is taken of that state's length: 0.25 of a 2 s state fades for 0.5 s. A current state without
  // a clip has length 0, so the change is immediate.
  FinishFade(layer);
  const float seconds =
      normalizedTransitionDuration * StateLength(layer, layers_[layer].current.state);
  StartFade(layer, state, seconds, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                                    int layer, float fixedTimeOffset) {
  int state = -1;
  if (!FindState(stateName, layer, state)) return;
  RefreshClips();
  FinishFade(layer);
  const float length = StateLength(layer, state);
  // StartFade wants a normalized offset, so the seconds are divided by the new state's length: 0.5
  // s into a 2 s state is 0.25. A state of length 0 starts at 0.
  StartFade(layer, state, fixedTransitionDuration, length > 0.0f ? fixedTimeOffset / length : 0.0f);
}

// Expects no fade under way, since next is overwritten without an exit; CrossFade calls FinishFade
// beforehand for that reason. The new state is entered when the fade starts, and the old one is
// left only when it ends.
void Animator::StartFade(int layer, int state, float durationSeconds, float offsetNormalized) {
  Layer& target = layers_[layer];
  // The default state may not have been stepped yet; entering it now gives its later exit a
  // matching enter.
  if (!target.entered) {
    target.entered = true;
    NotifyEnter(layer, target.current.state);
  }
  // Without a duration there is nothing to blend: the state is switched at once, exit before
  // enter, and next stays empty.
  if (durationSeconds <= 0.0f) {
    const Playing leaving = target.current;
    target.current = {state, offsetNormalized};
    Exit(layer, leaving);
    NotifyEnter(layer, state);
    return;
  }
  target.next = {state, offsetNormalized};
  target.fadeElapsed = 0.0f;
  target.fadeDuration = durationSeconds;
  NotifyEnter(layer, state);
}

// Makes the fade's target current with the time it has already played. No enter is sent, as
// StartFade did that. Does nothing outside a fade.
void Animator::FinishFade(int layer) {
  Layer& target = layers_[layer];
  if (target.next.state < 0) return;
  const Playing leaving = target.current;
  target.current = target.next;
  target.next = {};
  Exit(layer, leaving);
}

void Animator::NotifyEnter(int layer, int state) {
  auto& behaviours = layers_[layer].behaviours[state];
  if (behaviours.empty()) return;
  const AnimatorStateInfo info = Info(layer, {state, 0.0f});
  for (const auto& behaviour : behaviours) behaviour->OnStateEnter(*this, info, layer);
}

// Takes the playing state as an argument because callers have already overwritten the layer's
// slot; they pass a copy made beforehand, so the snapshot shows the time at which the state was
// left.
void Animator::Exit(int layer, const Playing& playing) {
  auto& behaviours = layers_[layer].behaviours[playing.state];
  if (behaviours.empty()) return;
  const AnimatorStateInfo info = Info(layer, playing);
  for (const auto& behaviour : behaviours) behaviour->OnStateExit(*this, info, layer);
}

// Stepping.

void Animator::Step(float deltaTime) {
  if (layers_.empty()) return;
  RefreshClips();
  const float scaled = deltaTime * speed_;
  for (int l = 0; l < layerCount(); ++l) StepLayer(l, scaled);
}

// Moves the normalized time and raises the clip events passed. The time is not wrapped: 2.25 means
// a quarter into the third pass, which the loop counts below and in ExitTimeReached depend on.
void Animator::Advance(int layer, Playing& playing, float deltaTime) {
  const float length = StateLength(layer, playing.state);
  const float state_speed = layers_[layer].definition->states[playing.state].speed;
  const float before = playing.normalizedTime;
  if (length > 0.0f) {
    const float direction = state_speed < 0.0f ? -1.0f : 1.0f;
    playing.normalizedTime += direction * deltaTime / length;
  } else if (deltaTime > 0.0f && state_speed != 0.0f) {
    // A state of no length counts as played through after one forward step, so exit times up to 1
    // are reached at once.
    playing.normalizedTime = std::max(playing.normalizedTime, 1.0f);
  }
  const AnimationClip* clip = ClipOf(layer, playing.state);
  if (!clip || clip->events().empty() || clip->length() <= 0.0f) return;
  const float after = playing.normalizedTime;
  // Events are raised only when time moves forward; a paused or backward step stops here.
  if (!(after > before)) return;
  // Every event whose time falls in (before, after] of the clip's passes, loops counted.
  const float passes_before = std::floor(before);
  // A clip that does not loop has only pass 0. For a looping 2 s clip with an event at 0.5 s, a
  // step from 0.9 to 1.3 tries pass 0 (0.25, already behind) and pass 1 (1.25, raised).
  const float last_pass = clip->isLooping() ? std::floor(after) : 0.0f;
  for (float pass = std::max(passes_before, 0.0f); pass <= last_pass; pass += 1.0f) {
    for (const AnimationEvent& event : clip->events()) {
      const float at = pass + event.time / clip->length();
      if (!(at > before && at <= after)) continue;
      animation_events_.Invoke(event);
      if (Ref<SceneObject> object = gameObject()) AnimationEventReceivers::Deliver(*object, event);
    }
  }
}

// All conditions must hold, so an empty list is true. Bools and triggers are tested as 0 or not 0,
// and ints are compared as floats.
bool Animator::Conditions(const AnimatorTransitionDefinition& transition) const {
  for (const AnimatorConditionDefinition& condition : transition.conditions) {
    const float value = values_[condition.parameter].number;
    bool holds = false;
    switch (condition.mode) {
      case Mode::If:
        holds = value != 0.0f;
        break;
      case Mode::IfNot:
        holds = value == 0.0f;
        break;
      case Mode::Greater:
        holds = value > condition.threshold;
        break;
      case Mode::Less:
        holds = value < condition.threshold;
        break;
      case Mode::Equals:
        holds = value == condition.threshold;
        break;
      case Mode::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Whether this step reached the exit time; a transition without one is not held back.
bool Animator::ExitTimeReached(const AnimatorTransitionDefinition& transition, float before,
                               float after, bool loop) const {
  if (!transition.hasExitTime) return true;
  const float exit = transition.exitTime;
  if (loop && exit < 1.0f) {
    // Once per loop, when the loop's fraction passes the exit time.
    return std::floor(after - exit) > std::floor(before - exit) || after == exit;
  }
  // Without a loop, or with an exit time of 1 or more, the test stays true once reached: 2.5 on a
  // looping clip waits for two and a half passes.
  return after >= exit;
}

// Clears the triggers the taken transition tested; bools keep their value. As the values are
// shared, a trigger used by one layer is already 0 for the layers stepped after it.
void Animator::ConsumeTriggers(const AnimatorTransitionDefinition& transition) {
  for (const AnimatorConditionDefinition& condition : transition.conditions) {
    if (definition_->parameters[condition.parameter].type == Type::Trigger) {
      values_[condition.parameter].number = 0.0f;
    }
  }
}

void Animator::StepLayer(int index, float deltaTime) {
  Layer& layer = layers_[index];
  if (!layer.entered) {
    layer.entered = true;
    NotifyEnter(index, layer.current.state);
  }
  // Transitions are not tested during a fade, so a trigger set meanwhile stays set until the fade
  // is over.
  if (layer.next.state >= 0) {
    Advance(index, layer.current, deltaTime);
    Advance(index, layer.next, deltaTime);
    // The absolute value lets a fade progress while the animator runs backwards. With a duration
    // of 0.25 s and steps of 0.1 s it ends on the third step.
    layer.fadeElapsed += std::fabs(deltaTime);
    if (layer.fadeElapsed >= layer.fadeDuration) FinishFade(index);
  } else {
    // Both times are kept because an exit time on a looping clip is recognised by being crossed,
    // not by the position alone.
    const float before = layer.current.normalizedTime;
    Advance(index, layer.current, deltaTime);
    const float after = layer.current.normalizedTime;
    const AnimationClip* clip = ClipOf(index, layer.current.state);
    const bool loop = clip && clip->isLooping();
    const AnimatorLayerDefinition& definition = *layer.definition;
    const AnimatorTransitionDefinition* chosen = nullptr;
    // Transitions from any state go before the state's own, and within each list the first match
    // wins, so the authored order is the priority.
    for (const AnimatorTransitionDefinition& transition : definition.anyStateTransitions) {
      // With neither a condition nor an exit time it would match on every step outside a fade and
      // keep restarting its destination.
      if (transition.conditions.empty() && !transition.hasExitTime) continue;
      if (Conditions(transition) && ExitTimeReached(transition, before, after, loop)) {
        chosen = &transition;
        break;
      }
    }
    if (!chosen) {
      for (const AnimatorTransitionDefinition& transition :
           definition.states[layer.current.state].transitions) {
        if (Conditions(transition) && ExitTimeReached(transition, before, after, loop)) {
          chosen = &transition;
          break;
        }
      }
    }
    if (chosen) {
      // Cleared before the fade starts, so behaviours notified by StartFade already read the
      // trigger as 0.
      ConsumeTriggers(*chosen);
      // A duration that is not fixed is a fraction of the state being left: 0.25 of a 2 s state
      // gives 0.5 s.
      const float seconds = chosen->fixedDuration
                                ? chosen->duration
                                : chosen->duration * StateLength(index, layer.current.state);
      StartFade(index, chosen->destination, seconds, chosen->offset);
    }
  }
  // Runs after the changes above, through pointers to the live slots: a state entered in this step
  // is also updated in it, while one that was just left gets no further update.
  for (const Playing* playing : {&layer.current, &layer.next}) {
    if (playing->state < 0) continue;
    auto& behaviours = layer.behaviours[playing->state];
    if (behaviours.empty()) continue;
    const AnimatorStateInfo info = Info(index, *playing);
    for (const auto& behaviour : behaviours) behaviour->OnStateUpdate(*this, info, index);
  }
}

}  // namespace rt
