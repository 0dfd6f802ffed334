#pragma once

#include <functional>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/plain_singleton.h"
#include "runtime/core/actions.h"
#include "runtime/lua/state.h"
#include "runtime/lua/state_context.h"

namespace Tessary {

// Takes a module path ("ui/main") and gives the script's bytes, or nothing when it has none.
using LuaLoaderDelegate = std::function<std::optional<std::string>(const std::string& path)>;

// The one Lua interpreter of the process, made on first use (when the first script file cache is
// created) and never closed: the built-in modules "rapidjson" and "pb", the registrations of
// the script-facing classes, and a module searcher that serves `require` from the script file
// cache. `require` reaches nothing else (no file of the working folder or the system, no native
// library), and load, loadfile and dofile take text only. Main thread only.
class LuaScriptMgr : public PlainSingleton<LuaScriptMgr> {
 public:
  // The key of RuntimeContext's Android-build flag.
  static constexpr const char* kAndroidBuildFlag = "RUNTIME_ANDROID";
  // The entry module Script starts.
  static constexpr const char* kEntryModule = "Launcher";

  LuaScriptMgr();

  // Registrations of script-facing classes from layers above this one (the application shell),
  // run after the built-in ones by every interpreter made afterwards. Call at start, before
  // the interpreter is first used.
  static void AddRegistration(void (*open)(lua_State* L));

  lua_State* LuaEnv() const { return luaEnv; }

  // The current file loader: the last script file cache created sets it.
  const LuaLoaderDelegate& Loader() const { return m_Loader; }
  void SetLoader(LuaLoaderDelegate loader) { m_Loader = std::move(loader); }

  // Defines RuntimeContext, then runs require(entryFileName) as a chunk named "ScriptManager".
  // Throws LuaException when the module is missing or raises an error.
  void Startup(const std::string& entryFileName);
  // Sets the global table RuntimeContext: the Android-build flag, VERSION_DISTRIBUTE and
  // PKG_OVERSEA (all true), CHANNEL_ID 'Overseas', PLATFORM_NAME (the engine system's platform),
  // APP_BUNDLE_VERSION (the shipped content version) and BUNDLE_VERSION (the version in use).
  static void AddLuaMacros(lua_State* L);
  // Runs a chunk of Lua text under a chunk name; throws LuaException when it does not load or
  // raises an error.
  void DoString(const std::string& str, const std::string& chunkName);

  // The global function of that name as a delegate; empty when the global is not a function.
  ACTION GetFunction(const std::string& funcName) const;
  // Its argument is a float, whatever the name says.
  ACTION_FLOAT GetFunctionInt(const std::string& funcName) const;
  ACTION_STRING GetFunctionString(const std::string& funcName) const;
  // Calls the global function of that name, when there is one.
  void CallFunction(const std::string& funcName) const;

  // Calls the global function of that name, when there is one, with a float. Unlike the
  // delegates, which log a Lua error, it throws the error (with its traceback) as LuaException.
  void CallFunctionRaising(const std::string& funcName, float arg);

  // The per-frame maintenance tick: releases the script references native code dropped.
  void Update();
  // The interpreter's current stack traceback.
  std::string Traceback() const;

  // What the module searcher calls for `require`: turns every '.' of the name into '/' (in
  // place) and gives what the loader gives for that path; nothing without a loader.
  std::optional<std::string> LuaLoader(std::string& url) const;

 private:
  rt::lua::State luaEnv;
  // Kept to spare the tick a registry lookup.
  std::shared_ptr<rt::lua::ReleaseQueue> releases_;
  LuaLoaderDelegate m_Loader;
};

}  // namespace Tessary
