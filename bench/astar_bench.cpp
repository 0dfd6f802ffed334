// The way-point search beside Boost Graph's astar_search on the same graphs, and many searches
// started at once.

#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <queue>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/math/vector3.h"
#include "scene/astar.h"
#include "scene/astar_search.h"
#include "scene/event_queue.h"
#include "scene/way_point.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::AstarSearch;
using Pathfinding::EventQueue;
using Pathfinding::WayPoint;
using Clock = std::chrono::steady_clock;

using BoostGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                          boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// One graph in both forms, with the same points and the same two-way links.
struct TwinGraph {
  std::vector<rt::Vector3> positions;
  // Index i names the same place in positions, in points and as a Boost vertex, which lets one
  // query serve both searches.
  std::vector<std::shared_ptr<WayPoint>> points;
  BoostGraph boost;
  std::vector<std::pair<int, int>> queries;  // start and goal, connected

  // The member positions is declared before boost and so is initialised first; the graph's size is
  // read from the member because the argument has already been moved from.
  explicit TwinGraph(std::vector<rt::Vector3> at)
      : positions(std::move(at)), boost(positions.size()) {
    for (const rt::Vector3& p : positions) points.push_back(std::make_shared<WayPoint>(p));
  }
  // A copy would share the way points, and destroying either graph would then cut the links of the
  // other.
  TwinGraph(const TwinGraph&) = delete;
  TwinGraph& operator=(const TwinGraph&) = delete;
  ~TwinGraph() {
    // Links run both ways, so the neighbour lists are emptied to leave no cycle of owners that
    // could keep the points alive.
    for (const auto& p : points) p->SetNextNodes({});
  }

  // Call this once per pair: it stores both directions itself, and Boost's vecS edge lists would
  // keep a repeated link as a parallel edge.
  void Link(int a, int b) {
    points[a]->AddNeighbour(points[b]);
    points[b]->AddNeighbour(points[a]);
    const float d = rt::Vector3::Distance(positions[a], positions[b]);
    boost::add_edge(a, b, d, boost);
    boost::add_edge(b, a, d, boost);
  }

  // Random start and goal pairs within the component of point 'within'.
  void PickQueries(int count, int within, unsigned seed) {
    std::vector<int> component;
    std::vector<bool> seen(positions.size());
    std::queue<int> frontier;
    frontier.push(within);
    // Points are marked when queued, not when taken out, so each enters the component once even if
    // several neighbours reach it.
    seen[within] = true;
    while (!frontier.empty()) {
      int v = frontier.front();
      frontier.pop();
      component.push_back(v);
      for (auto [e, end] = boost::out_edges(v, boost); e != end; ++e) {
        int u = static_cast<int>(boost::target(*e, boost));
        if (!seen[u]) {
          seen[u] = true;
          frontier.push(u);
        }
      }
    }
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
      queries.emplace_back(component[random() % component.size()],
                           component[random() % component.size()]);
    }
  }
};

std::unique_ptr<TwinGraph> Grid(int side) {
  std::vector<rt::Vector3> at;
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) at.emplace_back(float(x), 0.0f, float(z));
  }
  auto graph = std::make_unique<TwinGraph>(std::move(at));
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      // Linking only towards larger x and z meets each pair once. Point (x, z) has index x + z *
      // side, so with side 300 the point (5, 2) is 605 and links to 606 and 905.
      if (x + 1 < side) graph->Link(x + z * side, x + 1 + z * side);
      if (z + 1 < side) graph->Link(x + z * side, x + (z + 1) * side);
    }
  }
  graph->PickQueries(32, 0, 1);
  return graph;
}

