#pragma once

#include <cstddef>
#include <lua.hpp>

#include "runtime/lua/state_context.h"

namespace rt::lua {

// The per-frame maintenance of a Lua state, run on its main thread.
class Maintenance {
 public:
  // Releases every registry reference that native code dropped since the last tick; returns how
  // many.
  static std::size_t Tick(lua_State* L);
  // The same, for a caller that keeps the state's release queue (StateContext::release_queue).
  static std::size_t Tick(lua_State* L, ReleaseQueue& queue);
};

}  // namespace rt::lua
