#pragma once

#include <lua.hpp>

#include "runtime/lua/stack.h"
#include "runtime/lua/type_object.h"
#include "runtime/types/component_type.h"

namespace rt::lua {

// A component type from Lua: a type object or class table of an engine class
// (`typeof(Image)`, `Image`), or a registered type name ("Image", "Quillory.LuaBehaviour").
template <>
struct Stack<ComponentType> {
  static int Score(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) return kExactMatch;
    return Stack<TypeObject>::Score(L, index);
  }
  static ComponentType Get(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
      auto type = ComponentType::FromName(lua_tostring(L, index));
      if (!type) luaL_argerror(L, index, "no component type of that name");
      return *type;
    }
    const ClassInfo& cls = Stack<TypeObject>::Get(L, index).info();
    if (cls.holding != Holding::Engine) luaL_argerror(L, index, "not a component type");
    return ComponentType(*cls.cpp_type, [&cls](const Component& component) {
      return cls.from_object(const_cast<Component*>(&component)) != nullptr;
    });
  }
};

}  // namespace rt::lua
