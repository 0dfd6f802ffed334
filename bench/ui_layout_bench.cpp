// What UI layout and conversions cost: recomputing 10,000 rect transforms in a 6-deep tree after
// the root is resized (the figure is per rect), and one world-to-UI conversion through the main
// camera into a camera canvas's rectangle.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "ui/game_util.h"

namespace {

constexpr int kRects = 10000;
constexpr int kDepth = 6;

// A tree of stretched rects whose sizes follow the root: 10,000 in all, the levels filled
// breadth first with seven children a node, six levels deep.
std::vector<rt::Ref<rt::RectTransform>> BuildTree() {
  std::vector<rt::Ref<rt::RectTransform>> rects;
  rects.reserve(kRects);
  auto root = rt::SceneObject::Create("root")->AddComponent<rt::RectTransform>();
  root->SetSizeDelta({1280, 720});
  rects.push_back(root);
  std::vector<int> depth = {1};
  for (std::size_t parent = 0; rects.size() < kRects; ++parent) {
    for (int child = 0; child < 7 && rects.size() < kRects; ++child) {
      auto rect = rt::SceneObject::Create("node")->AddComponent<rt::RectTransform>();
      rect->SetParent(rects[parent], false);
      rect->SetAnchorMin({0.1f, 0.1f});
      rect->SetAnchorMax({0.9f, 0.9f});
      rect->SetSizeDelta({-4, -4});
      rect->SetAnchoredPosition({1, 1});
      rects.push_back(rect);
      depth.push_back(depth[parent] + 1);
    }
  }
  if (depth.back() > kDepth) throw std::logic_error("the tree is deeper than planned");
  return rects;
}

void BM_RectTreeRootResize(benchmark::State& state) {
  rt::Player player;
  auto rects = BuildTree();
  float width = 1280;
  for (auto _ : state) {
    width = width == 1280 ? 1920 : 1280;
    rects[0]->SetSizeDelta({width, 720});
    benchmark::DoNotOptimize(rects.back()->rect());
  }
  state.SetItemsProcessed(state.iterations() * kRects);
}
BENCHMARK(BM_RectTreeRootResize);

void BM_WorldToUISpace(benchmark::State& state) {
  rt::Player player;
  rt::Screen::SetSize(1280, 720);
  auto cameraObject = rt::SceneObject::Create("Main Camera");
  cameraObject->SetTag(rt::Camera::kMainCameraTag);
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto camera = cameraObject->AddComponent<rt::Camera>();
  auto canvas = rt::SceneObject::Create("Canvas")->AddComponent<rt::Canvas>();
  canvas->SetRenderMode(rt::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(1);
  auto rect = canvas->gameObject()->GetComponent<rt::RectTransform>();
  rt::Vector3 world(1, 2, 30);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Quillory::GameUtil::WorldToUISpace(rect, world));
    world.x += 1e-3f;
  }
}
BENCHMARK(BM_WorldToUISpace);

}  // namespace

BENCHMARK_MAIN();
