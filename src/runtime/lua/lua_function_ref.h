#pragma once

#include <lua.hpp>
#include <memory>
#include <thread>

#include "runtime/lua/state_context.h"

namespace rt::lua {

// A registry reference to a Lua value (a function handed to native code), owned by native
// code. Dropping it on any thread queues the reference; the maintenance tick releases it on the
// main thread. Use only on the main thread otherwise.
class LuaFunctionRef {
 public:
  // Takes a reference to the value at `index` of L's stack; on the state's main thread.
  LuaFunctionRef(lua_State* L, int index);
  ~LuaFunctionRef();
  LuaFunctionRef(const LuaFunctionRef&) = delete;
  LuaFunctionRef& operator=(const LuaFunctionRef&) = delete;

  // The state's main thread, where calls are made.
  lua_State* state() const { return L_; }
  // True on the main thread while the state is open: only then may the value be pushed.
  bool Usable() const;
  // Pushes the value onto L, state() or one of its coroutines.
  void Push(lua_State* L) const;

 private:
  lua_State* L_;
  int ref_;
  std::shared_ptr<ReleaseQueue> queue_;
  std::thread::id main_thread_;
};

}  // namespace rt::lua
