/*
 * Drives a scheduler component from Lua and checks what its timers do as a test player advances
 * time. The fixture opens the bindings, adds the scheduler to a root object and publishes that
 * object as the Lua global `root`. Scripts register callbacks that append to a Lua table, the C++
 * side steps the player, and the table is then read back as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scheduler.h"
#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/component.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/state.h"
#include "runtime/lua/type_object.h"

namespace {

class SchedulerBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    rt::lua::Class<rt::SceneObject>("SceneObject")
        .Method("GetComponent",
                [](const rt::SceneObject& object,
                   const rt::lua::TypeObject& type) -> rt::Ref<rt::Component> {
                  for (const auto& component : object.GetComponents<rt::Component>())
                    if (type.IsInstance(*component)) return component;
                  return {};
                })
        .Register(L);
    root = rt::SceneObject::Create("__EngineRoot__");
    root->AddComponent<Quillory::Scheduler>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "root", root);
  }
  // An empty Lua stack at the end shows that neither the bindings nor the helpers left values
  // behind.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> root;
};

TEST_F(SchedulerBindingsTest, ScriptsSetAndCancelTimers) {
  // Ids count up from 1 in order of creation, and a cancelled timer keeps its number, so the three
  // read 1 2 3. The third has delay 0 but is cancelled before the first step, so it does not fire.
  ASSERT_EQ(Run("scheduler = root:GetComponent(typeof(Quillory.Scheduler))\n"
                "fired = {}\n"
                "once = scheduler:AddTimeout(function(t) fired[#fired + 1] = 'once ' .. t end, "
                "0.5, 'trace')\n"
                "rep = scheduler:AddRepeat(function(t) fired[#fired + 1] = 'rep ' .. t end, 0, "
                "0.25, 'trace')\n"
                "never = scheduler:AddTimeout(function() fired[#fired + 1] = 'never' end, 0, '')\n"
                "scheduler:CancelTimeout(never, 'stack')"),
            "");
  EXPECT_EQ(Eval("once .. ' ' .. rep .. ' ' .. never"), "1 2 3");
  // Two steps of 0.25 make 0.5 seconds: the repeat fires in both with 0.25, and the timeout fires
  // in the second with 0.5, ahead of the repeat.
  for (int i = 0; i < 2; ++i) player.Step(0.25f);
  EXPECT_EQ(Eval("table.concat(fired, ', ')"), "rep 0.25, once 0.5, rep 0.25");
  ASSERT_EQ(Run("scheduler:Clear()"), "");
  player.Step(0.25f);
  EXPECT_EQ(Eval("#fired"), "3");
  rt::LogCapture capture;
  // The warning carries the unknown id and, on the next line, the trace text that the script
  // passed.
  ASSERT_EQ(Run("scheduler:CancelTimeout(99, 'stack')"), "");
  EXPECT_TRUE(capture.Contains(rt::LogType::Warning, "the timeoutId does not exist! 99\nstack"));
}

}  // namespace
