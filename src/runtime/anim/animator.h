#pragma once

#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/behaviour.h"

namespace rt {

// Plays the state machine of its controller on its object.
class Animator : public Behaviour {
 public:
  const Ref<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(const Ref<RuntimeAnimatorController>& controller) {
    controller_ = controller;
  }

 private:
  Ref<RuntimeAnimatorController> controller_;
};

// Registers the animator with the type registry and makes it addable ("rt.Animator"). Safe to
// call more than once.
void RegisterAnimTypes();

}  // namespace rt
