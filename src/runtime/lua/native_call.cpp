/*
 * Puts the calling code's position before a message and raises it in Lua.
 */
#include "runtime/lua/native_call.h"

namespace rt::lua {

void RaiseError(lua_State* L, const std::string& message) {
  luaL_where(L, 1);
  lua_pushlstring(L, message.data(), message.size());
  lua_concat(L, 2);
  lua_error(L);
  __builtin_unreachable();
}

}  // namespace rt::lua
