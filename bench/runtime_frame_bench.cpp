/*
 * Measures what one player frame costs under two loads: many behaviours with frame callbacks, and
 * many coroutines that resume on every frame. Each benchmark creates its own player before any
 * scene object, fills the scene, and takes one untimed step so that first-frame work stays out of
 * the figures. The timed loop then only calls Step with a fixed 1/60 s. A counter divides the
 * frame time by 10,000, so a 1 ms frame reads as 100 ns per item.
 */
#include <benchmark/benchmark.h>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"

namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public rt::Behaviour {
 public:
  long updates = 0;

 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { benchmark::DoNotOptimize(updates); }
};

class Idle : public rt::Behaviour {};

// Never finishes by itself. It writes through the pointer on every resume, so the counter must
// stay alive as long as frames are stepped.
rt::Routine EveryFrame(long* steps) {
  for (;;) {
    ++*steps;
    co_yield nullptr;
  }
}

// One frame over 10,000 active behaviours on 10,000 objects, each with Update and LateUpdate.
void BM_FrameStepActiveBehaviours(benchmark::State& state) {
  rt::Debug::SetConsoleEnabled(false);
  rt::Player player;
  for (int i = 0; i < kCount; ++i) {
    rt::SceneObject::Create("spinner")->AddComponent<Spinner>();
  }
  player.Step(kFrame);  // Start for all
  for (auto _ : state) {
    player.Step(kFrame);
  }
  state.counters["per_behaviour"] = benchmark::Counter(
      kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStepActiveBehaviours)->Unit(benchmark::kMicrosecond);

// One frame resuming 10,000 routines that each wait for the next frame, spread over 100
// behaviours without frame callbacks of their own.
void BM_FrameStepWaitingRoutines(benchmark::State& state) {
  rt::Debug::SetConsoleEnabled(false);
  rt::Player player;
  long steps = 0;
  for (int i = 0; i < 100; ++i) {
    auto idle = rt::SceneObject::Create("idle")->AddComponent<Idle>();
    // 10,000 / 100 starts 100 routines on each behaviour.
    for (int j = 0; j < kCount / 100; ++j) {
      idle->StartCoroutine(EveryFrame(&steps));
    }
  }
  player.Step(kFrame);
  for (auto _ : state) {
    player.Step(kFrame);
  }
  benchmark::DoNotOptimize(steps);
  state.counters["per_routine"] = benchmark::Counter(
      kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStepWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
