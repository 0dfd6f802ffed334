#include "engine/semaphore.h"

#include "engine/exceptions.h"

namespace Halv::Threading {

Semaphore::Semaphore(int count) : _count(count) {
  if (count < 0)
    throw Tessary::ArgumentException("Semaphore must have a count of at least 0.", "count");
}

void Semaphore::WaitOne() {
  std::unique_lock lock(monitor_);
  while (_count <= 0) waiters_.wait(lock);
  --_count;
}

void Semaphore::AddOne() {
  std::lock_guard lock(monitor_);
  ++_count;
  waiters_.notify_one();
}

}  // namespace Halv::Threading
