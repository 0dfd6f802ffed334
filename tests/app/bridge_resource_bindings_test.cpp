/*
 * Runs Lua snippets against the script bindings for package loading and reads the results back as
 * text through Lua globals. The fixture packs one small package, hands its index to the engine's
 * resource manager and opens the bindings. The callbacks then fire while frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "asset_load_support.h"
#include "lua/bindings.h"
#include "resources/base_resource_manager.h"
#include "runtime/lua/state.h"

namespace {

using test::EngineEnvironment;

const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// Bridge.Resource's package loads in the composed host, over the package ui.x.
class BridgeResourceBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_.Put("ui/a.bytes", "a");
    content_.Pack(true);
    // The index is set before a script runs, so that the name "ui.x" can be resolved to a package.
    EngineEnvironment::engine->ResourceManager()->SetResIndices(content_.indices);
    Tessary::OpenBindings(L);
  }
  void TearDown() override {
    test::StepSeconds(11.0f);
    // Nothing may be left on the Lua stack, whether by the bindings or by the callbacks run while
    // stepping.
    EXPECT_EQ(lua_gettop(L), 0);
  }

  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  bool StepUntilTrue(const std::string& expression) {
    return EngineEnvironment::StepUntil([&] { return Eval(expression) == "true"; });
  }

  rt::lua::State L;
  test::PackedContent content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(BridgeResourceBindingsTest, ScriptsLoadPackagesAndGetTheTask) {
  // Both callbacks store what they need from the task in globals before calling Clean on it. The
  // first yields "1 true": one package in the list, and loaded.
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
  EXPECT_EQ(Eval("steps > 0"), "true");
  EXPECT_NE(Run("Bridge.Resource.LoadBundles({1}, nil, nil, false)")
                .find("a list of names holds strings"),
            std::string::npos);
}

}  // namespace
