/*
 * Checks that Lua's require finds modules inside a script package, through a script cache tied to
 * the package cache. The script cache is initialised first and the package loaded afterwards by a
 * task, so the same require is seen to fail and then succeed. The script manager is shared by the
 * whole program, so the fixture destroys its state around each test.
 */
#include "lua/lua_file_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../lua/lua_host_test_util.h"
#include "engine/engine_system.h"
#include "lua/lua_exception.h"
#include "lua/lua_script_mgr.h"
#include "package_fixture.h"
#include "resources/load_bundle_task.h"

namespace {

using Tessary::BundleCache;
using Tessary::LoadBundleTask;
using Tessary::LuaFileCache;
using Tessary::LuaScriptMgr;
using test::EngineEnvironment;
using test::PackedContent;
using ::testing::HasSubstr;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

class LuaFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { LuaScriptMgr::Instance().Destroy(); }
  void TearDown() override { LuaScriptMgr::Instance().Destroy(); }

  // Loads the packages with a package load task, as start-up does, and keeps them loaded
  // through the cache's own references.
  void LoadPackages(const std::vector<std::string>& names) {
    auto task = std::make_shared<LoadBundleTask>();
    bool finished = false;
    task->FinishedEvent.AddListener([&](const auto&) { finished = true; });
    task->Init(names, content_.indices, cache_);
    task->Run();
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return finished; }));
    ASSERT_TRUE(task->ErrorList().empty());
    // Gives back the task's references. A package stays loaded only if someone else holds it, here
    // the script cache initialised beforehand; otherwise it would be unloaded at this point.
    task->Clean();
  }

  PackedContent content_{"scripts"};
  std::shared_ptr<BundleCache> cache_ = std::make_shared<BundleCache>();
};

TEST_F(LuaFileCacheTest, ScriptsAreRequiredFromTheScriptPackage) {
  content_.Put("bin/Launcher.bytes", "local c = require 'a.b.c'\nlaunched = c.value\n");
  // The dots of a module name become folders below bin: a.b.c is read from bin/a/b/c.bytes.
  content_.Put("bin/a/b/c.bytes", "return { value = 'from c' }");
  content_.Put("bin/ui/Main.bytes", "return 'main'");
  content_.Pack();

  LuaFileCache scripts(Tessary::EngineSystem::LuaBundleName(), "assets/wendmoor/bin");
  scripts.Init(cache_);
  LuaScriptMgr& manager = LuaScriptMgr::Instance();
  try {
    // This failure must not stick: after the package is loaded, the launcher requires the same
    // module and gets it.
    manager.DoString("require 'a.b.c'", "test");
    ADD_FAILURE() << "the package is not loaded yet";
  } catch (const Tessary::LuaException& e) {
    EXPECT_THAT(e.what(), HasSubstr("module 'a.b.c' not found"));
  }

  LoadPackages({Tessary::EngineSystem::LuaBundleName()});
  EXPECT_TRUE(cache_->IsLoaded("bin.x")) << "the script cache holds its package";
  manager.Startup("Launcher");
  // Set by the launcher from the value of a.b.c, so it proves a require made from within a
  // packaged script.
  EXPECT_EQ(test::EvalLua(manager.LuaEnv(), "launched"), "from c");
  manager.DoString("main = require 'ui.Main'", "test");
  EXPECT_EQ(test::EvalLua(manager.LuaEnv(), "main"), "main");
  // Direct reads take the path with slashes, without the bin folder or the ending.
  EXPECT_EQ(scripts.LoadFileContent("a/b/c"), "return { value = 'from c' }");

  try {
    manager.DoString("require 'a.b.missing'", "test");
    ADD_FAILURE() << "no such module";
  } catch (const Tessary::LuaException& e) {
    EXPECT_THAT(e.what(), HasSubstr("module 'a.b.missing' not found"));
  }
}

}  // namespace
