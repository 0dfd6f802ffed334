/*
 * Freezes an animator when a state is entered and lets a scheduler timeout set it going again. The
 * scheduler comes from a source function shared by all brains, which must be installed before a
 * state is entered; without it the animation simply plays on and an error is logged.
 */
#include "scene/puppet_brain.h"

#include <memory>
#include <utility>

#include "engine/log.h"
#include "runtime/anim/animator.h"
#include "runtime/math/random.h"

namespace {

// A local static is built on first use, so it does not depend on the initialization order of other
// globals.
PuppetBrain::SchedulerSource& Source() {
  static PuppetBrain::SchedulerSource source;
  return source;
}

template <class T>
void RegisterBrain(const char* type) {
  rt::StateMachineBehaviour::Register(type, [](const rt::StateBehaviourDefinition& entry) {
    auto brain = std::make_unique<T>();
    // An entry without the number keeps the type's own default, such as 10 for RabitBrain.
    if (auto found = entry.numbers.find("minDelay"); found != entry.numbers.end()) {
      brain->minDelay = static_cast<float>(found->second);
    }
    if (auto found = entry.numbers.find("maxDelay"); found != entry.numbers.end()) {
      brain->maxDelay = static_cast<float>(found->second);
    }
    return std::unique_ptr<rt::StateMachineBehaviour>(std::move(brain));
  });
}

}  // namespace

void PuppetBrain::SetSchedulerSource(SchedulerSource source) { Source() = std::move(source); }

void PuppetBrain::RegisterBrains() {
  RegisterBrain<PuppetBrain>("PuppetBrain");
  RegisterBrain<RabitBrain>("RabitBrain");
  RegisterBrain<ButterflyBrain>("ButterflyBrain");
}

void PuppetBrain::OnStateEnter(rt::Animator& animator, const rt::AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {
  const float delay = rt::Random::Range(minDelay, maxDelay);
  rt::Ref<Quillory::Scheduler> scheduler = Source() ? Source()() : rt::Ref<Quillory::Scheduler>();
  if (!scheduler) {
    Log::LogError("PuppetBrain: no scheduler to hold the animation with");
    return;
  }
  // Lowered only once a scheduler is at hand, since the timeout below is what restores the speed.
  animator.SetSpeed(0.0f);
  // Weak, because the animator may be destroyed before the delay has passed.
  rt::Ref<rt::Animator> held = rt::Ref<rt::Animator>(&animator).Weak();
  scheduler->AddTimeout(
      [held](float) {
        if (held) held->SetSpeed(1.0f);
      },
      delay, "PuppetBrain");
}
