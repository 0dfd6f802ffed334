#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Halv::Threading {

// A counting semaphore: the worker pool's idle workers sleep on it. A unit is added and taken
// without the lock while nobody sleeps; the lock and the wake-up are paid only by a thread that
// has to sleep and by an AddOne that finds one sleeping.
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

  std::atomic<int> _count;
  // Threads inside the monitor's wait loop; read by AddOne to decide whether to wake one.
  std::atomic<int> sleepers_{0};
  std::mutex monitor_;
  std::condition_variable waiters_;
};

}  // namespace Halv::Threading
