#include "engine/managed_thread_pool.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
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

void WorkerLoop(PoolState& pool) {
  while (true) {
    std::optional<ManagedThreadPool::WaitingCallback> item;
    {
      std::lock_guard lock(pool.queueLock);
      if (!pool._waitingCallbacks.empty()) {
        item.emplace(std::move(pool._waitingCallbacks.front()));
        pool._waitingCallbacks.pop_front();
      }
    }
    // A worker may take an item whose unit it never consumed; that unit later wakes a worker
    // that finds the queue empty and sleeps again.
    if (!item) {
      pool._workerThreadNeeded.WaitOne();
      continue;
    }
    ++pool._inUseThreads;
    try {
      item->Callback()(item->State());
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
