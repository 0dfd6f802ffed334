#include "engine/plain_singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Counts its constructions and lingers in the constructor, so that racing first readers overlap.
class SlowService : public PlainSingleton<SlowService> {
 public:
  SlowService() {
    ++constructions;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static inline std::atomic<int> constructions{0};
  int value = 0;
};

class Counter : public PlainSingleton<Counter> {
 public:
  int value = 0;
};

class OtherCounter : public PlainSingleton<OtherCounter> {
 public:
  int value = 0;
};

class SharedHits : public PlainSingleton<SharedHits> {
 public:
  std::atomic<int> hits{0};
};

// Fails its first construction only.
class FlakyService : public PlainSingleton<FlakyService> {
 public:
  FlakyService() {
    if (attempts++ == 0) throw std::runtime_error("not yet");
  }
  static inline int attempts = 0;
};

TEST(PlainSingletonTest, RacingFirstReadersGetOneInstance) {
  constexpr int kThreads = 12;
  std::latch start(kThreads);
  std::vector<SlowService*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      seen[t] = &SlowService::Instance();
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(std::set<SlowService*>(seen.begin(), seen.end()).size(), 1u);
  EXPECT_EQ(SlowService::constructions, 1);
  seen[0]->Destroy();
  SlowService::constructions = 0;
}

TEST(PlainSingletonTest, DestroyForgetsButKeepsTheOldObjectUsable) {
  Counter& first = Counter::Instance();
  first.value = 41;
  EXPECT_EQ(&Counter::Instance(), &first);

  first.Destroy();
  Counter& second = Counter::Instance();
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.value, 0);
  EXPECT_EQ(&Counter::Instance(), &second);
  // A holder of the old instance may go on using it.
  ++first.value;
  EXPECT_EQ(first.value, 42);
}

TEST(PlainSingletonTest, EachTypeHasItsOwnInstance) {
  Counter::Instance().value = 1;
  OtherCounter::Instance().value = 2;
  EXPECT_EQ(Counter::Instance().value, 1);
  EXPECT_EQ(OtherCounter::Instance().value, 2);
}

TEST(PlainSingletonTest, ThrowingConstructorStoresNothing) {
  EXPECT_THROW(FlakyService::Instance(), std::runtime_error);
  FlakyService& made = FlakyService::Instance();
  EXPECT_EQ(FlakyService::attempts, 2);
  EXPECT_EQ(&FlakyService::Instance(), &made);
  made.Destroy();
  FlakyService::attempts = 0;
}

// Readers keep using instances that another thread forgets; the sanitizer builds catch any use
// of a freed or half-made instance.
TEST(PlainSingletonTest, DestroyRacingWithReadersIsSafe) {
  std::atomic<bool> stop{false};
  std::atomic<int> total{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!stop) {
        ++SharedHits::Instance().hits;
        ++total;
      }
    });
  }
  for (int i = 0; i < 200; ++i) SharedHits::Instance().Destroy();
  stop = true;
  for (auto& reader : readers) reader.join();
  EXPECT_LE(SharedHits::Instance().hits, total);
}

}  // namespace
