// One frame update of 10,000 active tweens, ours against the tweeny library stepping the same
// tweens with the same ease (quadratic out) in the same run; and making and killing 10,000 of
// ours. Reported per tween. Our tweens run with their safety checks (the moves guard their
// transforms); the tweeny moves write through the same weak references.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tweens.h"

namespace {

// Sizes the setup and also scales the reported figure, so both sides of a comparison must create
// and step exactly this many.
constexpr int kTweens = 10000;
// Long enough that no tween finishes while it is measured.
constexpr float kSeconds = 1.0e5f;
constexpr std::int32_t kFrameMs = 16;
constexpr float kFrameSeconds = 0.016f;

// The rate is tweens times iterations over elapsed time, and kInvert turns it into seconds per
// tween: an iteration of 1 ms gives 0.001 / 10,000, or 100 ns.
void ReportPerTween(benchmark::State& state) {
  state.counters["per_tween"] = benchmark::Counter(
      kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FloatTweensOurs(benchmark::State& state) {
  rt::Player player;
  rt::Tweens::Attach(player);
  // Sized once and never grown, because the tweens' getters and setters hold raw pointers to its
  // elements.
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* value = &values[i];
    rt::Tweens::To<float>([value] { return *value; }, [value](const float& v) { *value = v; },
                          10.0f, kSeconds)
        ->SetEase(rt::Ease::OutQuad);
  }
  for (auto _ : state) {
    rt::Tweens::Update(kFrameSeconds, kFrameSeconds);
    benchmark::DoNotOptimize(values.data());
  }
  // The tweens are still unfinished here and point into values, which is destroyed before player,
  // so they must be killed first.
  rt::Tweens::KillAll();
  ReportPerTween(state);
}

void BM_FloatTweensTweeny(benchmark::State& state) {
  std::vector<float> values(kTweens);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    // 1.0e5 seconds become 100,000,000 ms, which fits 32 bits; at 16 ms a step that lasts
    // 6,250,000 iterations.
    tweens.push_back(tweeny::from(0.0f).to(10.0f).during(static_cast<std::uint32_t>(kSeconds * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) values[i] = tweens[i].step(kFrameMs);
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTween(state);
}

std::vector<rt::Ref<rt::Transform>> MakeTransforms() {
  std::vector<rt::Ref<rt::Transform>> transforms;
  for (int i = 0; i < kTweens; ++i) transforms.push_back(rt::SceneObject::Create("m")->transform());
  return transforms;
}

void BM_MoveTweensOurs(benchmark::State& state) {
  rt::Player player;
  rt::Tweens::Attach(player);
  const auto transforms = MakeTransforms();
  for (const auto& transform : transforms)
    rt::TransformTweens::Move(transform, {10.0f, 5.0f, -3.0f}, kSeconds)->SetEase(rt::Ease::OutQuad);
  for (auto _ : state) rt::Tweens::Update(kFrameSeconds, kFrameSeconds);
  rt::Tweens::KillAll();
  ReportPerTween(state);
}

void BM_MoveTweensTweeny(benchmark::State& state) {
  rt::Player player;
  const auto transforms = MakeTransforms();
  std::vector<rt::Ref<rt::Transform>> weak;
  std::vector<tweeny::tween<float, float, float>> tweens;
  tweens.reserve(kTweens);
  for (const auto& transform : transforms) {
    weak.push_back(transform.Weak());
    // tweeny needs an explicit start value, while Move is given only the end position.
    const rt::Vector3 p = transform->position();
    tweens.push_back(tweeny::from(p.x, p.y, p.z)
                         .to(10.0f, 5.0f, -3.0f)
                         .during(static_cast<std::uint32_t>(kSeconds * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      const auto& v = tweens[i].step(kFrameMs);
      // The weak reference is resolved on every step, and a transform that is gone is skipped.
      if (rt::Transform* t = weak[i].get()) t->SetPosition({v[0], v[1], v[2]});
    }
  }
  ReportPerTween(state);
}

void BM_CreateAndKillOurs(benchmark::State& state) {
  rt::Player player;
  rt::Tweens::Attach(player);
  std::vector<float> values(kTweens);
  // Creation and killing are both timed, so the figure covers one of each per tween. Killing
  // inside the loop also keeps the tweens from piling up over iterations. No update runs, so the
  // one-second duration never elapses.
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      float* value = &values[i];
      rt::Tweens::To<float>([value] { return *value; }, [value](const float& v) { *value = v; },
                            10.0f, 1.0f);
    }
    rt::Tweens::KillAll();
  }
  ReportPerTween(state);
}

BENCHMARK(BM_FloatTweensOurs);
BENCHMARK(BM_FloatTweensTweeny);
BENCHMARK(BM_MoveTweensOurs);
BENCHMARK(BM_MoveTweensTweeny);
BENCHMARK(BM_CreateAndKillOurs);

}  // namespace

BENCHMARK_MAIN();
