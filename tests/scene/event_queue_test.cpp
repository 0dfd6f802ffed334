/*
 * Posts actions to an EventQueue and checks what each Run call executes, what it defers and how it
 * copes with failures. The lambdas capture locals by reference, so whatever they write to must
 * outlive the Run that calls them.
 */
#include "scene/event_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/debug_log.h"

namespace {

using Pathfinding::EventQueue;

TEST(EventQueueTest, RunsQueuedActionsInOrderOncePerFrame) {
  EventQueue queue;
  std::vector<int> ran;
  queue.QueueEvent([&] { ran.push_back(1); });
  queue.QueueEvent([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  queue.Run();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  queue.Run();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(EventQueueTest, ActionPostedDuringTheRunWaitsForTheNextFrame) {
  EventQueue queue;
  std::vector<std::string> ran;
  queue.QueueEvent([&] {
    ran.push_back("first");
    queue.QueueEvent([&] { ran.push_back("posted while running"); });
  });
  queue.QueueEvent([&] { ran.push_back("second"); });
  queue.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  queue.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted while running"}));
}

TEST(EventQueueTest, ThrowingActionIsLoggedAndTheNextOneRuns) {
  EventQueue queue;
  rt::LogCapture log;
  bool after = false;
  queue.QueueEvent([] { throw std::runtime_error("boom in action"); });
  // A thrown int and an empty action are handled like a std::exception, so the three bad entries
  // give three Exception logs.
  queue.QueueEvent([] { throw 42; });
  queue.QueueEvent(nullptr);
  queue.QueueEvent([&] { after = true; });
  queue.Run();
  EXPECT_TRUE(after);
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "boom in action"));
  EXPECT_EQ(log.Count(rt::LogType::Exception), 3u);
}

TEST(EventQueueTest, AcceptsActionsFromManyThreads) {
  EventQueue queue;
  constexpr int kThreads = 8, kEach = 500;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) queue.QueueEvent([&ran] { ++ran; });
    });
  }
  // Actions execute inside Run, on this thread, so the plain int needs no atomic. The loop ends at
  // 8 * 500 = 4000; a lost action would keep it spinning.
  while (ran < kThreads * kEach) {
    queue.Run();
    std::this_thread::yield();
  }
  for (std::thread& t : threads) t.join();
  // One more Run shows that nothing was left over or queued twice.
  queue.Run();
  EXPECT_EQ(ran, kThreads * kEach);
}

}  // namespace
