// The city's building order and the unlock sweeps: BuildingSort.Sort over 2,000 buildings on a
// 40 x 50 grid (four box casts each), and one frame of an X_Forward sweep over 10,000 objects
// (the front re-checks every object it has not fired).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "checked_main.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/tween/tweens.h"
#include "scene/building_sort.h"
#include "scene/unlock_node.h"

namespace {

void BM_BuildingSort2000(benchmark::State& state) {
  rt::Player player;
  auto camObject = rt::SceneObject::Create("camera");
  camObject->transform()->SetRotation(rt::Quaternion::LookRotation({-1.0f, -1.0f, 1.0f}));
  auto cam = camObject->AddComponent<rt::Camera>();
  ColliderList list;
  ColliderDictionary all;
  int uid = 0;
  for (int x = 0; x < 40; ++x) {
    for (int z = 0; z < 50; ++z) {
      auto go = rt::SceneObject::Create("b");
      go->transform()->SetPosition({x * 3.0f, 1.0f, z * 3.0f});
      auto box = go->AddComponent<rt::BoxCollider>();
      box->SetSize({2.0f, 2.0f, 2.0f});
      list.Add(box);
      all.Set(box, ++uid);
    }
  }
  std::vector<int> uids;
  std::vector<int> orders;
  for (auto _ : state) {
    BuildingSort::Sort(cam, list, all, uids, orders);
    benchmark::DoNotOptimize(uids.data());
  }
  if (uids.size() != 2000u || orders.back() < 2) bench::Fail(state, "wrong order");
  state.counters["box_casts"] = 4.0 * list.Count();
}

void BM_SweepFrame10000(benchmark::State& state) {
  rt::Player player;
  rt::Tweens::Attach(player);
  AnimatorItems items;
  for (int i = 0; i < 10000; ++i) {
    auto go = rt::SceneObject::Create("tile");
    go->transform()->SetPosition({1000.0f + i * 0.001f, 0.0f, 0.0f});
    auto item = std::make_shared<AnimatorItem>();
    item->render = go;
    items.push_back(item);
  }
  // A front that never reaches the objects, checking all of them on every frame.
  UnlockNode{UnlockType::X_Forward,
             R"({"start": 0, "end": 1e9, "duration": 1e9, "check_step": 0})"}
      .Do(items, nullptr);
  player.Step(0.02f);
  for (auto _ : state) player.Step(0.02f);
  for (const auto& item : items) {
    if (item->triggered) bench::Fail(state, "fired too early");
  }
}

BENCHMARK(BM_BuildingSort2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepFrame10000)->Unit(benchmark::kMicrosecond);

}  // namespace

CHECKED_BENCHMARK_MAIN();
