/*
 * Checks a counting semaphore: its refusal of a negative start count, its bookkeeping on one
 * thread, and its handover of units between threads. In the threaded tests a lost unit would show
 * as a join that does not return, and a surplus one as a last taker that gets through too early.
 */
#include "engine/semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/exceptions.h"

namespace {

using Halv::Threading::Semaphore;

TEST(SemaphoreTest, NegativeCountIsAnArgumentError) {
  try {
    Semaphore semaphore(-1);
    FAIL() << "accepted a negative count";
  } catch (const Tessary::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Semaphore must have a count of at least 0. (Parameter 'count')");
    EXPECT_EQ(e.ParamName(), "count");
  }
  EXPECT_NO_THROW(Semaphore(0));
}

TEST(SemaphoreTest, UnitsAccumulateAndAreTakenOneByOne) {
  Semaphore semaphore(1);
  semaphore.AddOne();
  semaphore.V();
  semaphore.WaitOne();
  semaphore.P();
  semaphore.WaitOne();

  // Atomic because the test reads it while the waiter may be writing.
  std::atomic<bool> passed{false};
  std::thread waiter([&] {
    semaphore.WaitOne();
    passed = true;
  });
  // The count is 0 now, so the waiter sleeps until a unit arrives.
  EXPECT_FALSE(passed);
  semaphore.AddOne();
  waiter.join();
  EXPECT_TRUE(passed);
}

TEST(SemaphoreTest, EachUnitWakesOneWaiter) {
  Semaphore semaphore(0);
  constexpr int kWaiters = 8;
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < kWaiters; ++i) {
    waiters.emplace_back([&] {
      semaphore.WaitOne();
      ++woken;
    });
  }
  // A unit may arrive before its waiter has gone to sleep; the count keeps it, so 8 units release
  // 8 waiters in whatever order they meet.
  for (int i = 0; i < kWaiters; ++i) semaphore.AddOne();
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(woken, kWaiters);
}

// Units added while takers go to sleep and wake are never lost: every taker gets its units,
// and none is left over.
TEST(SemaphoreTest, NoUnitIsLostWhileTakersSleepAndWake) {
  Semaphore semaphore(0);
  constexpr int kThreads = 4;
  constexpr int kUnits = 20000;
  std::vector<std::thread> threads;
  std::atomic<int> taken{0};
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      for (int unit = 0; unit < kUnits; ++unit) semaphore.AddOne();
    });
    threads.emplace_back([&] {
      for (int unit = 0; unit < kUnits; ++unit) {
        semaphore.WaitOne();
        ++taken;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(taken, kThreads * kUnits);
  std::atomic<bool> passed{false};
  std::thread last([&] {
    semaphore.WaitOne();
    passed = true;
  });
  // Gives a surplus unit time to let the last taker through; without the pause the check could
  // come before that thread had started.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(passed) << "a unit was left over";
  // Releases the last taker, since it has to be joined before its std::thread is destroyed.
  semaphore.AddOne();
  last.join();
}

}  // namespace
