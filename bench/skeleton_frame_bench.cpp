// 500 world-space skeletons playing looping animations, one player frame each iteration (the
// state's update and pose, the mesh rebuild, the visibility and culling passes); reported per
// skeleton. Half the skeletons loop a three-bone animation, half a one-shot that ended.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/renderer_visibility.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace {

constexpr int kSkeletons = 500;

// The walk's first and last keys are equal on each bone it moves, so wrapping from 1 s back to 0
// causes no jump. The wave ends at 90 degrees, away from its start. Head and arm are children of
// body, so the body's translation carries them too.
constexpr const char* kJson = R"({
  "skeleton": {"x": -0.5, "y": 0, "width": 1, "height": 2},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.5},
            {"name": "head", "parent": "body", "y": 0.8},
            {"name": "arm", "parent": "body", "x": 0.3, "y": 0.6}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "arm", "bone": "arm", "attachment": "arm"}],
  "animations": {
    "walk": {"duration": 1,
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 0.1},
                                        {"time": 1, "x": 0, "y": 0}]},
                "head": {"rotate": [{"time": 0, "angle": -5}, {"time": 0.5, "angle": 5},
                                    {"time": 1, "angle": -5}]},
                "arm": {"rotate": [{"time": 0, "angle": 30}, {"time": 0.5, "angle": -30},
                                   {"time": 1, "angle": 30}]}},
      "events": [{"time": 0.5, "name": "step"}]},
    "wave": {"duration": 0.5,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}}
  }
})";

void BM_SkeletonFrame(benchmark::State& state) {
  rt::Player player;
  rt::RendererVisibility::Attach(player);
  rt::SkeletonAnimation::AttachCulling(player);
  auto camera = rt::SceneObject::Create("camera");
  camera->SetTag(rt::Camera::kMainCameraTag);
  camera->AddComponent<rt::Camera>();
  camera->transform()->SetPosition({0.0f, 0.0f, -60.0f});
  // Parsing happens once, outside the timed loop, and the same data is handed to each skeleton.
  // value() throws if the parse gave no result, so the frames never run without it.
  auto data = rt::SkeletonData::FromJson(kJson).value();
  for (int i = 0; i < kSkeletons; ++i) {
    auto go = rt::SceneObject::Create("walker");
    // Lays the skeletons out as 25 columns two units apart and 20 rows one unit apart. The integer
    // division picks the row: i = 0 lands at (-25, -10) and i = 499 at 24 * 2 - 25 = 23, 19 - 10 =
    // 9.
    go->transform()->SetPosition(
        {static_cast<float>(i % 25) * 2.0f - 25.0f, static_cast<float>(i / 25) - 10.0f, 0.0f});
    auto spine = go->AddComponent<rt::SkeletonAnimation>();
    spine->Initialize(data);
    spine->SetCulling(true);
    // Odd i loops the walk and even i plays the wave once, 250 of each. The name and the loop flag
    // test the same parity, so change them together.
    spine->state().SetAnimation(0, i % 2 ? "walk" : "wave", i % 2 == 1);
  }
  // Takes the first frame after setup out of the timing. The wave lasts 0.5 s, about 30 steps of
  // this length, and this is the first of them.
  player.Step(1.0f / 60.0f);
  for (auto _ : state) player.Step(1.0f / 60.0f);
  // Inverted rate, so a step of 1 ms reads as 2 us per skeleton.
  state.counters["per_skeleton"] = benchmark::Counter(
      kSkeletons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
