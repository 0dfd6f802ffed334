#pragma once

#include <lua.hpp>

namespace rt::lua {

// Registers the engine's math values for the scripts as the globals Vector2, Vector3, Vector4,
// Quaternion and Color: constructors (Vector3(1, 2, 3) or Vector3.New(1, 2, 3)), components as
// fields, the engine's properties, methods and static functions, and the arithmetic and
// comparison operators. Each value is its own copy; the named constants (Vector3.up,
// Color.white, ...) give a new value on every read.
void RegisterMathTypes(lua_State* L);

}  // namespace rt::lua
