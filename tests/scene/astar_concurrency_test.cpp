#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "path_test_support.h"
#include "scene/astar.h"
#include "scene/event_queue.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::EventQueue;
using namespace pathtest;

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
    if (random() % 7 == 0) p->SetPosition(p->Position() + rt::Vector3(0, 1.25f, 0));
  }
}

TEST(AstarConcurrencyTest, SearchesStartedAtOnceEachDeliverTheirOwnRoute) {
  Graph graph;
  MakeCity(graph, 24, 3);
  std::mt19937 random(5);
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
  EXPECT_GT(routes, 0);
  EXPECT_LT(routes, static_cast<int>(jobs.size()));
}

// The processor goes while searches are still running: those that post afterwards are dropped,
// with no access to the freed queue.
TEST(AstarConcurrencyTest, QueueDroppedWhileSearchesRun) {
  Graph graph;
  MakeCity(graph, 40, 9);
  std::mt19937 random(11);
  auto queue = std::make_shared<EventQueue>();
  auto delivered = std::make_shared<std::atomic<int>>(0);
  std::weak_ptr<void> callbacks = delivered;
  {
    Astar astar(Astar::ManhattanHeuristic, queue);
    for (int i = 0; i < 64; ++i) {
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
  delivered.reset();
  // Every search thread has finished with its callbacks, delivered or not.
  ASSERT_TRUE(WaitUntilExpired(callbacks));
  EXPECT_LE(early, 64);
}

}  // namespace
