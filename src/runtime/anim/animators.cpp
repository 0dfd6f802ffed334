/*
 * Steps the enabled animators once per Animation phase of the player's frame. Add and Remove keep
 * one process-wide list without duplicates, and Update walks a copy of it, which Remove also
 * patches. An animator added during a step therefore first runs in the next Update.
 */
#include <algorithm>
#include <vector>

#include "runtime/anim/animator.h"
#include "runtime/core/player.h"
#include "runtime/core/time.h"

namespace rt {
namespace {

struct Registry {
  std::vector<Animator*> enabled;
  // A step in progress walks a copy, so animators enabled or destroyed by what the step calls
  // are handled safely.
  std::vector<Animator*> stepping;
  int depth = 0;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

void Animators::Attach(Player& player) {
  player.AddFrameHook(FramePhase::Animation, [] { Update(Time::deltaTime()); });
}

void Animators::Add(Animator* animator) {
  Registry& reg = registry();
  if (std::find(reg.enabled.begin(), reg.enabled.end(), animator) == reg.enabled.end()) {
    reg.enabled.push_back(animator);
  }
}

void Animators::Remove(Animator* animator) {
  Registry& reg = registry();
  std::erase(reg.enabled, animator);
  // Nulls the slot instead of erasing it, so the index in Update stays right and an animator whose
  // turn has not come is skipped.
  std::replace(reg.stepping.begin(), reg.stepping.end(), animator, static_cast<Animator*>(nullptr));
}

std::size_t Animators::count() { return registry().enabled.size(); }

void Animators::Update(float deltaTime) {
  Registry& reg = registry();
  // A step that calls Update again returns here; a nested pass would overwrite the copy being
  // walked.
  if (reg.depth > 0) return;
  ++reg.depth;
  reg.stepping = reg.enabled;
  for (std::size_t i = 0; i < reg.stepping.size(); ++i) {
    Animator* animator = reg.stepping[i];
    if (!animator) continue;
    if (animator->cullingMode() == AnimatorCullingMode::CullCompletely && !animator->isVisible()) {
      continue;
    }
    animator->Step(deltaTime);
  }
  --reg.depth;
}

}  // namespace rt
