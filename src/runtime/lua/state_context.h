#pragma once

#include <atomic>
#include <lua.hpp>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace rt::lua {

// Registry references that native code dropped, waiting for the main thread. Shared by the
// state and every reference taken from it, so a reference may outlive the state: once the
// state is closed, releases are discarded.
class ReleaseQueue {
 public:
  // Any thread.
  void Push(int ref);
  // Main thread: takes every queued reference (without locking when there is none).
  std::vector<int> Take();
  // Main thread, at state close.
  void Close();
  bool IsOpen() const;

 private:
  std::mutex mutex_;
  std::vector<int> refs_;
  std::atomic<bool> pending_{false};  // refs_ is not empty
  std::atomic<bool> open_{true};
};

// What the binding layer keeps per Lua state: the thread that owns the state and the queue of
// released references. Made on first use, which must be on that thread; lives until the state
// is closed.
class StateContext {
 public:
  static StateContext& Of(lua_State* L);

  bool OnMainThread() const { return std::this_thread::get_id() == main_thread_; }
  const std::shared_ptr<ReleaseQueue>& release_queue() const { return release_queue_; }
  lua_State* main_state() const { return main_state_; }
  std::thread::id main_thread() const { return main_thread_; }

  StateContext(lua_State* main_state, std::thread::id main_thread);
  ~StateContext();
  StateContext(const StateContext&) = delete;
  StateContext& operator=(const StateContext&) = delete;

 private:
  lua_State* main_state_;
  std::thread::id main_thread_;
  std::shared_ptr<ReleaseQueue> release_queue_;
};

}  // namespace rt::lua
