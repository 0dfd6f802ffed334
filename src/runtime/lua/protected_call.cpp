/*
 * Runs Lua functions under lua_pcall, so an error becomes a false return instead of unwinding the
 * caller. The handler sits below the function during the call; success takes it from under the
 * results, while failure goes through FailCall, which drops it with the error.
 */
#include "runtime/lua/protected_call.h"

#include "runtime/core/debug_log.h"

namespace rt::lua {

int TracebackHandler(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (message == nullptr) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
      message = lua_tostring(L, -1);
    else
      message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  luaL_traceback(L, L, message, 1);
  return 1;
}

namespace {

// Logs the error on top of the stack, then pops it and the handler below it.
void FailCall(lua_State* L, std::string* error) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string message = text != nullptr ? std::string(text, length) : std::string("(no message)");
  lua_pop(L, 2);
  Debug::LogError(message);
  if (error != nullptr) *error = std::move(message);
}

}  // namespace

bool ProtectedCall(lua_State* L, int nargs, int nresults, std::string* error) {
  // With f, a, b in slots 1 to 3 and nargs 2, this is 3 - 2 = 1: f's own slot, which the insert
  // hands to the handler, moving f to 2.
  const int handler = lua_gettop(L) - nargs;
  lua_pushcfunction(L, TracebackHandler);
  lua_insert(L, handler);
  if (lua_pcall(L, nargs, nresults, handler) != LUA_OK) {
    FailCall(L, error);
    return false;
  }
  lua_remove(L, handler);
  return true;
}

bool ProtectedCallOverHandler(lua_State* L, int nargs, int nresults, std::string* error) {
  // For two arguments the handler is at -4, below the function at -3.
  if (lua_pcall(L, nargs, nresults, -(nargs + 2)) != LUA_OK) {
    FailCall(L, error);
    return false;
  }
  if (nresults == 0)
    lua_pop(L, 1);
  else
    lua_remove(L, -(nresults + 1));
  return true;
}

}  // namespace rt::lua
