#include "engine/semaphore.h"

#include "engine/exceptions.h"

namespace Halv::Threading {

Semaphore::Semaphore(int count) : _count(count) {
  if (count < 0)
    throw Tessary::ArgumentException("Semaphore must have a count of at least 0.", "count");
}

// A taker that finds no unit leaves its claim in the count and sleeps until an AddOne hands one
// over; the hand-over is counted under the monitor, so a wake-up is never lost and never taken
// by a thread it was not meant for.
void Semaphore::WaitOne() {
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
