#include "engine/semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
  for (int i = 0; i < kWaiters; ++i) semaphore.AddOne();
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(woken, kWaiters);
}

}  // namespace
