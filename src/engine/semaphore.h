#pragma once

#include <condition_variable>
#include <mutex>

namespace Halv::Threading {

// A counting semaphore: the worker pool's idle workers sleep on it.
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
  int _count;
  std::mutex monitor_;
  std::condition_variable waiters_;
};

}  // namespace Halv::Threading
