#include "engine/semaphore.h"

#include "engine/exceptions.h"

namespace Halv::Threading {

Semaphore::Semaphore(int count) : _count(count) {
  if (count < 0)
    throw Tessary::ArgumentException("Semaphore must have a count of at least 0.", "count");
}

bool Semaphore::TryTake() {
  int count = _count.load();
  while (count > 0) {
    if (_count.compare_exchange_weak(count, count - 1, std::memory_order_acquire,
                                     std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}

// A sleeper announces itself before its last look at the count, and AddOne adds its unit
// before it looks for sleepers (both sequentially consistent): so either the sleeper sees the
// unit, or AddOne sees the sleeper and wakes it under the monitor, which the sleeper holds
// until it waits.
void Semaphore::WaitOne() {
  if (TryTake()) return;
  std::unique_lock lock(monitor_);
  sleepers_.fetch_add(1);
  while (!TryTake()) waiters_.wait(lock);
  sleepers_.fetch_sub(1);
}

// The monitor is passed through, not held, for the wake-up: a sleeper between its last look and
// its wait holds it, so the wake-up comes only once it waits, and a woken sleeper does not find
// the monitor taken by its waker.
void Semaphore::AddOne() {
  _count.fetch_add(1);
  if (sleepers_.load() == 0) return;
  { std::lock_guard lock(monitor_); }
  waiters_.notify_one();
}

}  // namespace Halv::Threading
