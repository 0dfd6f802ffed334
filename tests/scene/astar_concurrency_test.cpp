/*
 * Starts many searches together, alters or frees the graph or the queue under them, and checks
 * what the callbacks deliver. Where routes are compared, the expected one comes from
 * ReferenceSearch, run on the test's own thread before the graph changes, with the same height
 * limit and estimate as the search. Results arrive through an EventQueue, so the callbacks write
 * to plain variables while the test pumps that queue; the test that drops the queue counts with an
 * atomic instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "path_test_support.h"
#include "runtime/core/debug_log.h"
#include "scene/astar.h"
#include "scene/event_queue.h"
#include "scene/node_set.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::EventQueue;
using namespace pathtest;

// A failed search leaves got without a value, which SameRoute can match against a want without
// one. An undelivered job looks the same, hence the separate delivered flag.
struct Job {
  std::size_t start, end;
  Route want;
  bool delivered = false;
  Route got;
};

// A grid with some blocked and raised points, so that routes bend and some searches fail.
void MakeCity(Graph& graph, int side, unsigned seed) {
  MakeGrid(graph, side);
  std::mt19937 random(seed);
  for (const auto& p : graph.points) {
    p->building = random() % 6 == 0;
    // The raise of 1.25 is above the limit of 1.0 these tests search with, so on level ground a
    // link between a raised and an unraised point cannot be used.
    if (random() % 7 == 0) p->SetPosition(p->Position() + rt::Vector3(0, 1.25f, 0));
  }
}

TEST(AstarConcurrencyTest, SearchesStartedAtOnceEachDeliverTheirOwnRoute) {
  Graph graph;
  MakeCity(graph, 24, 3);
  std::mt19937 random(5);
  // The callbacks keep references to the elements, so the vector gets its full size here and must
  // not grow afterwards.
  std::vector<Job> jobs(48);
  for (Job& job : jobs) {
    job.start = random() % graph.size();
    job.end = random() % graph.size();
    job.want = ReferenceSearch(*graph[job.start], *graph[job.end], 1.0f, Astar::ManhattanHeuristic);
  }

  auto queue = std::make_shared<EventQueue>();
  Astar astar(Astar::ManhattanHeuristic, queue);
  for (Job& job : jobs) {
    astar.SearchPath(
        graph[job.start], graph[job.end], 1.0f,
        [&job](std::vector<rt::Vector3> route) {
          // A second call, or a call of both callbacks, finds the flag already set and fails the
          // test.
          EXPECT_FALSE(job.delivered);
          job.delivered = true;
          job.got = std::move(route);
        },
        [&job] {
          EXPECT_FALSE(job.delivered);
          job.delivered = true;
        });
  }
  ASSERT_TRUE(PumpUntil(*queue, [&] {
    for (const Job& job : jobs) {
      if (!job.delivered) return false;
    }
    return true;
  }));
  int routes = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_TRUE(SameRoute(jobs[i].want, jobs[i].got)) << "search " << i;
    routes += jobs[i].want.has_value();
  }
  // If the seed gave routes to none or to all of the searches, the comparisons would leave one
  // outcome untested.
  EXPECT_GT(routes, 0);
  EXPECT_LT(routes, static_cast<int>(jobs.size()));
}

// Unlocking an area changes the graph while searches run: every link goes, points move and
// change walkability, and then the graph is freed, all while the searches wait on their
// threads. Each still delivers the route of the graph as it was when it was started.
TEST(AstarConcurrencyTest, AGraphChangedAndFreedWhileSearchesRunIsNotRead) {
  auto graph = std::make_unique<Graph>();
  MakeCity(*graph, 16, 7);
  auto queue = std::make_shared<EventQueue>();
  auto gate = std::make_shared<Gate>();
  // ReferenceSearch uses this estimate below while the gate is still shut, so the gate must hold
  // back the search threads and not the calling one.
  const Astar::Heuristic heuristic = GatedHeuristic(gate);
  Astar astar(heuristic, queue);
  std::mt19937 random(21);
  std::vector<Job> jobs(16);
  for (Job& job : jobs) {
    job.start = random() % graph->size();
    job.end = random() % graph->size();
    job.want = ReferenceSearch(*(*graph)[job.start], *(*graph)[job.end], 1.0f, heuristic);
    astar.SearchPath((*graph)[job.start], (*graph)[job.end], 1.0f,
                     [&job](std::vector<rt::Vector3> route) {
                       job.delivered = true;
                       job.got = std::move(route);
                     },
                     [&job] { job.delivered = true; });
  }
  for (const auto& point : graph->points) {
    // Links own their targets, so clearing them also breaks ownership cycles that would keep
    // points alive past graph.reset().
    point->ClearNeighbours();
    point->building = !point->building;
    // Lifting all points by the same 5 leaves the height differences as they were, but a search
    // that read a position late would deliver a point 5 too high.
    point->SetPosition(point->Position() + rt::Vector3(0, 5, 0));
  }
  graph.reset();
  // Opened earlier, the gate would let searches finish before the graph is gone, and the test
  // would prove nothing.
  gate->Open();
  ASSERT_TRUE(PumpUntil(*queue, [&] {
    return std::all_of(jobs.begin(), jobs.end(), [](const Job& job) { return job.delivered; });
  }));
  int routes = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_TRUE(SameRoute(jobs[i].want, jobs[i].got)) << "search " << i;
    routes += jobs[i].want.has_value();
  }
  EXPECT_GT(routes, 0);
}

// The scripts go on changing the graph between and during many searches; each search sees the
// graph of its own start.
TEST(AstarConcurrencyTest, SearchesRunWhileTheGraphKeepsChanging) {
  Graph graph;
  MakeCity(graph, 24, 13);
  auto queue = std::make_shared<EventQueue>();
  Astar astar(Astar::ManhattanHeuristic, queue);
  std::mt19937 random(17);
  const auto any = [&] { return graph[random() % graph.size()]; };
  std::vector<Job> jobs(64);
  for (Job& job : jobs) {
    job.start = random() % graph.size();
    job.end = random() % graph.size();
    job.want = ReferenceSearch(*graph[job.start], *graph[job.end], 1.0f, Astar::ManhattanHeuristic);
    astar.SearchPath(
        graph[job.start], graph[job.end], 1.0f,
        [&job](std::vector<rt::Vector3> route) {
          job.delivered = true;
          job.got = std::move(route);
        },
        [&job] { job.delivered = true; });
    for (int change = 0; change < 24; ++change) {
      const auto point = any();
      switch (random() % 5) {
        case 0:
          point->ClearNeighbours();
          break;
        case 1:
          Link(point, any());
          break;
        case 2: {
          Pathfinding::NodeSet next;
          next.Add(any());
          next.Add(any());
          point->SetNextNodes(std::move(next));
          break;
        }
        case 3:
          point->building = !point->building;
          point->rect = random() % 4 == 0;
          break;
        default:
          // Small lifts add up: four bring a point 1.0 above an unmoved neighbour that was level
          // with it, still within the limit, and a fifth makes the link unusable.
          point->SetPosition(point->Position() + rt::Vector3(0.5f, 0.25f, -0.5f));
      }
    }
  }
  ASSERT_TRUE(PumpUntil(*queue, [&] {
    return std::all_of(jobs.begin(), jobs.end(), [](const Job& job) { return job.delivered; });
  }));
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_TRUE(SameRoute(jobs[i].want, jobs[i].got)) << "search " << i;
  }
}

TEST(AstarConcurrencyTest, ASearchThatFailsPostsItsFailureCallback) {
  Graph graph;
  MakeGrid(graph, 4);
  auto queue = std::make_shared<EventQueue>();
  Astar astar(
      [caller = std::this_thread::get_id()](const Pathfinding::INode&,
                                            const Pathfinding::INode&) -> float {
        // Throwing on other threads alone keeps the exception out of SearchPath itself, should it
        // ask for an estimate on the calling thread.
        if (std::this_thread::get_id() != caller) throw std::runtime_error("estimate broke");
        return 0.0f;
      },
      queue);
  rt::LogCapture capture;
  bool failed = false, succeeded = false;
  astar.SearchPath(
      graph[0], graph[15], 1.0f, [&](std::vector<rt::Vector3>) { succeeded = true; },
      [&] { failed = true; });
  ASSERT_TRUE(PumpUntil(*queue, [&] { return failed || succeeded; }));
  EXPECT_TRUE(failed);
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(capture.Contains(rt::LogType::Exception, "estimate broke"));
}

// The processor goes while searches are still running: those that post afterwards are dropped,
// with no access to the freed queue.
TEST(AstarConcurrencyTest, QueueDroppedWhileSearchesRun) {
  Graph graph;
  MakeCity(graph, 40, 9);
  std::mt19937 random(11);
  auto queue = std::make_shared<EventQueue>();
  // Counter and lifetime token in one: each callback holds a copy, so the weak pointer below
  // expires once the test and the callbacks have let go.
  auto delivered = std::make_shared<std::atomic<int>>(0);
  std::weak_ptr<void> callbacks = delivered;
  {
    Astar astar(Astar::ManhattanHeuristic, queue);
    for (int i = 0; i < 64; ++i) {
      // C++ leaves the order of the two random() calls open, so start and end may swap between
      // compilers; no route is compared here, so the result does not depend on it.
      astar.SearchPath(
          graph[random() % graph.size()], graph[random() % graph.size()], 1.0f,
          [delivered](std::vector<rt::Vector3>) { ++*delivered; }, [delivered] { ++*delivered; });
    }
  }
  queue->Run();
  const int early = delivered->load();
  std::weak_ptr<void> watch = queue;
  queue.reset();
  // A search that is posting at this moment holds the queue until its post is done.
  ASSERT_TRUE(WaitUntilExpired(watch));
  // The test's own copy must go too, or callbacks could never expire; the count was read into
  // early beforehand.
  delivered.reset();
  // Every search thread has finished with its callbacks, delivered or not.
  ASSERT_TRUE(WaitUntilExpired(callbacks));
  EXPECT_LE(early, 64);
}

}  // namespace
