// One scheduler pass (one frame step) over 10,000 live timers: timers that are still waiting,
// and repeats that fire on every pass. Reported per timer.
#include <benchmark/benchmark.h>

#include "engine/scheduler.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"

namespace {

constexpr int kTimers = 10000;

// Google Benchmark multiplies the value by the iteration count, divides by elapsed time and then
// inverts it, which leaves seconds per timer: a pass of 100 us over 10,000 timers reports 10 ns.
void ReportPerTimer(benchmark::State& state) {
  state.counters["per_timer"] = benchmark::Counter(
      kTimers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SchedulerPassWaitingTimers(benchmark::State& state) {
  rt::Player player;
  auto scheduler = rt::SceneObject::Create("__EngineRoot__")->AddComponent<Quillory::Scheduler>();
  for (int i = 0; i < kTimers; ++i) {
    // Odd indices become timeouts and even ones repeats, 5,000 of each, so one pass walks both
    // kinds. Against steps of 0.016 the value 1.0e9 stays out of reach.
    if (i % 2) {
      scheduler->AddTimeout([](float) {}, 1.0e9f, "");
    } else {
      scheduler->AddRepeat([](float) {}, 0.0f, 1.0e9f, "");
    }
  }
  for (auto _ : state) player.Step(0.016f);
  ReportPerTimer(state);
}
BENCHMARK(BM_SchedulerPassWaitingTimers);

void BM_SchedulerPassFiringRepeats(benchmark::State& state) {
  rt::Player player;
  auto scheduler = rt::SceneObject::Create("__EngineRoot__")->AddComponent<Quillory::Scheduler>();
  long calls = 0;
  for (int i = 0; i < kTimers; ++i) {
    // The callback holds calls by reference, so the counter has to stay alive for as long as the
    // player is stepped.
    scheduler->AddRepeat([&calls](float) { ++calls; }, 0.0f, 0.0f, "");
  }
  for (auto _ : state) player.Step(0.016f);
  benchmark::DoNotOptimize(calls);
  ReportPerTimer(state);
}
BENCHMARK(BM_SchedulerPassFiringRepeats);

}  // namespace

BENCHMARK_MAIN();
