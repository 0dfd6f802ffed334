#pragma once

#include <lua.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "resources/base_resource_manager.h"
#include "resources/load_bundle_task.h"
#include "runtime/core/actions.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/stack_guard.h"

// Arguments of the package and asset loads as the scripts pass them: lists of names and
// callbacks given the object a one-object callback passes.
namespace Tessary {

// A list of names from the scripts: a StringList, a table of strings, or nil (no list at all).
struct ScriptNames {
  bool given = false;
  std::vector<std::string> names;

  BaseResourceManager::NameList List() const {
    if (!given) return std::nullopt;
    return std::span<const std::string>(names);
  }
};

// A Lua function (or nil) given the object a one-object callback passes, as the scripts know
// it: a package task, a StringList, an ObjectDictionary, a UObjectDictionary, or nil.
struct ScriptCallback {
  ACTION_SYSOBJECT function;
};

// The sender of a callback, pushed as its own class.
struct Sender {
  std::shared_ptr<rt::SystemObject> object;
};

}  // namespace Tessary

namespace rt::lua {

template <>
struct Stack<Tessary::ScriptNames> {
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    if (lua_istable(L, index)) return kExactMatch;
    return Stack<Tessary::LuaType::StringList>::Score(L, index);
  }
  // A table element that is no string is an argument error.
  static Tessary::ScriptNames Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    if (!lua_istable(L, index)) return {true, Stack<Tessary::LuaType::StringList>::Get(L, index)};
    std::vector<std::string> names;
    const lua_Unsigned count = lua_rawlen(L, index);
    for (lua_Unsigned i = 1; i <= count; ++i) {
      lua_rawgeti(L, index, static_cast<lua_Integer>(i));
      if (lua_type(L, -1) != LUA_TSTRING) luaL_argerror(L, index, "a list of names holds strings");
      std::size_t length = 0;
      const char* text = lua_tolstring(L, -1, &length);
      names.emplace_back(text, length);
      lua_pop(L, 1);
    }
    return {true, std::move(names)};
  }
};

template <>
struct Stack<Tessary::Sender> {
  static void Push(lua_State* L, const Tessary::Sender& sender) {
    namespace LuaType = Tessary::LuaType;
    const std::shared_ptr<rt::SystemObject>& object = sender.object;
    if (auto task = std::dynamic_pointer_cast<Tessary::LoadBundleTask>(object)) {
      Stack<std::shared_ptr<Tessary::LoadBundleTask>>::Push(L, task);
    } else if (auto names = std::dynamic_pointer_cast<LuaType::StringList>(object)) {
      Stack<std::shared_ptr<LuaType::StringList>>::Push(L, names);
    } else if (auto values = std::dynamic_pointer_cast<LuaType::ObjectDictionary>(object)) {
      Stack<std::shared_ptr<LuaType::ObjectDictionary>>::Push(L, values);
    } else if (auto assets = std::dynamic_pointer_cast<LuaType::UObjectDictionary>(object)) {
      Stack<std::shared_ptr<LuaType::UObjectDictionary>>::Push(L, assets);
    } else {
      lua_pushnil(L);
    }
  }
};

template <>
struct Stack<Tessary::ScriptCallback> {
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    return lua_type(L, index) == LUA_TFUNCTION ? kExactMatch : kNoMatch;
  }
  static Tessary::ScriptCallback Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return {};
    luaL_checktype(L, index, LUA_TFUNCTION);
    return {[function = std::make_shared<LuaFunctionRef>(L, index)](
                const std::shared_ptr<rt::SystemObject>& sender) {
      if (!function->Usable()) {
        LogUnusableDelegate();
        return;
      }
      StackGuard guard(function->state());
      CallLua(*function, 0, Tessary::Sender{sender});
    }};
  }
};

}  // namespace rt::lua
