#pragma once

#include <string>
#include <string_view>

#include "runtime/assets/animator_definition.h"

namespace rt {

// Whether an animator runs while nothing of its object is on screen: always, with the
// transforms left alone (the state machine still runs), or not at all.
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

// A snapshot of the state one layer plays (or moves to): empty when there is none.
struct AnimatorStateInfo {
  const AnimatorStateDefinition* state = nullptr;
  // Played loops plus the fraction of the current one; for a clip that does not loop it keeps
  // growing past 1 while the state lasts.
  float normalizedTime = 0.0f;
  // Seconds one pass of the state lasts: its clip's length over the state's speed.
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  bool IsName(std::string_view name) const { return state && state->name == name; }
  bool IsTag(std::string_view tag) const { return state && state->tag == tag; }
  const std::string& name() const;
  const std::string& tag() const;
};

// One parameter of the controller an animator runs.
struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
};

}  // namespace rt
