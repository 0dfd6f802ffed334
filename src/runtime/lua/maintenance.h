#pragma once

#include <cstddef>
#include <lua.hpp>

namespace rt::lua {

// The per-frame maintenance of a Lua state, run on its main thread.
class Maintenance {
 public:
  // Releases every registry reference that native code dropped since the last tick; returns how
  // many.
  static std::size_t Tick(lua_State* L);
};

}  // namespace rt::lua
