/*
 * Exercises two script-facing components from Lua: one that runs callbacks at points of an
 * object's life, and one that loads and unloads scenes. Scripts assign functions or start
 * operations, the player is stepped, and the order of the resulting calls is read back from Lua
 * tables. Callbacks held by native code occupy entries in the Lua registry, so the tests also
 * follow who keeps what alive and when the entries are given back. Destruction through Destroy
 * takes effect during a step, and released entries go at the next maintenance tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/lua_behaviour.h"
#include "engine/lua_scene_manager.h"
#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/maintenance.h"
#include "runtime/lua/state.h"
#include "runtime/lua/type_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

using Quillory::LuaBehaviour;
using Quillory::LuaSceneManager;

class ScriptUtilityBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    // Components added by their registered names, as the scripts' scene-object accessors do.
    rt::lua::Class<rt::SceneObject>("SceneObject")
        .Method(
            "AddComponent",
            [](rt::SceneObject& object, const rt::lua::TypeObject& type) -> rt::Ref<rt::Component> {
              // Goes from the Lua type's full name to the registered type and then to its adder. A
              // type without a registration gives an empty reference, which the script sees as
              // nil.
              const rt::TypeInfo* info = rt::TypeRegistry::Global().Find(type.FullName());
              if (info == nullptr) return {};
              return rt::ComponentAdders::AddTo(object, info->cpp_type());
            })
        .Register(L);
    object = rt::SceneObject::Create("scripted");
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", object);
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> object;
};

TEST_F(ScriptUtilityBindingsTest, ScriptsSetReadAndClearTheCallbacks) {
  // `update` is a global so that the next check can compare it with what the property returns. The
  // fixed-update callback clears itself while it is running, which has to work without disturbing
  // the call in progress.
  ASSERT_EQ(Run("b = go:AddComponent(typeof(Quillory.LuaBehaviour))\n"
                "calls = {}\n"
                "local function note(what) calls[#calls + 1] = what end\n"
                "update = function() note('update') end\n"
                "b.startCallback = function() note('start') end\n"
                "b.updateCallback = update\n"
                "b.fixedUpdateCallback = function()\n"
                "  note('fixed once'); b.fixedUpdateCallback = nil\n"
                "end\n"
                "b.onDestroyCallback = function() note('destroy') end"),
            "");
  EXPECT_EQ(Eval("b.updateCallback == update"), "true");
  // Assigning something other than a function raises an error and leaves the earlier callback in
  // place, as the two updates below show.
  EXPECT_NE(Run("b.updateCallback = 5"), "");
  // The first step gives start, fixed once and update. The second gives update alone, because the
  // fixed callback has removed itself.
  player.Step(0.02f);
  player.Step(0.02f);
  EXPECT_EQ(Eval("table.concat(calls, ', ')"), "start, fixed once, update, update");
  EXPECT_EQ(Eval("b.fixedUpdateCallback"), "nil");

  ASSERT_EQ(Run("b.updateCallback = nil"), "");
  EXPECT_EQ(Eval("b.updateCallback"), "nil");
  // The destroy callback runs during the next step. No further update is noted, since that
  // callback was cleared before.
  rt::Object::Destroy(object);
  player.Step(0.02f);
  EXPECT_EQ(Eval("table.concat(calls, ', ')"), "start, fixed once, update, update, destroy");
}

TEST_F(ScriptUtilityBindingsTest, ANativeCallbackReadsAsAFunctionThatCallsIt) {
  auto behaviour = object->AddComponent<LuaBehaviour>();
  int calls = 0;
  // Captures a local by reference, so the callback must not run after the test body returns.
  behaviour->startCallback = [&calls] { ++calls; };
  test::SetLuaGlobal<rt::Ref<LuaBehaviour>>(L, "b", behaviour);

  // The script reads the native callback as an ordinary Lua function, calls it once, and stores it
  // in a second slot.
  ASSERT_EQ(Run("b.startCallback()\n"
                "b.updateCallback = b.startCallback"),
            "");
  EXPECT_EQ(calls, 1);
  player.Step(0.02f);
  EXPECT_EQ(calls, 3);  // start, then update through the script's copy
}

TEST_F(ScriptUtilityBindingsTest, DelayedCallbacksGetNothingAndEndWithTheObject) {
  // The first callback notes how many arguments it got and the first of them: "1 nil" means one
  // argument that is nil, not an empty argument list.
  ASSERT_EQ(Run("b = go:AddComponent(typeof(Quillory.LuaBehaviour))\n"
                "calls = {}\n"
                "b:StartDelayCallback(0, function(...)\n"
                "  calls[#calls + 1] = select('#', ...) .. ' ' .. tostring((...))\n"
                "end)\n"
                "b:StartDelayCallback(1, function() calls[#calls + 1] = 'late' end)"),
            "");
  // Even with a delay of 0 the callback waits for the next step and does not run inside
  // StartDelayCallback.
  EXPECT_EQ(Eval("#calls"), "0");
  player.Step(0.02f);
  EXPECT_EQ(Eval("table.concat(calls, ', ')"), "1 nil");
  // Deactivating the object drops the pending one-second callback, and activating it again does
  // not bring it back. The four steps of 0.3 add up to 1.2 seconds, past the time at which it
  // would have fired.
  object->SetActive(false);
  object->SetActive(true);
  for (int frame = 0; frame < 4; ++frame) player.Step(0.3f);
  EXPECT_EQ(Eval("table.concat(calls, ', ')"), "1 nil");
}

TEST_F(ScriptUtilityBindingsTest, ScriptsLoadAndUnloadScenes) {
  // Registers a scene with an empty builder, so that the name "A" can be loaded.
  rt::SceneManager::AddScene("A", [](rt::Scene) {});
  auto manager = object->AddComponent<LuaSceneManager>();
  test::SetLuaGlobal<rt::Ref<LuaSceneManager>>(L, "m", manager);
  ASSERT_EQ(Run("log = {}\n"
                "function finish(name, p) log[#log + 1] = 'finish ' .. name .. ' ' .. p end\n"
                "function process(name, p) log[#log + 1] = 'process ' .. name .. ' ' .. p end\n"
                "m:LoadSceneAsync('A', 1, finish, process, true)"),
            "");
  player.Step(0.02f);
  // The load completes within one step: progress is reported at 0.0, then the finish callback gets
  // 1.0. With the last argument true, the scene's name is left in the preload list.
  EXPECT_EQ(Eval("table.concat(log, ', ')"), "process A 0.0, finish A 1.0");
  EXPECT_EQ(Eval("m.loadSceneList:GetItemCount() .. ' ' .. m.loadSceneList:GetItem(0)"), "1 A");

  // Loading the preloaded scene again calls finish at once, before any step, which is why
  // `claimed` is taken inside the script. The unload's finish comes only with the next step, so
  // the log then holds two equal entries.
  ASSERT_EQ(Run("log = {}\n"
                "m:LoadSceneAsync('A', 1, finish, nil, false)\n"
                "claimed = table.concat(log, ', ')\n"
                "m:UnloadSceneAsync('A', finish)"),
            "");
  EXPECT_EQ(Eval("claimed .. ' / ' .. m.loadSceneList:GetItemCount()"), "finish A 1.0 / 0");
  player.Step(0.02f);
  EXPECT_EQ(Eval("table.concat(log, ', ')"), "finish A 1.0, finish A 1.0");
  EXPECT_FALSE(rt::SceneManager::GetSceneByName("A").IsValid());
  // Scripts may change the list's contents but not replace the list; the assignment raises an
  // error.
  EXPECT_NE(Run("m.loadSceneList = nil"), "");
}

TEST_F(ScriptUtilityBindingsTest, AHeldPreloadListOutlivesItsManagersUserdata) {
  test::SetLuaGlobal<rt::Ref<LuaSceneManager>>(L, "m", object->AddComponent<LuaSceneManager>());
  // Two collections are needed because Lua runs a userdata's finalizer in one cycle and frees its
  // memory in a later one.
  ASSERT_EQ(Run("list = m.loadSceneList; m = nil; collectgarbage(); collectgarbage()"), "");
  // With the manager's object destroyed as well, the list userdata must keep its own storage alive
  // for AddItem to work.
  rt::Object::DestroyImmediate(object);
  player.Step(0.02f);
  ASSERT_EQ(Run("list:AddItem('A'); collectgarbage()"), "");
  EXPECT_EQ(Eval("list:GetItemCount()"), "1");
}

TEST_F(ScriptUtilityBindingsTest, CallbackReferencesGoWithTheBehaviour) {
  const int before = test::RegistryFunctions(L);
  // The update callback captures `b`, which forms a cycle: the behaviour holds the function and
  // the function holds the behaviour's userdata. Lua's collector cannot break it, because the
  // native side's registry entry is a root.
  ASSERT_EQ(Run("local b = go:AddComponent(typeof(Quillory.LuaBehaviour))\n"
                "b.startCallback = function() end\n"
                "b.updateCallback = function() return b end\n"
                "b.fixedUpdateCallback = function() end\n"
                "b.onDestroyCallback = function() end"),
            "");
  // One registry entry for each of the four assigned callbacks.
  EXPECT_EQ(test::RegistryFunctions(L), before + 4);
  player.Step(0.02f);
  rt::Object::Destroy(object);
  player.Step(0.02f);
  // Destroying the behaviour only queues its references for release; the tick removes them from
  // the registry.
  rt::lua::Maintenance::Tick(L);
  EXPECT_EQ(test::RegistryFunctions(L), before);
}

}  // namespace
