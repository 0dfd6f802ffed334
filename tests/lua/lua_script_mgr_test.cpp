/*
 * Runs scripts through the process-wide Lua manager and checks where modules come from, how errors
 * come out and how native code calls script functions. A map of script texts serves as the loader
 * and notes each path asked for, so the tests can tell a lookup from a cached module. Script
 * errors reach C++ as exceptions from DoString, while CallFunction logs them. The interpreter is
 * renewed around each test, but the engine object of the last test is static and has to be left in
 * its usual state.
 */
#include "lua/lua_script_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_system.h"
#include "engine/version.h"
#include "lua/lua_exception.h"
#include "lua_host_test_util.h"
#include "runtime/core/debug_log.h"
#include "temp_dir.h"

namespace {

using Tessary::LuaException;
using Tessary::LuaScriptMgr;

class LuaScriptMgrTest : public testing::Test {
 protected:
  // Runs before `scripts` is destroyed, so the interpreter of the test is still there to look at.
  void TearDown() override { EXPECT_EQ(lua_gettop(L()), 0); }

  static LuaScriptMgr& Mgr() { return LuaScriptMgr::Instance(); }
  static lua_State* L() { return Mgr().LuaEnv(); }
  static std::string Eval(const std::string& expression) { return test::EvalLua(L(), expression); }
  // The error DoString raises, or "" when it ran.
  static std::string DoStringError(const std::string& code, const std::string& chunk = "test") {
    try {
      Mgr().DoString(code, chunk);
    } catch (const LuaException& e) {
      return e.what();
    }
    return "";
  }

