#include "engine/managed_thread_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/thread_name.h"

namespace {

using Halv::Threading::CurrentThreadName;
using Halv::Threading::ManagedThreadPool;

// A gate that items wait at until the test opens it.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// What a test shares with its items. Items hold it by shared_ptr, so it outlives the last item
// even when the test returns while that item is still leaving its callback.
struct Shared {
  explicit Shared(int items) : done(items) {}
  std::latch done;
  std::mutex mutex;
  std::condition_variable changed;
  Gate gate;
  std::atomic<int> ran{0};
};

// Must stay the first test: the pool is made by this test's first item, and the items are
// queued before the workers reach their first wait.
TEST(ManagedThreadPoolTest, ItemsQueuedWhileThePoolStartsAllRun) {
  constexpr int kItems = 200;
  auto shared = std::make_shared<Shared>(kItems);
  for (int i = 0; i < kItems; ++i) {
    ManagedThreadPool::QueueUserWorkItem([shared](const std::any&) {
      ++shared->ran;
      shared->done.count_down();
    });
  }
  shared->done.wait();
  EXPECT_EQ(shared->ran, kItems);
}

TEST(ManagedThreadPoolTest, FifteenWorkersNamedByNumber) {
  constexpr int kWorkers = 15;
  auto shared = std::make_shared<Shared>(kWorkers);
  auto all_in = std::make_shared<std::latch>(kWorkers);
  auto names = std::make_shared<std::set<std::string>>();
  for (int i = 0; i < kWorkers; ++i) {
    ManagedThreadPool::QueueUserWorkItem([shared, all_in, names](const std::any&) {
      {
        std::lock_guard lock(shared->mutex);
        names->insert(CurrentThreadName());
      }
      // Holding every worker here makes each item run on a different worker.
      all_in->arrive_and_wait();
      shared->done.count_down();
    });
  }
  shared->done.wait();
  std::set<std::string> expected;
  for (int i = 0; i < kWorkers; ++i) expected.insert("ManagedPoolThread #" + std::to_string(i));
  std::lock_guard lock(shared->mutex);
  EXPECT_EQ(*names, expected);
}

TEST(ManagedThreadPoolTest, TwentyItemsRunAtMostFifteenAtATime) {
  constexpr int kItems = 20;
  struct Counts {
    int running = 0;
    int most = 0;
    int finished = 0;
  };
  auto shared = std::make_shared<Shared>(kItems);
  auto counts = std::make_shared<Counts>();
  for (int i = 0; i < kItems; ++i) {
    ManagedThreadPool::QueueUserWorkItem([shared, counts](const std::any&) {
      {
        std::lock_guard lock(shared->mutex);
        counts->most = std::max(counts->most, ++counts->running);
        shared->changed.notify_all();
      }
      shared->gate.Wait();
      std::lock_guard lock(shared->mutex);
      --counts->running;
      ++counts->finished;
      shared->changed.notify_all();
    });
  }
  std::unique_lock lock(shared->mutex);
  shared->changed.wait(lock, [&] { return counts->running == 15; });
  // Every worker is held at the gate: the other five items wait in the queue.
  EXPECT_EQ(counts->finished, 0);
  lock.unlock();
  shared->gate.Open();
  lock.lock();
  shared->changed.wait(lock, [&] { return counts->finished == kItems; });
  EXPECT_EQ(counts->most, 15);
}

// Counts items that finished; the test waits for a number of them, with a time-out so that a
// pool that leaves items unstarted fails instead of hanging.
class Finished {
 public:
  void Add() {
    std::lock_guard lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  bool WaitFor(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return count_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

// Fifteen items that each wait until all fifteen run need every worker awake at once: each
// queued item must wake a worker of its own, round after round.
TEST(ManagedThreadPoolTest, ItemsWaitingForEachOtherAllRun) {
  constexpr int kWorkers = 15;
  constexpr int kRounds = 200;
  auto finished = std::make_shared<Finished>();
  for (int round = 0; round < kRounds; ++round) {
    auto all_in = std::make_shared<std::latch>(kWorkers);
    for (int i = 0; i < kWorkers; ++i) {
      ManagedThreadPool::QueueUserWorkItem([all_in, finished](const std::any&) {
        all_in->arrive_and_wait();
        finished->Add();
      });
    }
    ASSERT_TRUE(finished->WaitFor((round + 1) * kWorkers)) << "round " << round << " stalled";
  }
}

// Each item queues the next and waits for it to start: the last of the chain holds every worker,
// and each was woken by an item queued from a worker.
TEST(ManagedThreadPoolTest, ItemsWaitingForItemsTheyQueueAllRun) {
  constexpr int kChain = 15;
  constexpr int kRounds = 100;
  struct Link {
    static void Run(int depth, const std::shared_ptr<Finished>& finished) {
      if (depth + 1 < kChain) {
        auto started = std::make_shared<std::latch>(1);
        ManagedThreadPool::QueueUserWorkItem([depth, finished, started](const std::any&) {
          started->count_down();
          Run(depth + 1, finished);
        });
        started->wait();
      }
      finished->Add();
    }
  };
  auto finished = std::make_shared<Finished>();
  for (int round = 0; round < kRounds; ++round) {
    ManagedThreadPool::QueueUserWorkItem([finished](const std::any&) { Link::Run(0, finished); });
    ASSERT_TRUE(finished->WaitFor((round + 1) * kChain)) << "round " << round << " stalled";
  }
}

TEST(ManagedThreadPoolTest, ThrowingItemsDoNotStopTheirWorkers) {
  constexpr int kThrowing = 30;
  constexpr int kNormal = 30;
  auto threw = std::make_shared<Shared>(kThrowing);
  for (int i = 0; i < kThrowing; ++i) {
    ManagedThreadPool::QueueUserWorkItem([threw, i](const std::any&) {
      threw->done.count_down();
      if (i % 2 == 0) throw std::runtime_error("item failed");
      throw 42;
    });
  }
  threw->done.wait();
  auto shared = std::make_shared<Shared>(kNormal);
  for (int i = 0; i < kNormal; ++i) {
    ManagedThreadPool::QueueUserWorkItem([shared](const std::any&) {
      ++shared->ran;
      shared->done.count_down();
    });
  }
  shared->done.wait();
  EXPECT_EQ(shared->ran, kNormal);
}

TEST(ManagedThreadPoolTest, PassesTheStateToTheCallback) {
  auto shared = std::make_shared<Shared>(2);
  auto without_state = std::make_shared<std::atomic<bool>>(false);
  ManagedThreadPool::QueueUserWorkItem(
      [shared](const std::any& state) {
        shared->ran = std::any_cast<int>(state);
        shared->done.count_down();
      },
      std::any(7));
  ManagedThreadPool::QueueUserWorkItem([shared, without_state](const std::any& state) {
    *without_state = !state.has_value();
    shared->done.count_down();
  });
  shared->done.wait();
  EXPECT_EQ(shared->ran, 7);
  EXPECT_TRUE(*without_state);
}

TEST(ManagedThreadPoolDeathTest, ProcessExitsCleanlyWithWorkersAsleep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto done = std::make_shared<std::latch>(1);
        ManagedThreadPool::QueueUserWorkItem([done](const std::any&) { done->count_down(); });
        done->wait();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
