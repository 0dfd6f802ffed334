// The greedy atlas packer: time per insert, and how full it gets before the first request fails,
// beside stb_rect_pack's skyline packer fed the same requests one at a time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

#include "runtime/math/rect_int.h"
#include "ui/greedy_packer.h"

namespace {

constexpr int kSide = 2048;
constexpr int kMargin = 2;  // the atlas's margin
constexpr int kRects = 2000;

struct Size {
  int w, h;
};

// Image-like sizes from 4 to 64 on each side, from one fixed seed.
class Sizes {
 public:
  // Braced initializers are evaluated left to right, so the width is always drawn before the
  // height and the stream is repeatable.
  Size Next() { return {side_(random_), side_(random_)}; }

 private:
  std::mt19937 random_{2048};
  std::uniform_int_distribution<int> side_{4, 64};
};

// Starts a new Sizes on each call, so both insert benchmarks get the same list, and drawing the
// sizes stays outside the timed loop.
std::vector<Size> FirstSizes(int count) {
  Sizes sizes;
  std::vector<Size> out;
  for (int i = 0; i < count; ++i) out.push_back(sizes.Next());
  return out;
}

void BM_GreedyPackerInsert(benchmark::State& state) {
  const std::vector<Size> sizes = FirstSizes(kRects);
  int placed = 0;
  for (auto _ : state) {
    // A new, empty packer for each iteration; its construction is part of the measured time.
    GreedyPacker packer(kSide, kSide, kMargin);
    placed = 0;
    for (const Size& s : sizes) {
      rt::RectInt r = packer.Insert(s.w, s.h);
      benchmark::DoNotOptimize(r);
      // Adds 1 for a placed rectangle. Refused requests do not stop the loop, so their cost counts
      // in per_insert as well.
      placed += r.width > 0;
    }
  }
  // Inserts over elapsed time, inverted to seconds per insert: 2,000 inserts in 1 ms show as 500
  // ns.
  state.counters["per_insert"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["placed"] = placed;
}
BENCHMARK(BM_GreedyPackerInsert)->Unit(benchmark::kMicrosecond);

void BM_StbSkylineInsert(benchmark::State& state) {
  const std::vector<Size> sizes = FirstSizes(kRects);
  // One node per unit of width, so the skyline cannot run out of nodes. The context keeps pointers
  // into this array, which must outlive it and not be resized.
  std::vector<stbrp_node> nodes(kSide);
  int placed = 0;
  for (auto _ : state) {
    stbrp_context context;
    stbrp_init_target(&context, kSide, kSide, nodes.data(), kSide);
    placed = 0;
    for (const Size& s : sizes) {
      stbrp_rect r{};
      // stb has no notion of a margin, so it is added on both sides here: a width of 64 is
      // requested as 68. GreedyPacker gets its margin in the constructor and the bare size per
      // insert.
      r.w = s.w + 2 * kMargin;
      r.h = s.h + 2 * kMargin;
      // One rectangle per call keeps the arrival order; given a batch, stb would sort it first and
      // gain an advantage.
      stbrp_pack_rects(&context, &r, 1);
      benchmark::DoNotOptimize(r);
      placed += r.was_packed;
    }
  }
  state.counters["per_insert"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["placed"] = placed;
}
BENCHMARK(BM_StbSkylineInsert)->Unit(benchmark::kMicrosecond);

// Requests continue from the same stream until each packer refuses one; occupancy is the share
// of the area covered by the rectangles placed before that, margins included.
void BM_OccupancyAtFirstFailure(benchmark::State& state) {
  double greedy = 0, stb = 0;
  int greedyCount = 0, stbCount = 0;
  for (auto _ : state) {
    {
      Sizes sizes;
      GreedyPacker packer(kSide, kSide, kMargin);
      std::int64_t area = 0;
      greedyCount = 0;
      for (;;) {
        Size s = sizes.Next();
        rt::RectInt r = packer.Insert(s.w, s.h);
        // A negative width marks a refusal. Leaving before the sums keeps the refused request out
        // of both area and count.
        if (r.width < 0) break;
        area += std::int64_t{r.width} * r.height;
        ++greedyCount;
      }
      // The atlas has 2048 * 2048 = 4,194,304 units, so an area of 3,145,728 gives 0.75.
      greedy = static_cast<double>(area) / (double{kSide} * kSide);
    }
    {
      // A fresh generator restarts the stream, so stb faces the same requests the greedy packer
      // did.
      Sizes sizes;
      std::vector<stbrp_node> nodes(kSide);
      stbrp_context context;
      stbrp_init_target(&context, kSide, kSide, nodes.data(), kSide);
      std::int64_t area = 0;
      stbCount = 0;
      for (;;) {
        Size s = sizes.Next();
        stbrp_rect r{};
        r.w = s.w + 2 * kMargin;
        r.h = s.h + 2 * kMargin;
        stbrp_pack_rects(&context, &r, 1);
        if (!r.was_packed) break;
        // r.w and r.h already contain the margins added above.
        area += std::int64_t{r.w} * r.h;
        ++stbCount;
      }
      stb = static_cast<double>(area) / (double{kSide} * kSide);
    }
  }
  state.counters["greedy_occupancy"] = greedy;
  state.counters["greedy_placed"] = greedyCount;
  state.counters["stb_occupancy"] = stb;
  state.counters["stb_placed"] = stbCount;
}
// The result depends only on the fixed seed, so repeating the run would give the same occupancy.
BENCHMARK(BM_OccupancyAtFirstFailure)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
