#include <gtest/gtest.h>

#include <string>

#include "engine/bridge_core.h"
#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/state.h"

namespace {

class BridgeBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    rt::lua::Class<rt::SceneObject>("SceneObject").Register(L);
  }
  void TearDown() override {
    EXPECT_EQ(lua_gettop(L), 0);
    Bridge::Core::SetStartupArgs("");
  }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
};

TEST_F(BridgeBindingsTest, SwitchesMissingFromTheConfigurationAreDisabled) {
  rt::LogCapture quiet;
  EXPECT_EQ(Eval("Bridge.Core.IsDisable('NoSuchSwitch')"), "true");
  EXPECT_EQ(Eval("Bridge.Core.IsOpen('NoSuchSwitch')"), "false");
  EXPECT_EQ(Eval("Bridge.Core.GetConfigParam('NoSuchParam')"), "");
  EXPECT_EQ(Eval("Bridge.Core.DeviceLevel()"), "80");
}

TEST_F(BridgeBindingsTest, ObjectsMissingOrDestroyedAreNull) {
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("x");
  test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "x", object);
  EXPECT_EQ(Eval("Bridge.Core.IsNull(x)"), "false");
  EXPECT_EQ(Eval("Bridge.Core.IsNull(nil)"), "true");
  rt::Object::DestroyImmediate(object);
  EXPECT_EQ(Eval("Bridge.Core.IsNull(x)"), "true");
}

TEST_F(BridgeBindingsTest, DatesAndStartupArguments) {
  EXPECT_EQ(Eval("Bridge.Core.GetDate('not a date').Year"), "1");
  EXPECT_EQ(Eval("Bridge.Core.GetDate('not a date').Ticks"), "0");
  const char* parts =
      "(function(d) return table.concat({d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second, "
      "d.Millisecond}, ' ') end)(Bridge.Core.GetDate('2024-03-02 9:05:03.007'))";
  EXPECT_EQ(Eval(parts), "2024 3 2 9 5 3 7");
  EXPECT_EQ(Eval("#Bridge.Core.GetDateString()"), "19");
  ASSERT_EQ(Run("Bridge.Core.StartupArgs = 'apm=true'"), "");
  EXPECT_EQ(Bridge::Core::StartupArgs(), "apm=true");
  EXPECT_EQ(Eval("Bridge.Core.StartupArgs"), "apm=true");
}

}  // namespace
