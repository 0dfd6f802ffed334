#pragma once

#include <cstddef>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/native_call.h"
#include "runtime/lua/protected_call.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/stack_guard.h"
#include "runtime/lua/state_context.h"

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
struct LuaDelegate {
  std::shared_ptr<LuaFunctionRef> function;

  R operator()(A... args) const {
    if (!function->Usable()) {
      LogUnusableDelegate();
      return R();
    }
    lua_State* L = function->state();
    StackGuard guard(L);
    if constexpr (std::is_void_v<R>) {
      CallLua(*function, 0, args...);
    } else {
      if (!CallLua(*function, 1, args...)) return R{};
      R result{};
      if (Stack<R>::Score(L, -1) != kNoMatch)
        result = Stack<R>::Get(L, -1);
      else
        LogBadDelegateResult(luaL_typename(L, -1));
      lua_pop(L, 1);
      return result;
    }
  }
};

template <class R, class... A>
std::function<R(A...)> MakeDelegate(std::shared_ptr<LuaFunctionRef> function) {
  return LuaDelegate<R, A...>{std::move(function)};
}

// A native function as Lua holds it: called with its Lua arguments from stack index 1, pushes
// its results and returns how many.
class NativeFunctionBase {
 public:
  virtual ~NativeFunctionBase() = default;
  virtual int Call(lua_State* L) const = 0;
};

// Pushes a Lua function that owns `function` (destroyed when the Lua value is collected or the
// state closes) and calls it.
void PushNativeFunction(lua_State* L, std::unique_ptr<NativeFunctionBase> function);
// The native function behind a Lua function PushNativeFunction made; null for any other value.
const NativeFunctionBase* NativeFunctionAt(lua_State* L, int index);

// A native delegate called from Lua: the arguments are converted by Stack (a Lua error when one
// does not convert), a C++ exception becomes a Lua error, the result is pushed.
template <class R, class... A>
class NativeFunction final : public NativeFunctionBase {
 public:
  explicit NativeFunction(std::function<R(A...)> function) : function_(std::move(function)) {}

  const std::function<R(A...)>& function() const { return function_; }

  int Call(lua_State* L) const override { return CallWith(L, std::index_sequence_for<A...>{}); }

 private:
  template <std::size_t... I>
  int CallWith([[maybe_unused]] lua_State* L, std::index_sequence<I...>) const {
    std::tuple<decltype(Stack<std::remove_cvref_t<A>>::Get(L, 1))...> args{
        Stack<std::remove_cvref_t<A>>::Get(L, static_cast<int>(I) + 1)...};
    if constexpr (std::is_void_v<R>) {
      CallNative(L, [&] { function_(std::get<I>(args)...); });
      return 0;
    } else {
      R result = CallNative(L, [&]() -> R { return function_(std::get<I>(args)...); });
      Stack<std::remove_cvref_t<R>>::Push(L, result);
      return 1;
    }
  }

  std::function<R(A...)> function_;
};

// Native delegates as Lua values, both ways.
// From Lua: nil is an empty delegate; a Lua function pushed from a native delegate of the same
// shape gives that delegate back (so it still runs natively, on any thread); any other Lua
// function becomes a delegate over it.
// To Lua: an empty delegate is nil; a delegate over a function of this Lua state is that
// function; any other delegate becomes a Lua function that owns a copy of it. That copy does not
// depend on the native object the delegate was read from: it stays callable after that object
// is gone and does what the delegate does (one over a closed state's function logs and does
// nothing).
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
  static void Push(lua_State* L, const std::function<R(A...)>& function) {
    if (!function) {
      lua_pushnil(L);
      return;
    }
    const auto* lua = function.template target<LuaDelegate<R, A...>>();
    if (lua != nullptr && lua->function->Usable() &&
        lua->function->state() == StateContext::Of(L).main_state()) {
      lua->function->Push(L);
      return;
    }
    PushNativeFunction(L, std::make_unique<NativeFunction<R, A...>>(function));
  }
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    return lua_type(L, index) == LUA_TFUNCTION ? kExactMatch : kNoMatch;
  }
  static std::function<R(A...)> Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    luaL_checktype(L, index, LUA_TFUNCTION);
    if (const auto* native =
            dynamic_cast<const NativeFunction<R, A...>*>(NativeFunctionAt(L, index)))
      return native->function();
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
