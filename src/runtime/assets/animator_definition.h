#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/animation_clip.h"
#include "runtime/core/status.h"

namespace rt {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameterDefinition {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;  // the default of a Float, Int or Bool (non-zero is true)
};

// A test of one parameter: If and IfNot read a Bool or Trigger, Greater and Less a Float or Int,
// Equals and NotEqual an Int.
struct AnimatorConditionDefinition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  int parameter = 0;  // index into the controller's parameters
  float threshold = 0.0f;
};

struct AnimatorTransitionDefinition {
  int destination = 0;  // state index on the same layer
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
  float duration = 0.0f;  // seconds when fixedDuration, else a fraction of the source's length
  bool fixedDuration = true;
  float offset = 0.0f;  // normalized time the destination starts at
  std::vector<AnimatorConditionDefinition> conditions;
};

// A state machine behaviour attached to a state: its registered type name and its fields.
struct StateBehaviourDefinition {
  std::string type;
  std::map<std::string, double, std::less<>> numbers;
  std::map<std::string, std::string, std::less<>> strings;
};

struct AnimatorStateDefinition {
  std::string name;
  std::string tag;
  std::string clip;  // name of one of the controller's clips; empty for a state without motion
  float speed = 1.0f;
  std::vector<AnimatorTransitionDefinition> transitions;
  std::vector<StateBehaviourDefinition> behaviours;
};

struct AnimatorLayerDefinition {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorStateDefinition> states;
  std::vector<AnimatorTransitionDefinition> anyStateTransitions;
};

// An animator controller's state machines, as the application ships them. JSON (a package
// member of type "animator", extension ".controller"; also a built-in resource):
//   {"parameters": [{"name": "open", "type": "Trigger"}, {"name": "speed", "type": "Float",
//                    "default": 1}],
//    "clips": [{"name": "idle", "length": 1, "loop": true, "events": [...]}, ...],
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "idle",
//                "states": [{"name": "idle", "tag": "", "clip": "idle", "speed": 1,
//                            "behaviours": [{"type": "PuppetBrain", "minDelay": 2}],
//                            "transitions": [{"to": "open", "hasExitTime": false,
//                                             "exitTime": 1, "duration": 0.25,
//                                             "fixedDuration": true, "offset": 0,
//                                             "conditions": [{"parameter": "open",
//                                                             "mode": "If"}]}]}],
//                "anyStateTransitions": [...]}]}
// Parameter types are "Float", "Int", "Bool" and "Trigger"; condition modes "If", "IfNot",
// "Greater", "Less", "Equals", "NotEqual" (with "threshold"). Clips take the AnimationClip
// form plus their "name". Every name a state, transition or condition uses must exist; a
// controller needs at least one layer, each with at least one state; names are unique in their
// list. Behaviour entries carry any number and string fields beside "type".
struct AnimatorDefinition {
  std::vector<AnimatorParameterDefinition> parameters;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::vector<AnimatorLayerDefinition> layers;

  // The definition in the JSON text, or what is wrong with it.
  static Result<std::shared_ptr<const AnimatorDefinition>> Parse(std::string_view json);
};

}  // namespace rt
