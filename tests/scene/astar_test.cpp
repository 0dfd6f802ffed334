/*
 * Checks Astar from the outside, by the callbacks and routes it delivers, and its NodeState and
 * ManhattanHeuristic directly. The fixture's Search starts a search, confirms that nothing arrives
 * before the queue runs, then pumps the queue and returns what came. Graph and queue live as long
 * as one test, so a test can change links or flags and search the same graph again. The lifetime
 * tests use a gated estimate to hold a search back while its queue or graph goes.
 */
#include "scene/astar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "path_test_support.h"
#include "runtime/core/debug_log.h"
#include "scene/event_queue.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::EventQueue;
using Pathfinding::INode;
using namespace pathtest;

std::vector<rt::Vector3> Positions(std::initializer_list<std::shared_ptr<WayPoint>> points) {
  std::vector<rt::Vector3> out;
  for (const auto& p : points) out.push_back(p->Position());
  return out;
}

// Starts a search and runs frames until its one action has run.
class AstarTest : public testing::Test {
 protected:
  // delivered without succeeded means that the failure callback ran.
  struct Outcome {
    bool delivered = false;
    bool succeeded = false;
    std::vector<rt::Vector3> route;
  };

  Outcome Search(const NodePtr& start, const NodePtr& end, float maxVertical = 1.0f) {
    // The callbacks share ownership of the outcome, so one that runs after a timeout still writes
    // to a live object.
    auto outcome = std::make_shared<Outcome>();
    Astar astar(Astar::ManhattanHeuristic, queue_);
    astar.SearchPath(
        start, end, maxVertical,
        [outcome](std::vector<rt::Vector3> route) {
          outcome->delivered = true;
          outcome->succeeded = true;
          outcome->route = std::move(route);
        },
        [outcome] { outcome->delivered = true; });
    EXPECT_FALSE(outcome->delivered) << "delivered before a frame ran";
    EXPECT_TRUE(PumpUntil(*queue_, [&] { return outcome->delivered; }));
    return *outcome;
  }

  std::shared_ptr<EventQueue> queue_ = std::make_shared<EventQueue>();
  Graph graph_;
};

TEST_F(AstarTest, ChainGivesItsPointsStartFirst) {
  auto a = graph_.Add(0, 0, 0), b = graph_.Add(1, 0, 0), c = graph_.Add(2, 0, 0);
  Link(a, b);
  Link(b, c);
  Outcome outcome = Search(a, c);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.route, Positions({a, b, c}));
}

TEST_F(AstarTest, BlockedPointOrTargetGivesTheFailureCallback) {
  auto a = graph_.Add(0, 0, 0), b = graph_.Add(1, 0, 0), c = graph_.Add(2, 0, 0);
  Link(a, b);
  Link(b, c);
  b->building = true;
  EXPECT_FALSE(Search(a, c).succeeded);
  b->building = false;
  b->rect = true;
  EXPECT_FALSE(Search(a, c).succeeded);
  b->rect = false;
  c->rect = true;  // the target must be passable to be reached
  EXPECT_FALSE(Search(a, c).succeeded);
  c->rect = false;
  // With the flags cleared the same graph has a route again, so each failure above came from the
  // one flag set at the time.
  EXPECT_TRUE(Search(a, c).succeeded);
}

// s has two neighbours whose f values are equal; the one appended first is expanded first and so
// becomes the target's predecessor.
TEST_F(AstarTest, EqualValuesGoToTheEarlierAppended) {
  // Both ways to t look alike: left and right cost sqrt(2) from s and have a Manhattan estimate of
  // 2, so f is about 3.41 for either.
  auto s = graph_.Add(0, 0, 0), left = graph_.Add(-1, 0, 1), right = graph_.Add(1, 0, 1),
       t = graph_.Add(0, 0, 2);
  s->AddNeighbour(left);
  s->AddNeighbour(right);
  left->AddNeighbour(t);
  right->AddNeighbour(t);
  EXPECT_EQ(Search(s, t).route, Positions({s, left, t}));

  s->ClearNeighbours();
  s->AddNeighbour(right);
  s->AddNeighbour(left);
  EXPECT_EQ(Search(s, t).route, Positions({s, right, t}));
}

TEST_F(AstarTest, HeightStepsAboveTheLimitAreNeverUsed) {
  auto s = graph_.Add(0, 0, 0), high = graph_.Add(1, 1.5f, 0), t = graph_.Add(2, 0, 0);
  Link(s, high);
  Link(high, t);
  EXPECT_FALSE(Search(s, t, 1.0f).succeeded);  // from the start
  EXPECT_FALSE(Search(t, s, 1.0f).succeeded);
  EXPECT_TRUE(Search(s, t, 1.5f).succeeded);  // a step equal to the limit is allowed

  // Deeper in the graph, with a longer flat way round.
  auto first = graph_.Add(0, 0, 1), detour = graph_.Add(1, 0, 3), last = graph_.Add(2, 0, 1);
  Link(s, first);
  Link(first, high);
  Link(first, detour);
  Link(detour, last);
  Link(last, t);
  // Without its direct link from s, high is reached by way of first, so the limit is now tested on
  // a step past the start node.
  s->BreakNeighbour(*high);
  // By way of high the route costs about 4.86, by way of detour about 6.47, so the limit alone
  // decides which is taken.
  EXPECT_EQ(Search(s, t, 1.5f).route, Positions({s, first, high, t}));
  EXPECT_EQ(Search(s, t, 1.0f).route, Positions({s, first, detour, last, t}));
}

