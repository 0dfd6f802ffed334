#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Halv::Threading {

// A counting semaphore: the worker pool's idle workers wait on it. A taker that finds no unit
// first looks again a few times, counted as a looker, before it sleeps. A unit added while
// there are at least as many lookers as waiting units is left to them, so a steady stream of
// units passes without a wake-up; only a unit no looker is sure to take wakes one sleeper. The
// monitor is paid only by a thread that goes to sleep and by the AddOne that has to wake it.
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
  // Takes one unit when the count is positive; `looker` also leaves the lookers with it.
  bool TryTake(bool looker);
  // Leaves the lookers when no unit waits; false (and nothing changed) when one does.
  bool StopLooking();

  // The units in the low 32 bits, the threads looking for one in the high 32 bits: a looker
  // leaves only by taking a unit or while none waits, so every unit up to their number is taken
  // by one of them.
  std::atomic<std::uint64_t> _state;
  // Threads asleep or about to sleep; changed under monitor_.
  std::atomic<int> sleepers_{0};
  std::mutex monitor_;
  std::condition_variable waiters_;
};

}  // namespace Halv::Threading
