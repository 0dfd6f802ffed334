#pragma once

#include <lua.hpp>

namespace rt::lua {

// A Lua state with the standard libraries, owned by the thread that makes it (its main thread)
// and closed with this object.
class State {
 public:
  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  lua_State* get() const { return L_; }
  operator lua_State*() const { return L_; }

 private:
  lua_State* L_;
};

}  // namespace rt::lua
