/*
 * Empties the queue of registry references that native code dropped and unrefs each one in the
 * given Lua state.
 */
#include "runtime/lua/maintenance.h"

#include "runtime/lua/state_context.h"

namespace rt::lua {

std::size_t Maintenance::Tick(lua_State* L) {
  return Tick(L, *StateContext::Of(L).release_queue());
}

std::size_t Maintenance::Tick(lua_State* L, ReleaseQueue& queue) {
  const auto refs = queue.Take();
  for (int ref : refs) luaL_unref(L, LUA_REGISTRYINDEX, ref);
  return refs.size();
}

}  // namespace rt::lua
