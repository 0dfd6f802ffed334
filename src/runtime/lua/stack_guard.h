#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <lua.hpp>

namespace rt::lua {

// Checks, in debug builds, that a scope leaves the Lua stack exactly `delta` slots higher than it
// found it; a mismatch is a binding bug and aborts with both heights. A scope left by an exception
// (a Lua error unwinding) is not checked. Release builds compile it to nothing.
class StackGuard {
 public:
#ifdef NDEBUG
  explicit StackGuard(lua_State*, int = 0) {}
#else
  explicit StackGuard(lua_State* L, int delta = 0)
      : L_(L), expected_(lua_gettop(L) + delta), exceptions_(std::uncaught_exceptions()) {}
  ~StackGuard() {
    if (std::uncaught_exceptions() == exceptions_ && lua_gettop(L_) != expected_)
      Fail(expected_, lua_gettop(L_));
  }
#endif
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;

 private:
#ifndef NDEBUG
  [[noreturn]] static void Fail(int expected, int actual) {
    std::fprintf(stderr, "Lua stack out of balance: expected height %d, found %d\n", expected,
                 actual);
    std::abort();
  }

  lua_State* L_;
  int expected_;
  int exceptions_;
#endif
};

}  // namespace rt::lua
