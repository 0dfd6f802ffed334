#include "scene/event_processor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "path_test_support.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/object.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "scene/astar.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::EventProcessor;
using namespace pathtest;

constexpr float kFrame = 1.0f / 60;

// Runs frames until done() holds; false when that took implausibly long.
bool StepUntil(rt::Player& player, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    player.Step(kFrame);
  }
  return true;
}

class EventProcessorTest : public testing::Test {
 protected:
  rt::Player player_;
  Graph graph_;
};

TEST_F(EventProcessorTest, SearchMadeWithTheHeuristicAloneDeliversThroughTheProcessor) {
  auto a = graph_.Add(0, 0, 0), b = graph_.Add(1, 0, 0), c = graph_.Add(2, 0, 0);
  Link(a, b);
  Link(b, c);
  EXPECT_FALSE(rt::Object::FindObjectOfType<EventProcessor>());
  Astar astar(Astar::ManhattanHeuristic);  // makes the processor
  rt::Ref<EventProcessor> processor = rt::Object::FindObjectOfType<EventProcessor>();
  ASSERT_TRUE(processor);
  EXPECT_EQ(processor->gameObject()->scene().name(), rt::SceneManager::kPersistentSceneName);
  EXPECT_TRUE(EventProcessor::Instance() == processor);

  std::vector<rt::Vector3> route;
  bool failed = false;
  astar.SearchPath(
      a, c, 1, [&](std::vector<rt::Vector3> r) { route = std::move(r); }, [&] { failed = true; });
  // Nothing runs outside a frame, however long the search has been done.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(route.empty());
  ASSERT_TRUE(StepUntil(player_, [&] { return !route.empty() || failed; }));
  EXPECT_EQ(route, (std::vector<rt::Vector3>{a->Position(), b->Position(), c->Position()}));
}

TEST_F(EventProcessorTest, RunsActionsOncePerFrameAndLaterPostsInTheNextFrame) {
  rt::Ref<EventProcessor> processor = EventProcessor::Instance();
  std::vector<std::string> ran;
  processor->QueueEvent([&] {
    ran.push_back("first");
    processor->QueueEvent([&] { ran.push_back("posted during the drain"); });
  });
  processor->QueueEvent([] { throw std::runtime_error("action fails"); });
  processor->QueueEvent([&] { ran.push_back("second"); });
  rt::LogCapture log;
  player_.Step(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "action fails"));
  player_.Step(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted during the drain"}));
}

// The processor goes while a search runs (the search is held at a gate): the search's result is
// dropped on the search thread, its callbacks are released there, and a new processor serves
// later searches.
TEST_F(EventProcessorTest, ResultOfAProcessorDestroyedDuringTheSearchIsDropped) {
  MakeGrid(graph_, 5);
  auto gate = std::make_shared<Gate>();
  Astar astar(GatedHeuristic(gate));
  // A strong reference keeps the processor in memory after it is destroyed.
  rt::Ref<EventProcessor> processor(EventProcessor::Instance().get());
  EventProcessor* const held = processor.get();

  std::promise<void> gone;
  std::future<void> callbacksGone = gone.get_future();
  std::atomic<int> calls{0};
  {
    auto sentinel = std::make_shared<Sentinel>(gone);
    astar.SearchPath(
        graph_[0], graph_[24], 1, [sentinel, &calls](std::vector<rt::Vector3>) { ++calls; },
        [sentinel, &calls] { ++calls; });
  }
  rt::Object::Destroy(processor->gameObject());
  player_.Step(kFrame);
  EXPECT_FALSE(processor);
  gate->Open();
  ASSERT_EQ(callbacksGone.wait_for(std::chrono::seconds(30)), std::future_status::ready)
      << "the dropped result still holds its callbacks";
  for (int frame = 0; frame < 5; ++frame) player_.Step(kFrame);
  EXPECT_EQ(calls.load(), 0);
  held->QueueEvent([&calls] { ++calls; });  // dropped too
  player_.Step(kFrame);
  EXPECT_EQ(calls.load(), 0);

  rt::Ref<EventProcessor> next = EventProcessor::Instance();
  ASSERT_TRUE(next);
  EXPECT_NE(next.get(), held);
  bool delivered = false;
  Astar(Astar::ManhattanHeuristic)
      .SearchPath(
          graph_[0], graph_[24], 1, [&](std::vector<rt::Vector3>) { delivered = true; }, nullptr);
  EXPECT_TRUE(StepUntil(player_, [&] { return delivered; }));
}

// A processor placed in a scene goes with it when another scene is loaded in its place.
TEST_F(EventProcessorTest, ProcessorOfAnUnloadedSceneDropsTheResult) {
  rt::SceneManager::AddScene(
      "City", [](rt::Scene) { rt::SceneObject::Create("paths")->AddComponent<EventProcessor>(); });
  rt::SceneManager::AddScene("Harbour", [](rt::Scene) {});
  rt::SceneManager::LoadScene("City");
  player_.Step(kFrame);
  rt::Ref<EventProcessor> placed(EventProcessor::Instance().get());
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->gameObject()->name(), "paths");

  MakeGrid(graph_, 5);
  auto gate = std::make_shared<Gate>();
  std::promise<void> gone;
  std::future<void> callbacksGone = gone.get_future();
  std::atomic<int> calls{0};
  {
    auto sentinel = std::make_shared<Sentinel>(gone);
    Astar(GatedHeuristic(gate))
        .SearchPath(
            graph_[0], graph_[24], 1, [sentinel, &calls](std::vector<rt::Vector3>) { ++calls; },
            [sentinel, &calls] { ++calls; });
  }
  rt::SceneManager::LoadScene("Harbour");
  player_.Step(kFrame);
  EXPECT_FALSE(placed);
  gate->Open();
  ASSERT_EQ(callbacksGone.wait_for(std::chrono::seconds(30)), std::future_status::ready)
      << "the dropped result still holds its callbacks";
  player_.Step(kFrame);
  EXPECT_EQ(calls.load(), 0);
}

// An action that destroys the processor at once: the drain of that frame ends safely, and what
// is posted afterwards is dropped.
TEST_F(EventProcessorTest, ActionThatDestroysTheProcessorEndsTheDrainSafely) {
  // A strong reference keeps the processor in memory after it is destroyed.
  rt::Ref<EventProcessor> processor(EventProcessor::Instance().get());
  EventProcessor* const held = processor.get();
  std::vector<std::string> ran;
  processor->QueueEvent([&] {
    ran.push_back("destroy");
    rt::Object::DestroyImmediate(held->gameObject());
    held->QueueEvent([&] { ran.push_back("posted after the destroy"); });
  });
  processor->QueueEvent([&] { ran.push_back("already taken for this frame"); });
  player_.Step(kFrame);
  player_.Step(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"destroy", "already taken for this frame"}));
}

}  // namespace