// n points spread evenly over a square of n unit cells, linked when at most radius apart
// (about ten neighbours each).
std::unique_ptr<TwinGraph> Geometric(int n, float radius, unsigned seed) {
  const float side = std::sqrt(float(n));
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(0.0f, side);
  std::vector<rt::Vector3> at;
  for (int i = 0; i < n; ++i) at.emplace_back(coordinate(random), 0.0f, coordinate(random));
  // Passed as a copy, because the positions are still needed below to fill the buckets.
  auto graph = std::make_unique<TwinGraph>(at);

  // A cell is one radius wide, so two points within reach of each other lie in the same or in
  // adjacent cells, and nine cells are enough to look through. For 10,000 points and radius 1.8,
  // the side is 100 and there are 56 cells along it.
  const int cells = int(std::ceil(side / radius));
  std::vector<std::vector<int>> bucket(size_t(cells) * cells);
  auto cellOf = [&](const rt::Vector3& p) {
    // The clamp keeps a coordinate that rounds up to the far edge inside the table: with side 10
    // and radius 2, 10 / 2 gives 5 but the last cell is 4.
    return std::pair{std::min(cells - 1, int(p.x / radius)),
                     std::min(cells - 1, int(p.z / radius))};
  };
  for (int i = 0; i < n; ++i) {
    auto [cx, cz] = cellOf(at[i]);
    bucket[size_t(cx) + size_t(cz) * cells].push_back(i);
  }
  for (int i = 0; i < n; ++i) {
    auto [cx, cz] = cellOf(at[i]);
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        int x = cx + dx, z = cz + dz;
        if (x < 0 || z < 0 || x >= cells || z >= cells) continue;
        for (int j : bucket[size_t(x) + size_t(z) * cells]) {
          // The test j > i links each pair once and keeps a point from linking to itself.
          if (j > i && rt::Vector3::Distance(at[i], at[j]) <= radius) graph->Link(i, j);
        }
      }
    }
  }
  graph->PickQueries(32, 0, seed + 1);
  return graph;
}

// Made once and never destroyed: search threads may still be letting go of their nodes at exit.
const TwinGraph& GridGraph() {
  static const TwinGraph* graph = Grid(300).release();
  return *graph;
}

const TwinGraph& GeometricGraph() {
  static const TwinGraph* graph = Geometric(10000, 1.8f, 42).release();
  return *graph;
}

// This estimate can exceed the straight distance: for offsets 3 and 4 it gives 7 where a direct
// link would cost 5. On the grid, with its axis-aligned links, it equals the true remaining cost.
struct BoostManhattan : boost::astar_heuristic<BoostGraph, float> {
  BoostManhattan(const std::vector<rt::Vector3>& positions, Vertex goal)
      : positions(&positions), goal(goal) {}
  float operator()(Vertex v) const {
    const rt::Vector3& a = (*positions)[v];
    const rt::Vector3& b = (*positions)[goal];
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
  }
  // A pointer, so that the copies Boost makes of the heuristic stay cheap and assignable; the
  // positions must outlive the search.
  const std::vector<rt::Vector3>* positions;
  Vertex goal;
};

struct FoundGoal {};
struct StopAtGoal : boost::default_astar_visitor {
  explicit StopAtGoal(Vertex goal) : goal(goal) {}
  // astar_search has no early exit of its own, so an exception ends it. Throwing when the goal is
  // taken from the queue, not when it is first discovered, lets cheaper ways to it still be found
  // while it waits.
  void examine_vertex(Vertex u, const BoostGraph&) const {
    if (u == goal) throw FoundGoal();
  }
  Vertex goal;
};

// Route cost found by Boost, or a negative value when there is none.
float BoostSearch(const TwinGraph& graph, int start, int goal, std::vector<Vertex>& predecessor,
                  std::vector<float>& distance) {
  // Both buffers need one entry per vertex. They can be reused between queries because
  // astar_search resets them at its start, a cost that counts in Boost's time.
  try {
    boost::astar_search(graph.boost, Vertex(start), BoostManhattan(graph.positions, Vertex(goal)),
                        boost::predecessor_map(predecessor.data())
                            .distance_map(distance.data())
                            .visitor(StopAtGoal(Vertex(goal))));
  } catch (const FoundGoal&) {
    return distance[goal];
  }
  return -1.0f;
}

// Route cost found by the way-point search, or a negative value when there is none.
float OurSearch(const TwinGraph& graph, int start, int goal) {
  AstarSearch search(Astar::ManhattanHeuristic);
  search.Init(*graph.points[start], *graph.points[goal], 1.0f);
  while (search.Next()) {
  }
  std::optional<std::vector<rt::Vector3>> route = search.Route();
  if (!route) return -1.0f;
  // The cost is summed from the returned points, so it checks the route itself; a route of one
  // point costs 0. This summing falls within our measured time.
  float cost = 0.0f;
  for (std::size_t i = 1; i < route->size(); ++i) {
    cost += rt::Vector3::Distance((*route)[i - 1], (*route)[i]);
  }
  return cost;
}

