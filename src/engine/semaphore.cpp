#include "engine/semaphore.h"

#include <thread>

#include "engine/exceptions.h"

namespace Halv::Threading {
namespace {

// How often a taker that finds no unit gives up its processor and looks again before it sleeps:
// a unit that arrives within those few microseconds is taken without a sleep and a wake-up.
constexpr int kLooksBeforeSleeping = 16;

}  // namespace

Semaphore::Semaphore(int count) : _count(count) {
  if (count < 0)
    throw Tessary::ArgumentException("Semaphore must have a count of at least 0.", "count");
}

bool Semaphore::TryTake() {
  int count = _count.load(std::memory_order_relaxed);
  while (count > 0) {
    if (_count.compare_exchange_weak(count, count - 1, std::memory_order_acquire,
                                     std::memory_order_relaxed))
      return true;
  }
  return false;
}

// A taker that finds no unit leaves its claim in the count and sleeps until an AddOne hands one
// over; the hand-over is counted under the monitor, so a wake-up is never lost and never taken
// by a thread it was not meant for.
void Semaphore::WaitOne() {
  for (int look = 0; look < kLooksBeforeSleeping; ++look) {
    if (TryTake()) return;
    std::this_thread::yield();
  }
  if (_count.fetch_sub(1, std::memory_order_acquire) > 0) return;
  std::unique_lock lock(monitor_);
  waiters_.wait(lock, [this] { return handedOver_ > 0; });
  --handedOver_;
}

// The wake-up is sent after the monitor is released, so the woken thread does not find it taken.
void Semaphore::AddOne() {
  if (_count.fetch_add(1, std::memory_order_release) >= 0) return;
  {
    std::lock_guard lock(monitor_);
    ++handedOver_;
  }
  waiters_.notify_one();
}

}  // namespace Halv::Threading
