/*
 * Checks that the guard accepts a scope ending at the promised height or left early by a Lua
 * error, and that an unbalanced scope aborts debug builds.
 */
#include "runtime/lua/stack_guard.h"

#include <gtest/gtest.h>

#include "runtime/lua/state.h"

namespace {

TEST(StackGuardTest, BalancedScopesAndUnwoundScopesPass) {
  rt::lua::State L;
  {
    // The 1 is the net growth promised for this scope, matched by the single push below.
    rt::lua::StackGuard guard(L, 1);
    lua_pushinteger(L, 1);
  }
  // A Lua error leaving a guarded scope early is not a balance fault.
  lua_pushcfunction(L, [](lua_State* S) -> int {
    rt::lua::StackGuard guard(S);
    lua_pushinteger(S, 2);
    return luaL_error(S, "left early");
  });
  EXPECT_NE(lua_pcall(L, 0, 0, 0), LUA_OK);
  lua_settop(L, 0);
}

TEST(StackGuardDeathTest, UnbalancedScopeAbortsInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "the guard checks debug builds only";
#else
  EXPECT_DEATH(
      {
        rt::lua::State L;
        rt::lua::StackGuard guard(L);
        lua_pushnil(L);
      },
      "Lua stack out of balance: expected height 0, found 1");
#endif
}

}  // namespace
