#pragma once

#include <functional>
#include <lua.hpp>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/protected_call.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/stack_guard.h"

namespace rt::lua {

// Logs that a delegate was called where Lua cannot run (off the main thread, or after the state
// closed).
void LogUnusableDelegate();
// Logs that a Lua function gave a delegate a result of the wrong type.
void LogBadDelegateResult(const char* lua_type_name);

// A call whose arguments may raise a Lua error while they are pushed (text, objects): they are
// pushed inside the protected call.
template <class... A>
struct PendingCall {
  const LuaFunctionRef* function;
  std::tuple<const A&...> args;
  int nresults;

  static int Run(lua_State* L) {
    auto* call = static_cast<PendingCall*>(lua_touserdata(L, 1));
    lua_pop(L, 1);
    call->function->Push(L);
    std::apply([L](const A&... args) { (Stack<std::remove_cvref_t<A>>::Push(L, args), ...); },
               call->args);
    lua_call(L, static_cast<int>(sizeof...(A)), call->nresults);
    return call->nresults;
  }
};

// Calls the referenced Lua function, which must be usable, with `args` (converted by Stack),
// protected with a traceback; an error is logged. On success leaves `nresults` results and returns
// true; otherwise leaves nothing.
template <class... A>
bool CallLua(const LuaFunctionRef& function, int nresults, const A&... args) {
  lua_State* L = function.state();
  if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 3)) return false;
  if constexpr ((std::is_arithmetic_v<std::remove_cvref_t<A>> && ...)) {
    lua_pushcfunction(L, TracebackHandler);
    function.Push(L);
    (Stack<std::remove_cvref_t<A>>::Push(L, args), ...);
    return ProtectedCallOverHandler(L, static_cast<int>(sizeof...(A)), nresults);
  } else {
    PendingCall<A...> call{&function, {args...}, nresults};
    lua_pushcfunction(L, &PendingCall<A...>::Run);
    lua_pushlightuserdata(L, &call);
    return ProtectedCall(L, 1, nresults);
  }
}

// A native delegate over a Lua function. It holds the function by a registry reference that is
// released at the maintenance tick after the last copy of the delegate is dropped (on any thread).
// A delegate with a result gives R{} when the call fails or returns something else.
template <class R, class... A>
std::function<R(A...)> MakeDelegate(std::shared_ptr<LuaFunctionRef> function) {
  return [function = std::move(function)](A... args) -> R {
    if (!function->Usable()) {
      LogUnusableDelegate();
      return R();
    }
    lua_State* L = function->state();
    if constexpr (std::is_void_v<R>) {
      StackGuard guard(L);
      CallLua(*function, 0, args...);
    } else {
      StackGuard guard(L);
      if (!CallLua(*function, 1, args...)) return R{};
      R result{};
      if (Stack<R>::Score(L, -1) != kNoMatch)
        result = Stack<R>::Get(L, -1);
      else
        LogBadDelegateResult(luaL_typename(L, -1));
      lua_pop(L, 1);
      return result;
    }
  };
}

// Lua functions as native delegates: nil is an empty delegate.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    return lua_type(L, index) == LUA_TFUNCTION ? kExactMatch : kNoMatch;
  }
  static std::function<R(A...)> Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    luaL_checktype(L, index, LUA_TFUNCTION);
    return MakeDelegate<R, A...>(std::make_shared<LuaFunctionRef>(L, index));
  }
};

// A Lua function kept by native code as it is.
template <>
struct Stack<std::shared_ptr<LuaFunctionRef>> {
  static void Push(lua_State* L, const std::shared_ptr<LuaFunctionRef>& function) {
    if (function && function->Usable())
      function->Push(L);
    else
      lua_pushnil(L);
  }
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    return lua_type(L, index) == LUA_TFUNCTION ? kExactMatch : kNoMatch;
  }
  static std::shared_ptr<LuaFunctionRef> Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return nullptr;
    luaL_checktype(L, index, LUA_TFUNCTION);
    return std::make_shared<LuaFunctionRef>(L, index);
  }
};

}  // namespace rt::lua