// Both searches on the same query each iteration. The reported time is ours; the counters give
// both means per search and ours / Boost.
void AgainstBoost(benchmark::State& state, const TwinGraph& graph, bool costsMustMatch) {
  std::vector<Vertex> predecessor(graph.positions.size());
  std::vector<float> distance(graph.positions.size());
  double ours = 0, theirs = 0, costRatio = 0;
  std::size_t query = 0;
  for (auto _ : state) {
    // The queries are used in turn: with 32 of them, 256 iterations run each one 8 times.
    auto [start, goal] = graph.queries[query++ % graph.queries.size()];
    auto t0 = Clock::now();
    const float ourCost = OurSearch(graph, start, goal);
    auto t1 = Clock::now();
    const float boostCost = BoostSearch(graph, start, goal, predecessor, distance);
    auto t2 = Clock::now();
    const double ourSeconds = std::chrono::duration<double>(t1 - t0).count();
    ours += ourSeconds;
    theirs += std::chrono::duration<double>(t2 - t1).count();
    // Only our share is reported as the iteration's time, which is why these benchmarks are
    // registered with UseManualTime.
    state.SetIterationTime(ourSeconds);
    if (ourCost < 0 || boostCost < 0) {
      state.SkipWithError("a connected query found no route");
      return;
    }
    // The tolerance absorbs float rounding, as the two sides may add up different routes of equal
    // cost.
    if (costsMustMatch && std::fabs(ourCost - boostCost) > 1e-3f) {
      state.SkipWithError("route costs differ where the estimate is exact");
      return;
    }
    costRatio += ourCost / boostCost;
  }
  const double n = double(state.iterations());
  state.counters["ours_us"] = ours / n * 1e6;
  state.counters["boost_us"] = theirs / n * 1e6;
  // This is a ratio of totals, so long searches weigh more, while the cost ratio below is a mean
  // in which each query counts equally.
  state.counters["ours_per_boost"] = ours / theirs;
  state.counters["cost_ours_per_boost"] = costRatio / n;
}

void BM_Grid300AgainstBoost(benchmark::State& state) { AgainstBoost(state, GridGraph(), true); }
BENCHMARK(BM_Grid300AgainstBoost)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(256);

void BM_Geometric10kAgainstBoost(benchmark::State& state) {
  // Costs may differ here because the estimate can be too high on slanted links, so either search
  // may return a route that is not the shortest.
  AgainstBoost(state, GeometricGraph(), false);
}
BENCHMARK(BM_Geometric10kAgainstBoost)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2048);

// 1000 searches started in one frame on the 10,000-point graph, frames run until every result
// has been delivered. Also counts the time the starting thread spent in SearchPath.
void BM_ThousandSearchesAtOnce(benchmark::State& state) {
  const TwinGraph& graph = GeometricGraph();
  std::mt19937 random(9);
  double starting = 0;
  for (auto _ : state) {
    auto queue = std::make_shared<EventQueue>();
    Astar astar(Astar::ManhattanHeuristic, queue);
    // A plain int, not an atomic: it relies on the callbacks being run from queue->Run on this
    // thread.
    int delivered = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < 1000; ++i) {
      auto [start, goal] = graph.queries[random() % graph.queries.size()];
      int other = static_cast<int>(random() % graph.points.size());
      astar.SearchPath(
          graph.points[start], graph.points[i % 2 == 0 ? goal : other], 1.0f,
          [&delivered](std::vector<rt::Vector3>) { ++delivered; }, [&delivered] { ++delivered; });
    }
    starting += std::chrono::duration<double>(Clock::now() - t0).count();
    // The loop ends only if each search calls one of its two callbacks; a lost result would keep
    // it running forever.
    while (delivered < 1000) {
      queue->Run();
      std::this_thread::yield();
    }
  }
  // Milliseconds per batch of 1000 calls, so the number also reads as microseconds per call.
  state.counters["start_calls_ms"] = starting / double(state.iterations()) * 1e3;
}
// Wall time is used because the searches run on other threads, whose work this thread's CPU time
// would not show.
BENCHMARK(BM_ThousandSearchesAtOnce)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
