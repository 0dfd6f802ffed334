#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "runtime/core/actions.h"

namespace Pathfinding {

// Hands actions from any thread to the main thread, which runs them in a later frame. Holders
// on other threads keep a std::weak_ptr to the queue, so an action posted after the queue has
// gone (with its scene) is dropped rather than delivered to freed memory.
class EventQueue {
 public:
  // Thread-safe. The action runs on the main thread during a later Run.
  void QueueEvent(ACTION action);

  // Main thread, once per frame: runs every action queued before this call, in queue order.
  // Actions queued meanwhile (also by the running actions) wait for the next call. An exception
  // of an action is written to the engine log and the next action runs.
  void Run();

 private:
  std::mutex _mQueueLock;
  std::vector<ACTION> _mQueuedEvents;    // guarded by _mQueueLock
  std::deque<ACTION> _mExecutingEvents;  // main thread only
};

}  // namespace Pathfinding
