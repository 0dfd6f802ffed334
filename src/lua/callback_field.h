#pragma once

#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>

#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/invoker.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/stack.h"

namespace Tessary {

// A script function set as a native callback, kept with the function itself so that the field
// reads back as that same function.
template <class... A>
struct ScriptHandler {
  std::shared_ptr<rt::lua::LuaFunctionRef> function;
  std::function<void(A...)> call;

  void operator()(A... args) const { call(args...); }
};

// One native callback field as the scripts see it: a function or nil.
template <class... A>
struct HandlerField {
  std::function<void(A...)> action;
};

using CallbackField = HandlerField<>;

}  // namespace Tessary

namespace rt::lua {

// A callback a script set reads as its own function; one set natively reads as a function that
// calls it; none reads as nil.
template <class... A>
struct Stack<Tessary::HandlerField<A...>> {
  using Function = std::function<void(A...)>;

  static void Push(lua_State* L, const Tessary::HandlerField<A...>& field) {
    if (!field.action) {
      lua_pushnil(L);
    } else if (const auto* script = field.action.template target<Tessary::ScriptHandler<A...>>()) {
      Stack<std::shared_ptr<LuaFunctionRef>>::Push(L, script->function);
    } else {
      Overloads overloads;
      overloads.name = "callback";
      overloads.invokers.push_back(MakeInvoker(field.action));
      PushOverloads(L, std::move(overloads));
    }
  }
  static int Score(lua_State* L, int index) { return Stack<Function>::Score(L, index); }
  static Tessary::HandlerField<A...> Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    luaL_checktype(L, index, LUA_TFUNCTION);
    auto function = std::make_shared<LuaFunctionRef>(L, index);
    Function call = MakeDelegate<void, A...>(function);
    return {Tessary::ScriptHandler<A...>{std::move(function), std::move(call)}};
  }
};

}  // namespace rt::lua

namespace Tessary {

// Exposes a callback member of C to the scripts as a read/write field.
template <class C, class... A>
void AddCallbackField(rt::lua::Class<C>& cls, const std::string& name,
                      std::function<void(A...)> C::*field) {
  cls.Property(
      name, [field](const C& self) { return HandlerField<A...>{self.*field}; },
      [field](C& self, const HandlerField<A...>& value) { self.*field = value.action; });
}

}  // namespace Tessary
