#pragma once

#include <lua.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../runtime/lua/lua_test_util.h"
#include "lua/lua_script_mgr.h"

namespace test {

// Every entry of the Lua registry: what native code holds in the state.
inline int RegistrySize(lua_State* L) {
  int count = 0;
  lua_pushnil(L);
  while (lua_next(L, LUA_REGISTRYINDEX)) {
    ++count;
    lua_pop(L, 1);
  }
  return count;
}

// Scripts by module path, served to a fresh interpreter as its loader; remembers what was asked.
class ScriptFiles {
 public:
  // Forgets the previous interpreter, so that each test starts with a new one.
  ScriptFiles() {
    Tessary::LuaScriptMgr::Instance().Destroy();
    Tessary::LuaScriptMgr::Instance().SetLoader(
        [this](const std::string& path) -> std::optional<std::string> {
          asked.push_back(path);
          const auto found = files.find(path);
          if (found == files.end()) return std::nullopt;
          return found->second;
        });
  }
  ~ScriptFiles() { Tessary::LuaScriptMgr::Instance().Destroy(); }
  ScriptFiles(const ScriptFiles&) = delete;
  ScriptFiles& operator=(const ScriptFiles&) = delete;

  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
};

}  // namespace test
