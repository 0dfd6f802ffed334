/*
 * Holds the one list of active tweens and steps it each frame. Callbacks may add or kill tweens
 * during a walk, so walks go by index and removal waits for Sweep. Tweens that joined a sequence
 * are skipped here and dropped from the list.
 */
#include "runtime/tween/tweens.h"

#include <algorithm>
#include <cstdint>

#include "runtime/core/time.h"

namespace rt {
namespace {

// After the behaviours' Update and the routine scheduler's hook.
constexpr int kTweenHookOrder = 100;

struct Registry {
  std::vector<std::shared_ptr<Tween>> active;
  // Depth of walks under way, not a flag: a callback in Update may call Kill, and only the
  // outermost walk may sweep.
  int updating = 0;
  // Tween::LeftCount() at the last sweep.
  std::uint64_t swept_at = 0;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

void Sweep(Registry& reg) {
  // An unchanged left count means no tween was killed or moved into a sequence, so the scan is
  // spared.
  if (reg.updating > 0 || Tween::LeftCount() == reg.swept_at) return;
  reg.swept_at = Tween::LeftCount();
  std::erase_if(reg.active, [](const std::shared_ptr<Tween>& tween) {
    return !tween->IsActive() || tween->InSequence();
  });
}

}  // namespace

void Tweens::Attach(Player& player) {
  Registry& reg = registry();
  reg.active.clear();
  player.AddFrameHook(
      FramePhase::Update, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); },
      kTweenHookOrder);
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  Registry& reg = registry();
  ++reg.updating;
  // Fixed before the loop, so tweens appended by callbacks wait for the next update.
  const std::size_t count = reg.active.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The list keeps the tween alive: nothing leaves it until the sweep after the update.
    Tween* tween = reg.active[i].get();
    if (tween->InSequence()) continue;
    tween->Step(deltaTime, unscaledDeltaTime);
  }
  --reg.updating;
  Sweep(reg);
}

std::shared_ptr<Sequence> Tweens::MakeSequence() {
  auto sequence = std::make_shared<Sequence>();
  Add(sequence);
  return sequence;
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  Registry& reg = registry();
  ++reg.updating;
  int killed = 0;
  // The size is read anew each turn, so matching tweens added by kill or completion callbacks are
  // killed and counted too.
  for (std::size_t i = 0; i < reg.active.size(); ++i) {
    // Holds its own reference, as a callback may grow the list and move its elements.
    std::shared_ptr<Tween> tween = reg.active[i];
    if (!tween->IsActive() || tween->InSequence() || !tween->IsTargeting(target)) continue;
    tween->Kill(complete);
    ++killed;
  }
  --reg.updating;
  Sweep(reg);
  return killed;
}

void Tweens::KillAll(bool complete) {
  Registry& reg = registry();
  ++reg.updating;
  for (std::size_t i = 0; i < reg.active.size(); ++i) {
    std::shared_ptr<Tween> tween = reg.active[i];
    if (!tween->InSequence()) tween->Kill(complete);
  }
  --reg.updating;
  Sweep(reg);
}

bool Tweens::IsTweening(const Object* target) {
  return std::any_of(registry().active.begin(), registry().active.end(), [target](const auto& t) {
    return t->IsActive() && !t->InSequence() && t->IsTargeting(target);
  });
}

int Tweens::ActiveCount() {
  return static_cast<int>(std::count_if(
      registry().active.begin(), registry().active.end(),
      [](const auto& t) { return t->IsActive() && !t->InSequence(); }));
}

void Tweens::Add(std::shared_ptr<Tween> tween) { registry().active.push_back(std::move(tween)); }

}  // namespace rt
