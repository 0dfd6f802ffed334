#pragma once

#include <functional>

#include "engine/scheduler.h"
#include "runtime/anim/state_machine_behaviour.h"

// Holds the animation of a state for a random time when the state is entered: the animator's
// speed drops to 0 and comes back to 1 after a delay drawn from [minDelay, maxDelay] seconds
// of the scheduler's time.
class PuppetBrain : public rt::StateMachineBehaviour {
 public:
  PuppetBrain() = default;
  PuppetBrain(float minDelay, float maxDelay) : minDelay(minDelay), maxDelay(maxDelay) {}

  void OnStateEnter(rt::Animator& animator, const rt::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;

  // Where the brains find the scheduler; the composition root installs it.
  using SchedulerSource = std::function<rt::Ref<Quillory::Scheduler>()>;
  static void SetSchedulerSource(SchedulerSource source);

  // Makes the brains known to the controllers under "PuppetBrain", "RabitBrain" and
  // "ButterflyBrain", with "minDelay" and "maxDelay" read from their entries.
  static void RegisterBrains();

  float minDelay = 8.0f;
  float maxDelay = 10.0f;
};

class RabitBrain : public PuppetBrain {
 public:
  RabitBrain() : PuppetBrain(10.0f, 20.0f) {}
};

class ButterflyBrain : public PuppetBrain {
 public:
  ButterflyBrain() : PuppetBrain(1.0f, 4.0f) {}
};
