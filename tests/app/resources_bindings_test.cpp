/*
 * Runs Lua scripts against the asset and package loading bindings, over one small package packed
 * for each test. A script starts a load and its callbacks write what they saw into Lua globals;
 * the test steps frames until those globals are set and then reads them back as text. The Lua
 * state belongs to the fixture, while the resource manager is that of the shared engine and gets a
 * new index before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "asset_load_support.h"
#include "lua/bindings.h"
#include "resources/asset_loader_util.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/maintenance.h"
#include "runtime/lua/state.h"

namespace {

using test::EngineEnvironment;

// Registered before main runs the tests, so that the engine used in SetUp exists by then.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// The scripts' road to content over packages of their own: ui.x (ui/a.bytes, ui/b.bytes).
class ResourcesBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_.Put("ui/a.bytes", "a");
    content_.Put("ui/b.bytes", "b");
    content_.Pack(true);
    EngineEnvironment::engine->ResourceManager()->SetResIndices(content_.indices);
    Tessary::OpenBindings(L);
    // The scripts read the name of a loaded asset, so the base object type is registered here with
    // just that property.
    rt::lua::Class<rt::Object>("Object")
        .Property("name", [](const rt::Object& object) { return object.name(); })
        .Register(L);
  }
  void TearDown() override {
    // Steps past the 10 s for which an asset load keeps its packages. The stack check then catches
    // a value that a helper or binding left behind in the Lua state.
    test::StepSeconds(11.0f);
    EXPECT_EQ(lua_gettop(L), 0);
  }

  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  bool StepUntilTrue(const std::string& expression) {
    // The expression is evaluated anew for each check, and its text has to be exactly "true".
    return EngineEnvironment::StepUntil([&] { return Eval(expression) == "true"; });
  }

  rt::lua::State L;
  test::PackedContent content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(ResourcesBindingsTest, ScriptsLoadAssetsWithProgressAndTakeThemByName) {
  // Taken before any callback is handed over, as the baseline for the leak check at the end.
  const int functions = test::RegistryFunctions(L);
  ASSERT_EQ(Run(R"(
      Util = Tessary.AssetLoaderUtil
      order, progress = {}, {}
      Util.LoadAssets({"ui/a.bytes", "ghost.bytes"},
          function(names) loaded = names; order[#order + 1] = "finish" end,
          function(none) after_none = none == nil; order[#order + 1] = "after" end,
          function(p) progress[#progress + 1] = p:GetValue("curNum") .. "/" .. p:GetValue("totalNum") end))"),
            "");
  // Neither callback may run inside the LoadAssets call.
  EXPECT_EQ(Eval("#order"), "0");
  ASSERT_TRUE(StepUntilTrue("#order == 2"));
  EXPECT_EQ(Eval("table.concat(order, ' ')"), "finish after");
  // The unknown ghost.bytes counts in the total but makes no progress call, so the single entry is
  // 1 of 2. It is also absent from the names given to the finish callback.
  EXPECT_EQ(Eval("table.concat(progress, ' ')"), "1/2");
  EXPECT_EQ(Eval("after_none"), "true");
  EXPECT_EQ(Eval("loaded:GetItemCount() .. ' ' .. loaded:GetItem(0)"), "1 ui/a.bytes");
  EXPECT_EQ(Eval("Util.HasAsset('ui/a.bytes')"), "true");
  EXPECT_EQ(Eval("Util.GetAsset('ui/a.bytes').name"), "a");
  EXPECT_EQ(Eval("Util.GetAsset(nil)"), "nil");
  EXPECT_EQ(Eval("Util.AssetExist('ui/b.bytes')"), "true");
  // Just ui/a.bytes is held, once in each cache; asking whether ui/b.bytes exists did not load it.
  EXPECT_EQ(Eval("Util.ResMgr:GetInfo()"), "1/1");
  ASSERT_EQ(Run("Util.DestroyAsset('ui/a.bytes')"), "");
  EXPECT_EQ(Eval("Util.HasAsset('ui/a.bytes')"), "false");

  // The callbacks were dropped with the loader: their references go at the next tick.
  ASSERT_EQ(Run("loaded = nil"), "");
  rt::lua::Maintenance::Tick(L);
  EXPECT_EQ(test::RegistryFunctions(L), functions);
}

TEST_F(ResourcesBindingsTest, ScriptsGetThePackageTaskAndTheUncachedAssets) {
  ASSERT_EQ(Run(R"(
      Util = Tessary.AssetLoaderUtil
      Util.LoadBundles({"ui.x"}, function(task)
          got = task.CurBundleCount .. " " .. task.LoadedBundleList["ui.x"].Name .. " "
              .. tostring(task.LoadedBundleList["ui.x"].Loaded) .. " " .. task.Process
          task:Clean()
        end, nil, false)
      local names = Tessary.LuaType.StringList()
      names:AddItem("ui/b.bytes")
      Util.LoadAssets2(names, function(assets) count = assets:GetCount()
          b = assets:GetValue("ui/b.bytes").name end, nil))"),
            "");
  // Two independent loads are under way and either may end first, so both results are awaited.
  ASSERT_TRUE(StepUntilTrue("got ~= nil and count ~= nil"));
  // Process is a floating-point number, which Lua prints as 1.0, while the integer count prints as
  // 1. The script builds this text before it calls Clean on the task.
  EXPECT_EQ(Eval("got"), "1 ui.x true 1.0");
  EXPECT_EQ(Eval("count .. ' ' .. b"), "1 b");
  // LoadAssets2 hands the assets to the callback without keeping them in the manager's cache.
  EXPECT_EQ(Eval("Util.HasAsset('ui/b.bytes')"), "false");
}

TEST_F(ResourcesBindingsTest, BadNameListsAreScriptErrors) {
  ASSERT_EQ(Run("Util = Tessary.AssetLoaderUtil"), "");
  EXPECT_NE(Run("Util.LoadAssets(nil, nil, nil, nil)").find("Value cannot be null."),
            std::string::npos);
  // Lua would turn a number into a string by itself; the binding refuses it instead, so a wrong
  // list fails at the call.
  EXPECT_NE(Run("Util.LoadAssets({1}, nil, nil, nil)").find("a list of names holds strings"),
            std::string::npos);
}

TEST_F(ResourcesBindingsTest, BridgeResourceLoadsPackagesAndHandsOverTheTask) {
  // Both calls ask for the same package in one go, and each gets its own task to clean.
  ASSERT_EQ(Run(R"(
      R = Bridge.Resource
      steps = 0
      R.LoadBundles({"ui.x"}, function(task)
          many = task.CurBundleCount .. " " .. tostring(task.LoadedBundleList["ui.x"].Loaded)
          task:Clean()
        end, function(task) steps = steps + 1 end, false)
      R.LoadBundle("ui.x", function(task) one = task.TotalRequestBundleCount; task:Clean() end,
          nil, true))"),
            "");
  ASSERT_TRUE(StepUntilTrue("many ~= nil and one ~= nil"));
  EXPECT_EQ(Eval("many"), "1 true");
  EXPECT_EQ(Eval("one"), "1");
  // The number of step callbacks is left open; one is enough to show that the function is used.
  EXPECT_EQ(Eval("steps > 0"), "true");
  EXPECT_NE(Run("Bridge.Resource.LoadBundles({1}, nil, nil, false)")
                .find("a list of names holds strings"),
            std::string::npos);
}

}  // namespace
