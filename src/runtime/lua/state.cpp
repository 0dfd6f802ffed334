/*
 * Opens a Lua state and creates its StateContext at once, so the constructing thread becomes its
 * main thread.
 */
#include "runtime/lua/state.h"

#include <new>

#include "runtime/lua/state_context.h"

namespace rt::lua {

State::State() : L_(luaL_newstate()) {
  if (L_ == nullptr) throw std::bad_alloc();
  luaL_openlibs(L_);
  StateContext::Of(L_);
}

State::~State() { lua_close(L_); }

}  // namespace rt::lua
