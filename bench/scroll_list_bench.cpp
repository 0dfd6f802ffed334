// What one frame of the recycling scroll list costs while it scrolls by one viewport per frame:
// the list's own visible pass (slots found, cells parked, refilled and placed), for 1,000 and
// 100,000 items in the same run. The fill callback only counts (the scripts' own work is left
// out); fills_per_frame reports how many fills a frame makes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "checked_main.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_rect.h"
#include "ui/scroll_list_renderer.h"

namespace {

constexpr float kViewHeight = 500.0f;
constexpr float kCellHeight = 100.0f;

void BM_ScrollListFrame(benchmark::State& state) {
  rt::Player player;
  const int items = static_cast<int>(state.range(0));
  auto view = rt::SceneObject::Create("Scroll");
  view->AddComponent<rt::RectTransform>()->SetSizeDelta({400, kViewHeight});
  view->AddComponent<rt::ScrollRect>()->SetHorizontal(false);
  auto list = view->AddComponent<Quillory::UI::ScrollListRenderer>();
  list->InitList(
      items,
      [](int) {
        auto cell = rt::SceneObject::Create("cell");
        cell->AddComponent<rt::RectTransform>()->SetSizeDelta({400, kCellHeight});
        return cell;
      },
      [](int, int) {}, nullptr);
  const float end = kCellHeight * static_cast<float>(items) - kViewHeight;
  float offset = 0.0f;
  list->UpdateRender();
  const std::uint64_t before = list->fillCalls();
  for (auto _ : state) {
    offset += kViewHeight;
    if (offset > end) offset = 0.0f;
    list->uiRectContainer->SetAnchoredPosition({0.0f, offset});
    list->UpdateRender();
  }
  const std::uint64_t made = list->fillCalls() - before;
  if (made == 0 || list->itemList().size() != 6) {
    bench::Fail(state, "the list filled nothing or made " +
                           std::to_string(list->itemList().size()) + " cells");
  }
  state.counters["fills_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["cells"] = static_cast<double>(list->itemList().size());
}
BENCHMARK(BM_ScrollListFrame)->Arg(1000)->Arg(100000);

}  // namespace

CHECKED_BENCHMARK_MAIN();