  // Its constructor renews the interpreter and installs the loader before the test body runs.
  test::ScriptFiles scripts;
};

TEST_F(LuaScriptMgrTest, RequireAsksTheCacheForTheSlashedPathAndNamesTheChunkByIt) {
  // A loaded chunk gets the module name and the loader's extra value as its arguments; the second
  // one is returned here to show the slashed path.
  scripts.files["a/b/c"] = "return {source = debug.getinfo(1, 'S').source, arg = select(2, ...)}";
  ASSERT_EQ(DoStringError("m = require 'a.b.c'"), "");
  EXPECT_EQ(scripts.asked, std::vector<std::string>{"a/b/c"});
  EXPECT_EQ(Eval("m.source"), "@a/b/c");
  EXPECT_EQ(Eval("m.arg"), "a/b/c");
  EXPECT_EQ(Eval("package.loaded['a.b.c'] == m"), "true");
  // Answered from package.loaded, so the loader is not asked again.
  ASSERT_EQ(DoStringError("require 'a.b.c'"), "");
  EXPECT_EQ(scripts.asked.size(), 1u);
}

TEST_F(LuaScriptMgrTest, AModuleNobodyHasIsTheInterpretersModuleNotFoundError) {
  const std::string error = DoStringError("require 'x.y'");
  EXPECT_NE(error.find("module 'x.y' not found"), std::string::npos) << error;
  EXPECT_NE(error.find("no script 'x/y' in the script cache"), std::string::npos) << error;
  // Without any loader the cache simply has nothing.
  Mgr().SetLoader(nullptr);
  EXPECT_NE(DoStringError("require 'z'").find("module 'z' not found"), std::string::npos);
}

TEST_F(LuaScriptMgrTest, ScriptsLoadAsTextOnly) {
  ASSERT_EQ(DoStringError("compiled = string.dump(function() return 1 end)"), "");
  lua_getglobal(L(), "compiled");
  // The assignment stops at the first zero byte. What remains still begins with the signature of a
  // precompiled chunk, which is enough to have it refused.
  scripts.files["compiled"] = lua_tostring(L(), -1);
  lua_pop(L(), 1);
  scripts.files["broken"] = "return {";
  struct Case {
    const char* code;
    const char* error;
  };
  const Case cases[] = {
      {"require 'compiled'", "attempt to load a binary chunk"},
      {"require 'broken'", "error loading module 'broken' from the script cache"},
  };
  for (const Case& c : cases) {
    const std::string error = DoStringError(c.code);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " -> " << error;
  }
  EXPECT_NE(DoStringError(scripts.files["compiled"]).find("attempt to load a binary chunk"),
            std::string::npos);
}

// Every other road to code a script could take: module files of the working folder (as text,
// precompiled, or a native library), the native library loader, and the scripts' own loaders
// given precompiled chunks.
TEST_F(LuaScriptMgrTest, RequireReachesOnlyTheCacheAndTheLoadersTakeTextOnly) {
  namespace fs = std::filesystem;
  test::TempDir folder;
  struct WorkingFolder {
    fs::path previous = fs::current_path();
    ~WorkingFolder() { fs::current_path(previous); }
  } restore;
  // `restore` has noted the previous folder by now. Being declared after `folder` it is destroyed
  // first, so the process leaves the temporary folder before that goes away.
  fs::current_path(folder.path());
  ASSERT_EQ(DoStringError("compiled = string.dump(function() return 'compiled' end)"), "");
  lua_getglobal(L(), "compiled");
  std::size_t size = 0;
  const char* bytes = lua_tolstring(L(), -1, &size);
  // Built with its length, since precompiled code contains zero bytes.
  const std::string bytecode(bytes, size);
  lua_pop(L(), 1);
  const auto write = [&](const fs::path& path, const std::string& content) {
    fs::create_directories((folder.path() / path).parent_path());
    std::ofstream(folder.path() / path, std::ios::binary) << content;
  };
  // The files lie where the usual search patterns ./?.lua, ./?/init.lua and ./?.so would find
  // them, so a lookup in the working folder would show up.
  write("x/y.lua", "return 'source in the working folder'");
  write("p/q.lua", bytecode);
  write("m/init.lua", "return 'package in the working folder'");
  write("n.so", "not a library");
  write("chunk.luac", bytecode);
  write("text.lua", "return 'text file'");

  // One entry for preloaded modules and one for the script cache.
  EXPECT_EQ(Eval("#package.searchers"), "2");
  EXPECT_EQ(Eval("package.path .. package.cpath"), "");
  EXPECT_EQ(Eval("package.loadlib"), "nil");
  for (const char* module : {"x.y", "p.q", "m", "n"}) {
    const std::string error = DoStringError(std::string("require '") + module + "'");
    EXPECT_NE(error.find(std::string("module '") + module + "' not found"), std::string::npos)
        << module << " -> " << error;
    // The not-found message lists the places tried; a "./" in it would mean the working folder was
    // searched.
    EXPECT_EQ(error.find("./"), std::string::npos) << module << " -> " << error;
  }

  struct Case {
    const char* expression;
    const char* result;  // found in the expression's value
  };
  // The mode argument makes no difference: precompiled code is refused even with 'b', and source
  // text loads with it. The environment argument still works, so `return x` with {x = 5} gives 5.
  const Case cases[] = {
      {"select(2, load(compiled))", "attempt to load a binary chunk"},
      {"select(2, load(compiled, 'c', 'b'))", "attempt to load a binary chunk"},
      {"select(2, load(compiled, 'c', 'bt', {}))", "attempt to load a binary chunk"},
      {"load('return 1', 'c', 'b')()", "1"},
      {"load('return x', 'c', 't', {x = 5})()", "5"},
      {"select(2, loadfile('chunk.luac'))", "attempt to load a binary chunk"},
      {"select(2, loadfile('chunk.luac', 'b'))", "attempt to load a binary chunk"},
      {"loadfile('text.lua')()", "text file"},
      {"dofile('text.lua')", "text file"},
      {"select(2, pcall(dofile, 'chunk.luac'))", "attempt to load a binary chunk"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Eval(c.expression).find(c.result), std::string::npos) << c.expression;
  }
}

TEST_F(LuaScriptMgrTest, ALoaderFailureIsALuaError) {
  // A C++ exception in the loader must not unwind through the interpreter; it arrives in the
  // script as an ordinary error with the same message.
  Mgr().SetLoader([](const std::string&) -> std::optional<std::string> {
    throw std::runtime_error("disk broke");
  });
  const std::string error = DoStringError("require 'any'");
  EXPECT_NE(error.find("disk broke"), std::string::npos) << error;
}

TEST_F(LuaScriptMgrTest, BuiltinModulesComeBeforeTheCache) {
  ASSERT_EQ(DoStringError("json = require('rapidjson').encode({1, 2})\n"
                          "pb_type = require('pb').type('no.Such')"),
            "");
  EXPECT_EQ(Eval("json"), "[1,2]");
  EXPECT_EQ(Eval("pb_type"), "nil");
  // Both modules came without a question to the loader, so a script of the same name could not
  // replace them.
  EXPECT_TRUE(scripts.asked.empty());
}

TEST_F(LuaScriptMgrTest, DoStringErrorsCarryTheChunkNameAndATraceback) {
  const std::string error = DoStringError("local x = nil; x.y = 1", "Chunky");
  EXPECT_NE(error.find("[string \"Chunky\"]:1:"), std::string::npos) << error;
  EXPECT_NE(error.find("stack traceback:"), std::string::npos) << error;
  // An error in compiling names its chunk and line just like one raised while running.
  EXPECT_NE(DoStringError("this is not lua").find("[string \"test\"]:1:"), std::string::npos);
  // The interpreter goes on.
  ASSERT_EQ(DoStringError("ok = true"), "");
  EXPECT_EQ(Eval("ok"), "true");
  EXPECT_NE(Mgr().Traceback().find("stack traceback:"), std::string::npos);
}

TEST_F(LuaScriptMgrTest, GlobalFunctionsAsDelegates) {
  ASSERT_EQ(DoStringError("calls = ''\n"
                          "function plain() calls = calls .. 'plain;' end\n"
                          "function number(f) calls = calls .. string.format('%g;', f) end\n"
                          "function text(s) calls = calls .. s .. ';' end\n"
                          "function fails() error('nope') end\n"
                          "notAFunction = 5"),
            "");
  Mgr().GetFunction("plain")();
  // Despite its name this delegate passes a float: 2.5 arrives without being cut to 2.
  Mgr().GetFunctionInt("number")(2.5f);
  Mgr().GetFunctionString("text")("hi");
  Mgr().CallFunction("plain");
  // A missing function is passed over without an error, so it leaves nothing in `calls`.
  Mgr().CallFunction("missing");
  EXPECT_EQ(Eval("calls"), "plain;2.5;hi;plain;");
  // A global of another type counts as missing too, and the caller gets an empty delegate it can
  // test.
  for (const char* name : {"missing", "notAFunction"}) {
    EXPECT_FALSE(Mgr().GetFunction(name)) << name;
    EXPECT_FALSE(Mgr().GetFunctionInt(name)) << name;
    EXPECT_FALSE(Mgr().GetFunctionString(name)) << name;
  }
  rt::LogCapture capture;
  // An error inside the function goes to the log and does not reach the caller as an exception.
  Mgr().CallFunction("fails");
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "nope"));
}

