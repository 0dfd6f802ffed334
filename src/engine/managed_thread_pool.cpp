#include "engine/managed_thread_pool.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/semaphore.h"
#include "engine/thread_name.h"

namespace Halv::Threading {
namespace {

constexpr int kPoolSize = 15;

struct PoolState {
  std::mutex queueLock;  // guards _waitingCallbacks only
  std::deque<ManagedThreadPool::WaitingCallback> _waitingCallbacks;
  Semaphore _workerThreadNeeded{0};   // one unit per queued item
  std::atomic<int> _inUseThreads{0};  // workers running an item; not read by the host
};

// Each queued item adds one unit after it is in the queue, and a worker takes a unit before it
// takes an item: so a worker holding a unit always finds an item, every item is taken by a
// worker that was woken for it, and no unit is left over to wake a worker for nothing.
void WorkerLoop(PoolState& pool) {
  while (true) {
    pool._workerThreadNeeded.WaitOne();
    const ManagedThreadPool::WaitingCallback item = [&pool] {
      std::lock_guard lock(pool.queueLock);
      ManagedThreadPool::WaitingCallback first = std::move(pool._waitingCallbacks.front());
      pool._waitingCallbacks.pop_front();
      return first;
    }();
    ++pool._inUseThreads;
    try {
      item.Callback()(item.State());
    } catch (...) {
      // Items report their own failures; the worker goes on.
    }
    --pool._inUseThreads;
  }
}

// Never destroyed: the detached workers use it until the process ends.
PoolState& Pool() {
  static PoolState* pool = [] {
    auto* state = new PoolState();
    for (int i = 0; i < kPoolSize; ++i) {
      std::thread([state, i] {
        SetCurrentThreadName("ManagedPoolThread #" + std::to_string(i));
        WorkerLoop(*state);
      }).detach();
    }
    return state;
  }();
  return *pool;
}

}  // namespace

void ManagedThreadPool::QueueUserWorkItem(WaitCallback callback) {
  QueueUserWorkItem(std::move(callback), std::any());
}

void ManagedThreadPool::QueueUserWorkItem(WaitCallback callback, std::any state) {
  PoolState& pool = Pool();
  {
    std::lock_guard lock(pool.queueLock);
    pool._waitingCallbacks.emplace_back(std::move(callback), std::move(state));
  }
  pool._workerThreadNeeded.AddOne();
}

}  // namespace Halv::Threading
