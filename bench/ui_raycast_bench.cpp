// What a UI ray cast costs: every hit at one screen point over 1,000 graphics in 10 overlay
// canvases of different sorting orders, sorted topmost first, against the floor of testing the
// same 1,000 screen rectangles for the point without sorting or a hierarchy.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checked_main.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/math/random.h"
#include "runtime/math/rect.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace {

constexpr int kCanvases = 10;
constexpr int kPerCanvas = 100;
const rt::Vector2 kPoint{640, 360};

// Where the graphics are, the same for both benchmarks: 120 x 80 rectangles spread over the
// screen by a fixed pseudo-random sequence, so that some dozens hold the point.
std::vector<rt::Rect> Layout() {
  std::vector<rt::Rect> rects;
  unsigned state = 12345;
  auto next = [&state](float range) {
    state = state * 1103515245u + 12345u;
    return static_cast<float>((state >> 8) % 10000) / 10000.0f * range;
  };
  for (int i = 0; i < kCanvases * kPerCanvas; ++i) {
    rects.emplace_back(next(1160), next(640), 120.0f, 80.0f);
  }
  return rects;
}

int ExpectedHits(const std::vector<rt::Rect>& rects) {
  int hits = 0;
  for (const rt::Rect& r : rects) hits += r.Contains(kPoint) ? 1 : 0;
  return hits;
}

void BM_UiRaycastAll(benchmark::State& state) {
  rt::Screen::SetSize(1280, 720);
  rt::Player player;
  auto events = rt::SceneObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
  std::vector<rt::Rect> rects = Layout();
  for (int c = 0; c < kCanvases; ++c) {
    auto object = rt::SceneObject::Create("Canvas" + std::to_string(c));
    object->AddComponent<rt::Canvas>()->SetSortingOrder((c * 7) % kCanvases);
    object->AddComponent<rt::GraphicRaycaster>();
    for (int g = 0; g < kPerCanvas; ++g) {
      const rt::Rect& r = rects[c * kPerCanvas + g];
      auto graphic = rt::SceneObject::Create("Graphic");
      auto rect = graphic->AddComponent<rt::RectTransform>();
      rect->SetParent(object->transform(), false);
      rect->SetSizeDelta({r.width, r.height});
      rect->SetPosition({r.center().x, r.center().y, 0});
      graphic->AddComponent<rt::Image>();
    }
  }
  const int expected = ExpectedHits(rects);
  if (static_cast<int>(events->RaycastAll(kPoint).size()) != expected) {
    bench::Fail(state, "the ray cast found another number of hits than the rectangles hold");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(events->RaycastAll(kPoint));
  state.counters["hits"] = expected;
}
BENCHMARK(BM_UiRaycastAll);

void BM_RectTestFloor(benchmark::State& state) {
  std::vector<rt::Rect> rects = Layout();
  for (auto _ : state) {
    int hits = 0;
    for (const rt::Rect& r : rects) hits += r.Contains(kPoint) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = ExpectedHits(rects);
}
BENCHMARK(BM_RectTestFloor);

}  // namespace

CHECKED_BENCHMARK_MAIN();
