#include <algorithm>
#include <string>
#include <utility>

#include "engine/http_client.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"

namespace rt::lua {

// Request headers from Lua: an array of {name, value} pairs keeps its order; a table of
// name = value entries is sent sorted by name, since a Lua table has no order of its own.
template <>
struct Stack<rt::HttpHeaderList> {
  static int Score(lua_State* L, int index) {
    return lua_istable(L, index) ? kExactMatch : lua_isnil(L, index) ? kNearMatch : kNoMatch;
  }
  static rt::HttpHeaderList Get(lua_State* L, int index) {
    rt::HttpHeaderList headers;
    if (lua_isnil(L, index)) return headers;
    luaL_checktype(L, index, LUA_TTABLE);
    index = lua_absindex(L, index);
    const lua_Integer pairs = static_cast<lua_Integer>(luaL_len(L, index));
    if (pairs > 0) {
      for (lua_Integer i = 1; i <= pairs; ++i) {
        lua_rawgeti(L, index, i);
        luaL_argcheck(L, lua_istable(L, -1), index, "headers: expected {name, value} pairs");
        lua_rawgeti(L, -1, 1);
        lua_rawgeti(L, -2, 2);
        headers.emplace_back(luaL_checkstring(L, -2), luaL_checkstring(L, -1));
        lua_pop(L, 3);
      }
      return headers;
    }
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
      luaL_argcheck(L, lua_type(L, -2) == LUA_TSTRING, index, "headers: names must be strings");
      headers.emplace_back(lua_tostring(L, -2), luaL_checkstring(L, -1));
      lua_pop(L, 1);
    }
    std::sort(headers.begin(), headers.end());
    return headers;
  }
};

}  // namespace rt::lua

namespace Tessary {

void OpenHttpBindings(lua_State* L) {
  using Quillory::HttpClient;
  rt::lua::Class<HttpClient>("Quillory.HttpClient")
      .Method("HttpGet", &HttpClient::HttpGet)
      .Method("HttpPut", &HttpClient::HttpPut)
      .Method("HttpPost", &HttpClient::HttpPost)
      .Method("SendWebHttpRequest", &HttpClient::SendWebHttpRequest)
      .Method("Hash_SHA256", &HttpClient::Hash_SHA256)
      .Register(L);
}

}  // namespace Tessary
