#pragma once

#include <lua.hpp>
#include <memory>
#include <utility>

#include "runtime/core/actions.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/invoker.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/stack.h"

namespace Tessary {

// A script function set as a native callback, kept with the function itself so that the field
// reads back as that same function.
struct ScriptCallback {
  std::shared_ptr<rt::lua::LuaFunctionRef> function;
  ACTION call;

  void operator()() const { call(); }
};

// One native ACTION field as the scripts see it: a function or nil.
struct CallbackField {
  ACTION action;
};

}  // namespace Tessary

namespace rt::lua {

// A callback a script set reads as its own function; one set natively reads as a function that
// calls it; none reads as nil.
template <>
struct Stack<Tessary::CallbackField> {
  static void Push(lua_State* L, const Tessary::CallbackField& field) {
    if (!field.action) {
      lua_pushnil(L);
    } else if (const auto* script = field.action.target<Tessary::ScriptCallback>()) {
      Stack<std::shared_ptr<LuaFunctionRef>>::Push(L, script->function);
    } else {
      Overloads overloads;
      overloads.name = "callback";
      overloads.invokers.push_back(MakeInvoker(field.action));
      PushOverloads(L, std::move(overloads));
    }
  }
  static int Score(lua_State* L, int index) { return Stack<ACTION>::Score(L, index); }
  static Tessary::CallbackField Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    luaL_checktype(L, index, LUA_TFUNCTION);
    auto function = std::make_shared<LuaFunctionRef>(L, index);
    ACTION call = MakeDelegate<void>(function);
    return {Tessary::ScriptCallback{std::move(function), std::move(call)}};
  }
};

}  // namespace rt::lua
