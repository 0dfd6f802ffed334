// One frame of gesture recognition with two fingers on the screen (a pan and a pinch) over a
// city of 10,000 box colliders (a 100 x 100 grid of buildings of varied heights on a 10-unit
// pitch, on a ground plane): the recogniser's frame, which picks under the gesture's anchor
// with a 10-hit ray cast, beside the bare 10-hit ray cast of the same rays in the same run.
// Reported per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <vector>

#include "checked_main.h"
#include "city_blocks.h"
#include "runtime/core/camera.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/touch_input.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "scene/input_manager.h"

namespace {

constexpr int kGrid = 100;
constexpr float kPitch = 10.0f;
constexpr int kFrames = 256;

struct City {
  City() {
    rt::LayerMask::SetLayerName(8, "ground");
    rt::Screen::SetSize(1280, 720);
    bench::BenchRandom next;
    bench::BuildCityBlocks(kGrid, kPitch, next, [](const auto&) {});
    auto ground = rt::SceneObject::Create("ground");
    ground->SetLayer(8);
    ground->transform()->SetPosition({kGrid * kPitch / 2.0f, -0.5f, kGrid * kPitch / 2.0f});
    ground->AddComponent<rt::BoxCollider>()->SetSize({kGrid * kPitch, 1.0f, kGrid * kPitch});

    auto eye = rt::SceneObject::Create("camera");
    eye->SetTag(rt::Camera::kMainCameraTag);
    camera = eye->AddComponent<rt::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(20.0f);
    eye->transform()->SetPosition({540.0f, 40.0f, 460.0f});
    eye->transform()->SetRotation(rt::Quaternion::LookRotation({-1.0f, -1.0f, 1.0f}));
    rt::Physics::SyncTransforms();

    // The fingers wander over the screen and pinch in and out.
    for (int i = 0; i < kFrames; ++i) {
      const float x = 300.0f + 600.0f * next();
      const float y = 200.0f + 300.0f * next();
      const float spread = 40.0f + 100.0f * next();
      frames.push_back({rt::Touch{0, {x - spread, y}, {3.0f, 1.0f}, rt::TouchPhase::Moved},
                        rt::Touch{1, {x + spread, y}, {-2.0f, 0.0f}, rt::TouchPhase::Moved}});
      rays.push_back(camera->ScreenPointToRay({x, y, 0.0f}));
    }
  }

  rt::Player player;
  rt::Ref<rt::Camera> camera;
  std::vector<std::vector<rt::Touch>> frames;
  std::vector<rt::Ray> rays;
};

City& TheCity() {
  static City* city = new City();
  return *city;
}

void PerFrame(benchmark::State& state) {
  state.counters["per_frame"] = benchmark::Counter(
      kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GestureFrameTwoFingers(benchmark::State& state) {
  City& city = TheCity();
  InputManager& recogniser = InputManager::Instance();
  recogniser.Awake();
  int drags = 0;
  int pinches = 0;
  int picked = 0;
  recogniser.AddDragListener(
      [&](const std::shared_ptr<CustomInput>& s) {
        ++drags;
        picked += s->hitCount > 0 ? 1 : 0;
      },
      nullptr, nullptr);
  recogniser.AddScaleListener([&](const std::shared_ptr<CustomInput>&) { ++pinches; });
  // The touches hold the first pointer's button down, as on a device. The frame includes
  // handing over the two touches, as a device does each frame.
  rt::TouchInput::SetMouseButton(true, false);
  for (auto _ : state) {
    for (const auto& touches : city.frames) {
      rt::TouchInput::SetTouches(touches);
      recogniser.Update();
    }
  }
  if (drags == 0 || pinches == 0 || picked == 0) {
    bench::Fail(state, "the frames gave no drag, pinch or pick");
  }
  PerFrame(state);
}

void BM_BareTenHitRaycast(benchmark::State& state) {
  City& city = TheCity();
  std::array<rt::RaycastHit, CustomInput::kHitCapacity> hits;
  int total = 0;
  for (auto _ : state) {
    for (const rt::Ray& ray : city.rays) {
      total += rt::Physics::RaycastNonAlloc(ray, std::span<rt::RaycastHit>(hits),
                                            CustomInput::maxDistance);
    }
  }
  if (total == 0) bench::Fail(state, "the rays met nothing");
  PerFrame(state);
}

}  // namespace

BENCHMARK(BM_GestureFrameTwoFingers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTenHitRaycast)->Unit(benchmark::kMicrosecond);

CHECKED_BENCHMARK_MAIN();
