#pragma once

#include <any>
#include <functional>
#include <utility>

namespace Halv::Threading {

// The host's fixed pool of 15 background workers, named "ManagedPoolThread #0" to "#14" (see
// CurrentThreadName). Made on first use and kept to the end of the process: workers are never
// joined, and the pool's state is never destroyed, so the process ends cleanly with workers
// asleep. Items run in the order they are taken from the queue, several at once; an exception
// thrown by an item is swallowed and its worker goes on with the next one. Items must not touch
// scene objects or the script interpreter.
class ManagedThreadPool {
 public:
  using WaitCallback = std::function<void(const std::any& state)>;

  // One queued work item.
  class WaitingCallback {
   public:
    WaitingCallback(WaitCallback callback, std::any state)
        : _callback(std::move(callback)), _state(std::move(state)) {}
    const WaitCallback& Callback() const { return _callback; }
    const std::any& State() const { return _state; }

   private:
    WaitCallback _callback;
    std::any _state;
  };

  // Queues the callback with no state (an empty std::any). Any thread.
  static void QueueUserWorkItem(WaitCallback callback);
  // Queues the callback with the given state. Any thread.
  static void QueueUserWorkItem(WaitCallback callback, std::any state);

  ManagedThreadPool() = delete;
};

}  // namespace Halv::Threading
