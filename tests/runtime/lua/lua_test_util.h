#pragma once

#include <lua.hpp>
#include <string>

#include "runtime/lua/stack.h"

namespace test {

// Runs a chunk; returns its error text, or "" when it ran.
inline std::string RunLua(lua_State* L, const std::string& code) {
  if (luaL_dostring(L, code.c_str()) == LUA_OK) {
    lua_settop(L, 0);
    return "";
  }
  std::string error = lua_tostring(L, -1);
  lua_settop(L, 0);
  return error;
}

// Evaluates a Lua expression and returns it as text through tostring ("<error: ...>" when it
// fails).
inline std::string EvalLua(lua_State* L, const std::string& expression) {
  if (luaL_dostring(L, ("return tostring(" + expression + ")").c_str()) != LUA_OK) {
    std::string error = "<error: " + std::string(lua_tostring(L, -1)) + ">";
    lua_settop(L, 0);
    return error;
  }
  std::string value = lua_tostring(L, -1);
  lua_settop(L, 0);
  return value;
}

// Pushes value and makes it the script global name.
template <class T>
void SetLuaGlobal(lua_State* L, const char* name, const T& value) {
  rt::lua::Stack<T>::Push(L, value);
  lua_setglobal(L, name);
}

// How many registry entries hold a function: the references native code keeps.
inline int RegistryFunctions(lua_State* L) {
  int count = 0;
  lua_pushnil(L);
  while (lua_next(L, LUA_REGISTRYINDEX)) {
    if (lua_type(L, -1) == LUA_TFUNCTION) ++count;
    lua_pop(L, 1);
  }
  return count;
}

}  // namespace test