TEST_F(AstarTest, StartEqualToEndHasNoRouteUnlessItIsItsOwnNeighbour) {
  auto a = graph_.Add(0, 0, 0), b = graph_.Add(1, 0, 0);
  Link(a, b);
  // b links back to a, yet a, b, a is not accepted as a route.
  EXPECT_FALSE(Search(a, a).succeeded);
  a->AddNeighbour(a);
  EXPECT_EQ(Search(a, a).route, Positions({a, a}));
}

TEST_F(AstarTest, MissingNodeThrowsOnTheCallingThreadAndPostsNothing) {
  auto a = graph_.Add(0, 0, 0);
  Astar astar(Astar::ManhattanHeuristic, queue_);
  int calls = 0;
  auto count = [&calls](std::vector<rt::Vector3>) { ++calls; };
  EXPECT_THROW(astar.SearchPath(nullptr, a, 1, count, [&] { ++calls; }), std::invalid_argument);
  EXPECT_THROW(astar.SearchPath(a, nullptr, 1, count, [&] { ++calls; }), std::invalid_argument);
  // Twenty runs a millisecond or more apart give a search thread, had one been started, time to
  // post.
  for (int frame = 0; frame < 20; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    queue_->Run();
  }
  EXPECT_EQ(calls, 0);
}

TEST(AstarNodeStateTest, PredecessorSetsTheCostOnce) {
  WayPoint a(rt::Vector3(0, 0, 0)), b(rt::Vector3(3, 0, 4)), c(rt::Vector3(3, 0, 5));
  Astar::NodeState sa(a, a.Position()), sb(b, b.Position()), sc(c, c.Position());
  sb.SetPrevious(&sa);
  EXPECT_EQ(sb.Cost(), 5.0f);
  sc.SetPrevious(&sb);
  EXPECT_EQ(sc.Cost(), 6.0f);
  EXPECT_EQ(sc.Previous(), &sb);
  EXPECT_EQ(&sc.Node(), &c);

  // sb takes 6 + 1 = 7 from sc, while sc keeps its 6. The two now name each other as predecessor,
  // so the cost cannot be found by walking the chain at each call.
  sb.SetPrevious(&sc);  // a predecessor's later cost does not flow back on its own
  EXPECT_EQ(sb.Cost(), 7.0f);
  // Recomputing would give 7 + 1 = 8; an unchanged predecessor leaves the cost alone.
  sc.SetPrevious(&sb);  // the current predecessor again: nothing changes
  EXPECT_EQ(sc.Cost(), 6.0f);
  sc.SetPrevious(nullptr);
  EXPECT_EQ(sc.Cost(), 0.0f);
  EXPECT_EQ(sc.Previous(), nullptr);
}

TEST(AstarHeuristicTest, ManhattanSumsTheAxisDistances) {
  WayPoint a(rt::Vector3(1, -2, 3)), b(rt::Vector3(-1, 2, 3.5f));
  EXPECT_EQ(Astar::ManhattanHeuristic(a, b), 2.0f + 4.0f + 0.5f);
  EXPECT_EQ(Astar::ManhattanHeuristic(b, a), 6.5f);
}

TEST(AstarLifetimeTest, ResultForAQueueThatHasGoneIsDropped) {
  Graph graph;
  MakeGrid(graph, 4);
  auto queue = std::make_shared<EventQueue>();
  auto gate = std::make_shared<Gate>();
  Astar astar(GatedHeuristic(gate), queue);

  std::promise<void> gone;
  std::future<void> callbacksGone = gone.get_future();
  std::atomic<int> calls{0};
  {
    // Both callbacks hold the sentinel and this block drops the test's own hold, so the future
    // becomes ready once the search has destroyed its callbacks.
    auto sentinel = std::make_shared<Sentinel>(gone);
    astar.SearchPath(
        graph[0], graph[15], 1, [sentinel, &calls](std::vector<rt::Vector3>) { ++calls; },
        [sentinel, &calls] { ++calls; });
  }
  std::weak_ptr<EventQueue> watch = queue;
  queue.reset();  // the scene and its processor go while the search runs
  // Already expired although astar still exists and its search waits at the gate: neither keeps
  // the queue alive.
  EXPECT_TRUE(watch.expired());
  gate->Open();
  callbacksGone.wait();  // the search thread has finished with the callbacks
  EXPECT_EQ(calls.load(), 0);
}

TEST(AstarLifetimeTest, TheCallerMayDropTheGraphOnceTheSearchStarted) {
  auto queue = std::make_shared<EventQueue>();
  auto gate = std::make_shared<Gate>();
  Astar astar(GatedHeuristic(gate), queue);
  std::optional<std::vector<rt::Vector3>> route;
  std::weak_ptr<WayPoint> watch;
  {
    auto a = Point(0, 0, 0), b = Point(1, 0, 0), c = Point(2, 0, 0);
    a->AddNeighbour(b);  // one-way links: no cycle, so dropping the points frees them
    b->AddNeighbour(c);
    // After the block b is owned by a's link alone, so watch would also notice a search that kept
    // a.
    watch = b;
    astar.SearchPath(
        a, c, 1, [&route](std::vector<rt::Vector3> r) { route = std::move(r); }, nullptr);
  }
  EXPECT_TRUE(watch.expired()) << "the search holds a copy, not the graph";
  gate->Open();
  ASSERT_TRUE(PumpUntil(*queue, [&] { return route.has_value(); }));
  EXPECT_EQ(*route, (std::vector<rt::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
}

}  // namespace
