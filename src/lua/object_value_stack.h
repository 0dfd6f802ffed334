#pragma once

#include <lua.hpp>

#include "engine/object_value.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/stack.h"

namespace Tessary::LuaType {

// A Lua value kept in a native container (a table, a function, an instance of a bound class),
// held by a registry reference that is released at the maintenance tick after the last holder
// drops it, on any thread.
class LuaScriptValue final : public ScriptValue {
 public:
  // The value at `index` of L's stack; on the main thread.
  LuaScriptValue(lua_State* L, int index) : ref_(L, index) {}

  // Pushes the value onto L; nil when it belongs to another state or cannot be used here.
  void Push(lua_State* L) const;

 private:
  rt::lua::LuaFunctionRef ref_;
};

}  // namespace Tessary::LuaType

namespace rt::lua {

// "Any object": nil is nothing; booleans, integers, numbers and strings are themselves; an
// engine object is the object (a destroyed one reads as nil); every other value is kept as a
// LuaScriptValue and comes back as the same Lua value.
template <>
struct Stack<Tessary::LuaType::ObjectValue> {
  static void Push(lua_State* L, const Tessary::LuaType::ObjectValue& value);
  static int Score(lua_State*, int) { return kLooseMatch; }
  static Tessary::LuaType::ObjectValue Get(lua_State* L, int index);
};

}  // namespace rt::lua
