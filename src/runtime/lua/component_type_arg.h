#pragma once

#include <lua.hpp>

#include "runtime/lua/stack.h"
#include "runtime/lua/type_object.h"
#include "runtime/types/component_type.h"

namespace rt::lua {

// A component type from Lua: a type object or class table of an engine class
// (`typeof(Image)`, `Image`), or a name: the dotted name of such a class table ("Transform",
// "Quillory.LuaBehaviour"), else a registered type name ("rt.Image"). An unknown name is an
// argument error.
template <>
struct Stack<ComponentType> {
  static int Score(lua_State* L, int index);
  static ComponentType Get(lua_State* L, int index);
};

}  // namespace rt::lua
