// One frame of 1,000 animators running two layers each (a looping base layer with a
// parameter-tested transition and a looping second layer), and one frame of 200 walkers moving
// along their splines. Reported per animator and per walker. No other animator or walker
// implementation is available on this machine to run beside them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "checked_main.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "scene/npc_path_move.h"

namespace {

constexpr int kAnimators = 1000;
constexpr int kWalkers = 200;
constexpr float kFrameSeconds = 0.016f;

// Nothing in this benchmark sets speed or hop, so the transition conditions are tested frame after
// frame while the base layer is expected to stay in walk; the check after the loop relies on that.
constexpr const char* kController = R"({
  "parameters": [{"name": "speed", "type": "Float"}, {"name": "hop", "type": "Trigger"}],
  "clips": [{"name": "walk", "length": 1.2, "loop": true,
             "events": [{"time": 0.3, "functionName": "Step"}]},
            {"name": "run", "length": 0.8, "loop": true}, {"name": "blink", "length": 3, "loop": true}],
  "layers": [
    {"name": "Base Layer", "states": [
      {"name": "walk", "clip": "walk",
       "transitions": [{"to": "run", "duration": 0.2, "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 1}]}]},
      {"name": "run", "clip": "run",
       "transitions": [{"to": "walk", "duration": 0.2, "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 1}]}]}],
     "anyStateTransitions": [{"to": "walk", "conditions": [{"parameter": "hop"}]}]},
    {"name": "Face", "states": [{"name": "blink", "clip": "blink"}]}]
})";

void BM_AnimatorsTwoLayersPerFrame(benchmark::State& state) {
  // Declared before the animators, so it is destroyed after the references to them.
  rt::Player player;
  auto controller = std::make_shared<rt::RuntimeAnimatorController>("bench", kController);
  std::vector<rt::Ref<rt::Animator>> animators;
  for (int i = 0; i < kAnimators; ++i) {
    auto animator = rt::SceneObject::Create("a")->AddComponent<rt::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // The start offsets run from 0 to 0.999 in steps of 0.001, so the animators are not all at the
    // same point of the clip in a frame. Without the cast, the integer division would give 0 for
    // each of them.
    animator->Play("walk", 0, static_cast<float>(i) / kAnimators);
    animators.push_back(animator);
  }
  // The count is not tied to this vector, so it must match exactly. A failure here makes the timed
  // loop run no iterations.
  if (rt::Animators::count() != kAnimators) bench::Fail(state, "animators not all enabled");
  for (auto _ : state) rt::Animators::Update(kFrameSeconds);
  if (!animators[0]->GetCurrentAnimatorStateInfo(0).IsName("walk")) {
    bench::Fail(state, "the base layer left its state");
  }
  // The two flags turn the count into seconds per animator: a frame that takes 1 ms reports 1
  // microsecond.
  state.counters["per_animator"] = benchmark::Counter(
      kAnimators, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorsTwoLayersPerFrame);

void BM_WalkersPerFrame(benchmark::State& state) {
  rt::Player player;
  std::vector<rt::Ref<Quillory::NpcPathMove>> walkers;
  for (int i = 0; i < kWalkers; ++i) {
    auto config = std::make_shared<Quillory::BasicPathConfig>();
    // Only the z of the second point differs between walkers, which gives each its own curve. The
    // progress list below has one entry per way point.
    config->WayPoints = {{0, 0, 0}, {10, 0, static_cast<float>(i)}, {20, 1, 0}, {30, 0, 5}};
    config->WayPointProgress = {0.0f, 0.33f, 0.66f, 1.0f};
    config->TotalDistance = 1.0e6f;  // no walker finishes while measured
    config->Speed = 1.0f;
    // Half the walkers run with the lock and half without, so the mean covers both settings.
    config->LockX = (i % 2) == 0;
    auto walker = rt::SceneObject::Create("w")->AddComponent<Quillory::NpcPathMove>();
    walker->StartWithPath(config, nullptr, nullptr);
    walkers.push_back(walker);
  }
  // The timed loop calls Update directly and never steps the player, so this is the only step that
  // passes in the frame time, and the player's own frame work stays out of the measurement.
  player.Step(kFrameSeconds);
  for (auto _ : state) {
    for (const auto& walker : walkers) walker->Update();
  }
  if (!walkers[0]->isStarted()) bench::Fail(state, "a walker stopped");
  state.counters["per_walker"] = benchmark::Counter(
      kWalkers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkersPerFrame);

}  // namespace

CHECKED_BENCHMARK_MAIN();