TEST_F(LuaScriptMgrTest, UpdateReleasesDelegatesDroppedOnAnyThread) {
  ASSERT_EQ(DoStringError("function f() end"), "");
  const int before = test::RegistryFunctions(L());
  // Each delegate holds a registry entry of its own, even for the same function, hence two more.
  ACTION here = Mgr().GetFunction("f");
  ACTION there = Mgr().GetFunction("f");
  EXPECT_EQ(test::RegistryFunctions(L()), before + 2);
  here = nullptr;
  // The callback is moved into the lambda, so the worker thread is the one that drops the last
  // copy.
  std::thread worker([callback = std::move(there)]() mutable { callback = nullptr; });
  worker.join();
  // Dropping a delegate does not touch the interpreter, on this thread or on another; the entries
  // wait until Update releases them.
  EXPECT_EQ(test::RegistryFunctions(L()), before + 2);
  Mgr().Update();
  EXPECT_EQ(test::RegistryFunctions(L()), before);
}

TEST_F(LuaScriptMgrTest, RuntimeContextIsBuiltFromTheEngineSystem) {
  // Static, so the engine object lives on after the test, together with whatever is set on it.
  static const auto engine = std::make_shared<Tessary::EngineSystem>();
  {
    rt::LogCapture quiet;
    engine->Init(rt::Ref<rt::Behaviour>(), false, nullptr);
  }
  ASSERT_EQ(Tessary::EngineSystem::Instance(), engine.get());
  engine->SetPlatform("Android");
  engine->SetRequiredVersion(Tessary::Version::FromString("7.1.3"));

  LuaScriptMgr::AddLuaMacros(L());
  EXPECT_EQ(Eval("RuntimeContext.PLATFORM_NAME"), "Android");
  // No app version has been set yet, so the default shows; the bundle version comes from the
  // required version above.
  EXPECT_EQ(Eval("RuntimeContext.APP_BUNDLE_VERSION"), "0.0.0");
  EXPECT_EQ(Eval("RuntimeContext.BUNDLE_VERSION"), "7.1.3");
  EXPECT_EQ(Eval("RuntimeContext.CHANNEL_ID"), "Overseas");
  for (const char* flag : {LuaScriptMgr::kAndroidBuildFlag, "VERSION_DISTRIBUTE", "PKG_OVERSEA"})
    EXPECT_EQ(Eval(std::string("RuntimeContext.") + flag + " == true"), "true") << flag;
  // Four values and three flags make seven, so an additional entry would be noticed.
  EXPECT_EQ(Eval("(function() local n = 0 for _ in pairs(RuntimeContext) do n = n + 1 end "
                 "return n end)()"),
            "7");

  // Values go in as they are, whatever they hold.
  engine->SetPlatform("it's \"odd\"\n]]");
  engine->SetAppBundleVersion(Tessary::Version::FromString("7.1.0"));
  // Calling it again brings the changed values into the same interpreter.
  LuaScriptMgr::AddLuaMacros(L());
  EXPECT_EQ(Eval("RuntimeContext.PLATFORM_NAME == \"it's \\\"odd\\\"\\n]]\""), "true");
  EXPECT_EQ(Eval("RuntimeContext.APP_BUNDLE_VERSION"), "7.1.0");
  // Puts the platform back, because the engine object outlives the test.
  engine->SetPlatform("Android");
}

}  // namespace
