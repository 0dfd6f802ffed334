#include "lua/lua_script_mgr.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_system.h"
#include "lua/bindings.h"
#include "lua/lua_exception.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/lua/maintenance.h"
#include "runtime/lua/native_call.h"
#include "runtime/lua/pb_module.h"
#include "runtime/lua/protected_call.h"
#include "runtime/lua/rapidjson_module.h"
#include "runtime/lua/stack_guard.h"

namespace Tessary {
namespace {

// Scripts are loaded as text only: precompiled chunks are not verified by the interpreter and
// could corrupt it.
constexpr const char* kLoadMode = "t";

// package.searchers entry for the script file cache; upvalue: the manager.
//   (module name) -> loader, path | message
int SearchScriptCache(lua_State* L) {
  const auto* manager = static_cast<const LuaScriptMgr*>(lua_touserdata(L, lua_upvalueindex(1)));
  std::string path = luaL_checkstring(L, 1);
  std::optional<std::string> bytes =
      rt::lua::CallNative(L, [&] { return manager->LuaLoader(path); });
  if (!bytes) {
    lua_pushfstring(L, "no script '%s' in the script cache", path.c_str());
    return 1;
  }
  const std::string chunk_name = "@" + path;
  if (luaL_loadbufferx(L, bytes->data(), bytes->size(), chunk_name.c_str(), kLoadMode) != LUA_OK) {
    luaL_error(L, "error loading module '%s' from the script cache:\n\t%s", lua_tostring(L, 1),
               lua_tostring(L, -1));
  }
  lua_pushlstring(L, path.data(), path.size());
  return 2;
}

// Makes the built-in modules loadable with require.
void AddBuiltinModules(lua_State* L) {
  lua_getglobal(L, LUA_LOADLIBNAME);
  lua_getfield(L, -1, "preload");
  lua_pushcfunction(L, rt::lua::OpenRapidJson);
  lua_setfield(L, -2, "rapidjson");
  lua_pushcfunction(L, rt::lua::OpenPb);
  lua_setfield(L, -2, "pb");
  lua_pop(L, 2);
}

// Makes the script-cache searcher the only one after package.preload: no module comes from the
// file system, as Lua source or as a native library. The file paths are emptied and
// package.loadlib goes too, so no native library is loaded by any other road.
void AddLoader(lua_State* L, const LuaScriptMgr& manager) {
  lua_getglobal(L, LUA_LOADLIBNAME);
  const int package = lua_gettop(L);
  lua_getfield(L, package, "searchers");
  const int searchers = lua_gettop(L);
  for (lua_Integer i = static_cast<lua_Integer>(lua_rawlen(L, searchers)); i >= 2; --i) {
    lua_pushnil(L);
    lua_rawseti(L, searchers, i);
  }
  lua_pushlightuserdata(L, const_cast<LuaScriptMgr*>(&manager));
  lua_pushcclosure(L, SearchScriptCache, 1);
  lua_rawseti(L, searchers, 2);
  for (const char* path : {"path", "cpath"}) {
    lua_pushliteral(L, "");
    lua_setfield(L, package, path);
  }
  lua_pushnil(L);
  lua_setfield(L, package, "loadlib");
  lua_settop(L, package - 1);
}

// load or loadfile with its mode argument, at upvalue 2, always text; upvalue 1: the stock
// function. The other arguments go through as given (an absent environment stays absent).
int LoadTextOnly(lua_State* L) {
  const auto mode = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
  if (lua_gettop(L) < mode) lua_settop(L, mode);
  lua_pushstring(L, kLoadMode);
  lua_replace(L, mode);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// dofile(filename): runs the file's text; a precompiled file is refused.
int DoFileTextOnly(lua_State* L) {
  const char* file = luaL_optstring(L, 1, nullptr);
  lua_settop(L, 1);
  if (luaL_loadfilex(L, file, kLoadMode) != LUA_OK) return lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

// The scripts' own loaders read text only: precompiled chunks are refused wherever they come
// from.
void MakeLoadersTextOnly(lua_State* L) {
  struct Loader {
    const char* name;
    lua_Integer mode;  // the position of its mode argument
  };
  for (const Loader loader : {Loader{"load", 3}, Loader{"loadfile", 2}}) {
    lua_getglobal(L, loader.name);
    lua_pushinteger(L, loader.mode);
    lua_pushcclosure(L, LoadTextOnly, 2);
    lua_setglobal(L, loader.name);
  }
  lua_pushcfunction(L, DoFileTextOnly);
  lua_setglobal(L, "dofile");
}

// Ends a protected call made above `base`: clears the stack back to it and, when the call
// failed, throws its error (with the traceback) as LuaException.
void FinishCall(lua_State* L, int base, int status) {
  if (status == LUA_OK) {
    lua_settop(L, base);
    return;
  }
  const char* text = lua_tostring(L, -1);
  std::string message = text != nullptr ? text : "(error object is not a string)";
  lua_settop(L, base);
  throw LuaException(message);
}

// Loads `code` under `chunk_name` and calls it with `args` (texts); throws LuaException.
void RunChunk(lua_State* L, std::string_view code, const std::string& chunk_name,
              std::initializer_list<std::string_view> args) {
  rt::lua::StackGuard guard(L);
  const int base = lua_gettop(L);
  lua_pushcfunction(L, rt::lua::TracebackHandler);
  int status = luaL_loadbufferx(L, code.data(), code.size(), chunk_name.c_str(), kLoadMode);
  if (status == LUA_OK) {
    for (std::string_view arg : args) lua_pushlstring(L, arg.data(), arg.size());
    status = lua_pcall(L, static_cast<int>(args.size()), 0, base + 1);
  }
  FinishCall(L, base, status);
}

// The global function `name` as a delegate of the shape void(A...); empty when the global (read
// raw, so no metamethod runs) is not a function.
template <class... A>
std::function<void(A...)> GlobalFunction(lua_State* L, const std::string& name) {
  rt::lua::StackGuard guard(L);
  lua_pushglobaltable(L);
  lua_pushlstring(L, name.data(), name.size());
  const bool found = lua_rawget(L, -2) == LUA_TFUNCTION;
  std::function<void(A...)> delegate;
  if (found)
    delegate = rt::lua::MakeDelegate<void, A...>(std::make_shared<rt::lua::LuaFunctionRef>(L, -1));
  lua_pop(L, 2);
  return delegate;
}

// Builds RuntimeContext; runs protected (arguments: platform, shipped version, version in use).
int DefineRuntimeContext(lua_State* L) {
  lua_createtable(L, 0, 7);
  const int context = lua_gettop(L);
  lua_pushboolean(L, 1);
  lua_setfield(L, context, LuaScriptMgr::kAndroidBuildFlag);
  lua_pushboolean(L, 1);
  lua_setfield(L, context, "VERSION_DISTRIBUTE");
  lua_pushboolean(L, 1);
  lua_setfield(L, context, "PKG_OVERSEA");
  lua_pushliteral(L, "Overseas");
  lua_setfield(L, context, "CHANNEL_ID");
  lua_pushvalue(L, 1);
  lua_setfield(L, context, "PLATFORM_NAME");
  lua_pushvalue(L, 2);
  lua_setfield(L, context, "APP_BUNDLE_VERSION");
  lua_pushvalue(L, 3);
  lua_setfield(L, context, "BUNDLE_VERSION");
  lua_pushglobaltable(L);
  lua_pushliteral(L, "RuntimeContext");
  lua_pushvalue(L, context);
  lua_rawset(L, -3);
  return 0;
}

// The registrations AddRegistration collected.
std::vector<void (*)(lua_State*)>& Registrations() {
  static std::vector<void (*)(lua_State*)> registrations;
  return registrations;
}

}  // namespace

LuaScriptMgr::LuaScriptMgr() : releases_(rt::lua::StateContext::Of(luaEnv).release_queue()) {
  lua_State* L = luaEnv;
  AddBuiltinModules(L);
  AddLoader(L, *this);
  MakeLoadersTextOnly(L);
  OpenBindings(L);
  for (auto* open : Registrations()) open(L);
}

void LuaScriptMgr::AddRegistration(void (*open)(lua_State* L)) { Registrations().push_back(open); }

void LuaScriptMgr::Startup(const std::string& entryFileName) {
  AddLuaMacros(luaEnv);
  RunChunk(luaEnv, "require(...)", "ScriptManager", {entryFileName});
}

void LuaScriptMgr::AddLuaMacros(lua_State* L) {
  rt::lua::StackGuard guard(L);
  EngineSystem* engine = EngineSystem::Instance();
  const std::string platform = engine != nullptr ? engine->Platform() : std::string();
  const std::string shipped =
      engine != nullptr ? engine->AppBundleVersion()->ToString() : Version::Empty()->ToString();
  const std::string required =
      engine != nullptr ? engine->RequiredVersion()->ToString() : Version::Empty()->ToString();
  lua_pushcfunction(L, DefineRuntimeContext);
  rt::lua::Stack<std::string>::Push(L, platform);
  rt::lua::Stack<std::string>::Push(L, shipped);
  rt::lua::Stack<std::string>::Push(L, required);
  rt::lua::ProtectedCall(L, 3, 0);
}

void LuaScriptMgr::DoString(const std::string& str, const std::string& chunkName) {
  RunChunk(luaEnv, str, chunkName, {});
}

ACTION LuaScriptMgr::GetFunction(const std::string& funcName) const {
  return GlobalFunction<>(luaEnv, funcName);
}

ACTION_FLOAT LuaScriptMgr::GetFunctionInt(const std::string& funcName) const {
  return GlobalFunction<float>(luaEnv, funcName);
}

ACTION_STRING LuaScriptMgr::GetFunctionString(const std::string& funcName) const {
  return GlobalFunction<const std::string&>(luaEnv, funcName);
}

void LuaScriptMgr::CallFunction(const std::string& funcName) const {
  if (ACTION function = GetFunction(funcName)) function();
}

void LuaScriptMgr::CallFunctionRaising(const std::string& funcName, float arg) {
  lua_State* L = luaEnv;
  rt::lua::StackGuard guard(L);
  const int base = lua_gettop(L);
  lua_pushcfunction(L, rt::lua::TracebackHandler);
  lua_pushglobaltable(L);
  lua_pushlstring(L, funcName.data(), funcName.size());
  if (lua_rawget(L, -2) != LUA_TFUNCTION) {
    lua_settop(L, base);
    return;
  }
  lua_remove(L, -2);
  lua_pushnumber(L, arg);
  FinishCall(L, base, lua_pcall(L, 1, 0, base + 1));
}

void LuaScriptMgr::Update() { rt::lua::Maintenance::Tick(luaEnv, *releases_); }

std::string LuaScriptMgr::Traceback() const {
  rt::lua::StackGuard guard(luaEnv);
  luaL_traceback(luaEnv, luaEnv, nullptr, 1);
  std::string traceback = lua_tostring(luaEnv, -1);
  lua_pop(luaEnv, 1);
  return traceback;
}

std::optional<std::string> LuaScriptMgr::LuaLoader(std::string& url) const {
  std::replace(url.begin(), url.end(), '.', '/');
  if (!m_Loader) return std::nullopt;
  return m_Loader(url);
}

}  // namespace Tessary
