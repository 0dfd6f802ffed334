/*
 * Runs AstarSearch and ReferenceSearch on the same nodes, limit and estimate and requires
 * identical routes, or no route from both. HeapSearch drives the stepwise search to its end on the
 * calling thread, so no queue or callback takes part. The random graphs lean towards the hard
 * cases: equal costs, points in one place, links to self and values that are not finite. The last
 * test builds one such case by hand and also checks ReferenceSearch against a written-out route.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "path_test_support.h"
#include "scene/astar.h"
#include "scene/astar_search.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::AstarSearch;
using Pathfinding::INode;
using namespace pathtest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

pathtest::Route HeapSearch(INode& start, INode& end, float m, const Astar::Heuristic& h) {
  AstarSearch search(h);
  search.Init(start, end, m);
  while (search.Next()) {
  }
  return search.Route();
}

// A random graph of one of several flavours: integer coordinates with many equal estimates and
// costs, arbitrary coordinates, many points at one place, and a few unusable coordinates.
void RandomGraph(std::mt19937& random, Graph& graph) {
  const int flavour = static_cast<int>(random() % 4);
  const int n = 2 + static_cast<int>(random() % 40);
  auto coordinate = [&](int range) -> float {
    switch (flavour) {
      case 0:
        return static_cast<float>(static_cast<int>(random() % static_cast<unsigned>(range)));
      case 1:
        return std::uniform_real_distribution<float>(-10, 10)(random);
      case 2:
        // Two values per axis put up to 41 points on a handful of places, so many links have zero
        // length.
        return static_cast<float>(random() % 2);
      default: {
        const unsigned pick = random() % 20;
        if (pick == 0) return kNaN;
        if (pick == 1) return kInf;
        return static_cast<float>(random() % 4);
      }
    }
  };
  for (int i = 0; i < n; ++i) {
    // Separate variables fix the order of the random draws, which would be open if the calls were
    // arguments of Add.
    const float x = coordinate(6);
    // With integer coordinates the heights come out as 0, 0.5 or 1, so steps often equal one of
    // the limits the test draws from and probe the comparison at its edge.
    const float y = random() % 3 == 0 ? coordinate(3) * 0.5f : 0.0f;
    const float z = coordinate(6);
    auto p = graph.Add(x, y, z);
    p->building = random() % 10 == 0;
    p->rect = random() % 12 == 0;
  }
  const double density = std::uniform_real_distribution<double>(0.05, 0.5)(random);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (std::uniform_real_distribution<double>(0, 1)(random) >= density) continue;
      if (i == j && random() % 4 != 0) continue;
      graph[static_cast<std::size_t>(i)]->AddNeighbour(graph[static_cast<std::size_t>(j)]);
      if (random() % 3 != 0) {
        graph[static_cast<std::size_t>(j)]->AddNeighbour(graph[static_cast<std::size_t>(i)]);
      }
    }
  }
}

// Estimates of several kinds: the Manhattan distance, none at all (every node ties on cost), and
// a fixed table of arbitrary values per node, some of them not finite.
Astar::Heuristic RandomHeuristic(std::mt19937& random, const Graph& graph) {
  switch (random() % 4) {
    case 0:
    case 1:
      return Astar::ManhattanHeuristic;
    case 2:
      return [](const INode&, const INode&) { return 0.0f; };
    default: {
      // The returned function shares ownership of the table, which therefore outlives this call.
      // The key is the node's address, and at() throws for an address it does not hold, so the
      // search must pass the graph's own nodes to the estimate.
      auto table = std::make_shared<std::unordered_map<const INode*, float>>();
      const bool odd = random() % 3 == 0;
      for (const auto& p : graph.points) {
        // An estimate from 0 to 7 that ignores distance can make the search reach a node by a dear
        // way first and by a cheaper one later.
        float v = static_cast<float>(random() % 8);
        if (odd) {
          const unsigned pick = random() % 12;
          if (pick == 0) v = kNaN;
          if (pick == 1) v = kInf;
          if (pick == 2) v = -kInf;
        }
        (*table)[p.get()] = v;
      }
      return [table](const INode& node, const INode&) { return table->at(&node); };
    }
  }
}

std::string Describe(const pathtest::Route& route) {
  if (!route) return "no route";
  std::string text;
  for (const rt::Vector3& p : *route) text += p.ToString() + " ";
  return text;
}

TEST(AstarDifferentialTest, HeapSearchAgreesWithTheLiteralListOnRandomGraphs) {
  std::mt19937 random(20240607);
  // Ordered comparisons with a NaN limit are false, so a search that rejects steps above the limit
  // and one that accepts steps within it would disagree there.
  const float limits[] = {0.0f, 0.5f, 1.0f, 1.5f, kInf, kNaN};
  int found = 0;
  const int kGraphs = 20000;
  for (int g = 0; g < kGraphs; ++g) {
    Graph graph;
    RandomGraph(random, graph);
    const Astar::Heuristic heuristic = RandomHeuristic(random, graph);
    for (int s = 0; s < 3; ++s) {
      const auto& start = graph[random() % graph.size()];
      const auto& end = graph[random() % graph.size()];
      const float m = limits[random() % std::size(limits)];
      const pathtest::Route want = ReferenceSearch(*start, *end, m, heuristic);
      const pathtest::Route got = HeapSearch(*start, *end, m, heuristic);
      ASSERT_TRUE(SameRoute(want, got)) << "graph " << g << " search " << s << "\nwant "
                                        << Describe(want) << "\ngot  " << Describe(got);
      found += want.has_value();
    }
  }
  // The graphs exercise both outcomes.
  EXPECT_GT(found, kGraphs / 4);
  // Of the 60000 searches, more than 5000 must find a route and fewer than 55000 may.
  EXPECT_LT(found, kGraphs * 3 - kGraphs / 4);
}

TEST(AstarDifferentialTest, HeapSearchAgreesOnLargerGridsWithObstacles) {
  std::mt19937 random(7);
  for (int g = 0; g < 40; ++g) {
    Graph graph;
    const int side = 10 + static_cast<int>(random() % 30);
    MakeGrid(graph, side);
    for (const auto& p : graph.points) {
      p->building = random() % 5 == 0;
      if (random() % 4 == 0) p->SetPosition(p->Position() + rt::Vector3(0, 0.75f, 0));
    }
    const auto& start = graph[random() % graph.size()];
    const auto& end = graph[random() % graph.size()];
    // A blocked target cannot be reached, so about one search in five would end without a route
    // for that reason alone.
    end->building = false;
    const pathtest::Route want = ReferenceSearch(*start, *end, 1.0f, Astar::ManhattanHeuristic);
    const pathtest::Route got = HeapSearch(*start, *end, 1.0f, Astar::ManhattanHeuristic);
    ASSERT_TRUE(SameRoute(want, got))
        << "grid " << g << "\nwant " << Describe(want) << "\ngot  " << Describe(got);
  }
}

}  // namespace

namespace {

// A node first reached at an infinite cost, where an estimate of minus infinity gives it a NaN f,
// and then at a finite cost: from then on it has the smallest f and must be taken next, before
// w, whose way to t is worse.
TEST(AstarDifferentialTest, NodeWhoseValueTurnsFromNaNToFiniteIsTakenNext) {
  Graph graph;
  auto s = graph.Add(0, 0, 0);
  auto p = graph.Add(3e38f, 0, 3e38f);  // infinitely far from s in single precision
  auto q = graph.Add(1, 0, 0);
  auto n = graph.Add(2, 0, 0);
  auto t = graph.Add(3, 0, 0);
  auto w = graph.Add(0, 0, -4);
  s->AddNeighbour(p);
  s->AddNeighbour(q);
  s->AddNeighbour(w);
  w->AddNeighbour(t);
  p->AddNeighbour(n);
  q->AddNeighbour(n);
  n->AddNeighbour(t);
  // From s, q gets cost 1 and f 6, w cost 4 and f 14, and p infinite cost and a NaN f. By way of
  // p, n also gets infinite cost and NaN; by way of q it gets cost 2 and f minus infinity. The
  // route through n costs 3, the one through w 4 + 5 = 9.
  const std::unordered_map<const INode*, float> estimate = {
      {s.get(), 0}, {p.get(), -kInf}, {q.get(), 5}, {n.get(), -kInf}, {t.get(), 0}, {w.get(), 10}};
  const Astar::Heuristic heuristic = [&](const INode& node, const INode&) {
    return estimate.at(&node);
  };
  const pathtest::Route want = std::vector<rt::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  EXPECT_TRUE(SameRoute(ReferenceSearch(*s, *t, 1, heuristic), want));
  EXPECT_TRUE(SameRoute(HeapSearch(*s, *t, 1, heuristic), want));
}

}  // namespace
