#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/anim/animator_state_info.h"
#include "runtime/assets/animator_definition.h"

namespace rt {

class Animator;

// Code attached to a state of a controller: told when a layer enters the state, after each
// step it spends in it, and when it leaves it. Each animator gets instances of its own, made
// from the controller's behaviour entries through the factory registered under their type.
class StateMachineBehaviour {
 public:
  using Factory =
      std::function<std::unique_ptr<StateMachineBehaviour>(const StateBehaviourDefinition&)>;

  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                            int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                           int /*layerIndex*/) {}

  // Makes entries of this type; a later registration under the same name replaces it. Any
  // thread.
  static void Register(std::string type, Factory factory);
  // A new behaviour for the entry; null (with a warning) for a type nobody registered.
  static std::unique_ptr<StateMachineBehaviour> Create(const StateBehaviourDefinition& entry);
};

}  // namespace rt
