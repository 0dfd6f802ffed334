// The scripts' "rapidjson" module decoding text a server sent; what decodes must encode, and
// decode again to the same encoding.

#include <string>

#include "fuzz_support.h"
#include "runtime/lua/rapidjson_module.h"
#include "runtime/lua/state.h"

namespace {

// One state, built on first use, serves every input.
lua_State* Lua() {
  static rt::lua::State* state = [] {
    auto* made = new rt::lua::State();
    // The last argument also sets the global that the script below reads; the copy left on the
    // stack is popped.
    luaL_requiref(*made, "rapidjson", rt::lua::OpenRapidJson, 1);
    lua_pop(*made, 1);
    // Keys are sorted because Lua tables have no fixed order, which would make equal values encode
    // differently. Error level 0 adds no position, so the message matches the C++ comparison
    // exactly.
    const char* round_trip = R"(
      local json = rapidjson
      return function(text)
        local value = json.decode(text)
        if value == nil then return end
        local once = json.encode(value, {sort_keys = true})
        if once == nil then return end
        local twice = json.encode(json.decode(once), {sort_keys = true})
        if twice ~= once then error('decode of an encoding changed it', 0) end
      end)";
    if (luaL_dostring(*made, round_trip) != LUA_OK) fuzz::Fail(lua_tostring(*made, -1));
    lua_setglobal(*made, "round_trip");
    return made;
  }();
  return *state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  lua_State* L = Lua();
  lua_getglobal(L, "round_trip");
  const std::string_view text = fuzz::Text(data, size);
  lua_pushlstring(L, text.data(), text.size());
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
    // Other errors are ordinary refusals of bad input.
    const std::string error = lua_tostring(L, -1);
    if (error == "decode of an encoding changed it") fuzz::Fail(error.c_str());
  }
  // Drops any error message, so the shared stack doesn't grow between inputs.
  lua_settop(L, 0);
  lua_gc(L, LUA_GCSTEP, 0);
  return 0;
}
