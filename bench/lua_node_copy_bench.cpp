// What a search over script-table nodes pays before it starts: the copy of the tables into plain
// records on the main thread, beside the search itself on the copy and on the same graph of
// way-points. A 100 x 100 grid of two-way links: 10,000 nodes, 39,600 links.

#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "lua/bindings.h"
#include "lua/lua_path_nodes.h"
#include "runtime/lua/math_types.h"
#include "runtime/lua/state.h"
#include "runtime/math/vector3.h"
#include "scene/astar.h"
#include "scene/astar_search.h"
#include "scene/way_point.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::AstarSearch;
using Pathfinding::INode;
using Pathfinding::NodePtr;
using Pathfinding::WayPoint;

constexpr int kSide = 100;
constexpr int kNodes = kSide * kSide;

// The grid as the global array `nodes` of tables, linked in the order x+1, x-1, z+1, z-1.
const char* kBuildGrid = R"(
  local side = ...
  nodes = {}
  for z = 0, side - 1 do
    for x = 0, side - 1 do
      nodes[#nodes + 1] = {Position = Vector3(x, 0, z), Passable = true, NextNodes = {}}
    end
  end
  for z = 0, side - 1 do
    for x = 0, side - 1 do
      local next = nodes[x + z * side + 1].NextNodes
      if x + 1 < side then next[#next + 1] = nodes[x + 1 + z * side + 1] end
      if x > 0 then next[#next + 1] = nodes[x - 1 + z * side + 1] end
      if z + 1 < side then next[#next + 1] = nodes[x + (z + 1) * side + 1] end
      if z > 0 then next[#next + 1] = nodes[x + (z - 1) * side + 1] end
    end
  end
)";

class TableGrid {
 public:
  TableGrid() {
    rt::lua::RegisterMathTypes(L_);
    Tessary::OpenSceneBindings(L_);
    luaL_loadstring(L_, kBuildGrid);
    lua_pushinteger(L_, kSide);
    lua_call(L_, 1, 0);
  }

  // The records of the whole grid, from its two far corners.
  std::vector<NodePtr> Copy() {
    lua_getglobal(L_, "nodes");
    lua_rawgeti(L_, -1, 1);
    lua_rawgeti(L_, -2, kNodes);
    rt::Result<std::vector<NodePtr>> nodes =
        Pathfinding::CopyLuaNodes(L_, {{-2, "startNode"}, {-1, "endNode"}});
    lua_settop(L_, 0);
    return nodes ? std::move(nodes).value() : std::vector<NodePtr>();
  }

 private:
  rt::lua::State L_;
};

TableGrid& Tables() {
  static TableGrid grid;
  return grid;
}

// The same grid of way-points, made once and kept (its two-way links hold it).
const std::vector<std::shared_ptr<WayPoint>>& WayPoints() {
  static const auto* points = [] {
    auto* made = new std::vector<std::shared_ptr<WayPoint>>();
    for (int z = 0; z < kSide; ++z) {
      for (int x = 0; x < kSide; ++x)
        made->push_back(std::make_shared<WayPoint>(rt::Vector3(x, 0, z)));
    }
    for (int z = 0; z < kSide; ++z) {
      for (int x = 0; x < kSide; ++x) {
        WayPoint& p = *(*made)[x + z * kSide];
        if (x + 1 < kSide) p.AddNeighbour((*made)[x + 1 + z * kSide]);
        if (x > 0) p.AddNeighbour((*made)[x - 1 + z * kSide]);
        if (z + 1 < kSide) p.AddNeighbour((*made)[x + (z + 1) * kSide]);
        if (z > 0) p.AddNeighbour((*made)[x + (z - 1) * kSide]);
      }
    }
    return made;
  }();
  return *points;
}

std::size_t RouteLength(INode& start, INode& end) {
  AstarSearch search(Astar::ManhattanHeuristic);
  search.Init(start, end, 1.0f);
  while (search.Next()) {
  }
  std::optional<std::vector<rt::Vector3>> route = search.Route();
  return route ? route->size() : 0;
}

void BM_CopyTableGrid(benchmark::State& state) {
  TableGrid& grid = Tables();
  for (auto _ : state) {
    std::vector<NodePtr> nodes = grid.Copy();
    if (nodes.size() != 2) state.SkipWithError("the copy failed");
    benchmark::DoNotOptimize(nodes);
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
  state.counters["time_per_node"] = benchmark::Counter(
      double(state.iterations()) * kNodes,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CopyTableGrid)->Unit(benchmark::kMillisecond);

// Corner to corner on the copy: the search the copy is made for.
void BM_SearchOnCopy(benchmark::State& state) {
  std::vector<NodePtr> nodes = Tables().Copy();
  for (auto _ : state) benchmark::DoNotOptimize(RouteLength(*nodes[0], *nodes[1]));
}
BENCHMARK(BM_SearchOnCopy)->Unit(benchmark::kMillisecond);

// Corner to corner on the way-points, which need no copy.
void BM_SearchOnWayPoints(benchmark::State& state) {
  const auto& points = WayPoints();
  for (auto _ : state) benchmark::DoNotOptimize(RouteLength(*points.front(), *points.back()));
}
BENCHMARK(BM_SearchOnWayPoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
