#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Halv::Threading {

// A counting semaphore: the worker pool's idle workers sleep on it. A unit is added and taken with
// one atomic step; a taker that finds none yields a few times before it sleeps. The monitor and
// the wake-up are paid only by a thread that has to sleep and by the AddOne that owes it its
// unit, which wakes exactly that many sleepers.
class Semaphore {
 public:
  // Throws Tessary::ArgumentException for a count below 0.
  explicit Semaphore(int count);

  // Waits until the count is positive, then takes one unit.
  void WaitOne();
  void P() { WaitOne(); }
  // Adds one unit and wakes one waiter.
  void AddOne();
  void V() { AddOne(); }

 private:
  // Takes one unit when the count is positive.
  bool TryTake();

  // The units when positive; below 0, minus the number of threads asleep waiting for a unit.
  std::atomic<int> _count;
  // Units handed to sleepers by AddOne and not yet picked up; guarded by monitor_.
  int handedOver_ = 0;
  std::mutex monitor_;
  std::condition_variable waiters_;
};

}  // namespace Halv::Threading
