/*
 * Clicks, holds and drags an image with simulated pointer input and checks what the Lua callbacks
 * saw. The fixture opens the bindings, builds the raycast canvas and image, and hands the image to
 * scripts as the global go. A test first runs a script that installs callbacks, then calls Press,
 * Move and Release on the event system, and last evaluates Lua expressions to read what the
 * callbacks stored. The callbacks write to Lua globals, so setup, input and checks must share one
 * Lua state.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace {

// Scripts attach listeners to a 200 x 200 image at (300, 300) on an overlay canvas, and a test
// pointer clicks and drags it.
class PointerBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::Screen::SetSize(1280, 720);
    Tessary::OpenBindings(L);
    events = rt::SceneObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
    auto canvas = rt::SceneObject::Create("Canvas");
    canvas->AddComponent<rt::Canvas>();
    canvas->AddComponent<rt::GraphicRaycaster>();
    auto image = rt::SceneObject::Create("Image");
    auto rect = image->AddComponent<rt::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->SetSizeDelta({200, 200});
    rect->SetPosition({300, 300, 0});
    image->AddComponent<rt::Image>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", image);
  }
  // Holds Eval, Run and the bindings to a balanced Lua stack: a value left behind by a test fails
  // it here.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  // Members are destroyed bottom up, so the Lua state closes while the player still exists.
  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::EventSystem> events;
};

TEST_F(PointerBindingsTest, ListenerCallbacksReachScriptsAndReadBackAsTheirFunctions) {
  ASSERT_EQ(Run("listener = Quillory.UIEventListener.Get(go, false)\n"
                "log = {}\n"
                "function onClick(o) log[#log + 1] = 'click ' .. o.name end\n"
                "listener.onClick = onClick\n"
                "listener.onBeginDrag = function(e) log[#log + 1] = 'begin ' .. e.pointerId end\n"
                "listener.parameter = go"),
            "");
  // Lua compares functions by identity, so the getter has to hand back the very function that was
  // assigned, not a new wrapper around it.
  EXPECT_EQ(Eval("listener.onClick == onClick"), "true");
  EXPECT_EQ(Eval("listener.onDown"), "nil");
  EXPECT_EQ(Eval("Quillory.UIEventListener.Get(go, false) == listener"), "true");

  // Press and release on one spot count as a click. The second press moves 40 pixels before
  // release, which starts a drag and adds no click, so the log ends with two entries.
  events->Press(0, {300, 300});
  events->Release(0, {300, 300});
  events->Press(0, {300, 300});
  events->Move(0, {340, 300});
  events->Release(0, {340, 300});
  EXPECT_EQ(Eval("table.concat(log, ',')"), "click Image,begin 0");
  EXPECT_EQ(Eval("Quillory.UIEventListener.pointEventData.position.x"), "340.0");

  // A disabled listener must drop the click: the log stays at the two entries from before.
  ASSERT_EQ(Run("listener.isEnabled = false"), "");
  events->Press(0, {300, 300});
  events->Release(0, {300, 300});
  EXPECT_EQ(Eval("#log"), "2");
  EXPECT_EQ(Eval("EventSystem.current:IsPointerOverGameObject()"), "false");
}

TEST_F(PointerBindingsTest, LongPressInputCheckerAndMasksFromScripts) {
  ASSERT_EQ(Run("press = go:AddComponent(typeof(UILongPress))\n"
                "press.startTime = 0.2\n"
                "longs = 0\n"
                "press.onLongPress = function(e) longs = longs + 1 end\n"
                "checker = UIInputChecker.Instance\n"
                "hits = 0\n"
                "id = checker:RegisterCheck(go:GetComponent(typeof(RectTransform)), nil,"
                " function() hits = hits + 1 end, nil)\n"
                "holes = go:AddComponent(typeof(ImageMaskHoles))\n"
                "holes:AddHole(1, 2, 3)\n"
                "holes:AddRect(4, 5, 6, 7)"),
            "");
  // Three frames of 0.1 add up to 0.3, past the start time of 0.2. The long press must fire once
  // for the whole hold, not again in later frames.
  events->Press(0, {300, 300});
  for (int i = 0; i < 3; ++i) player.Step(0.1f);
  events->Release(0, {300, 300});
  EXPECT_EQ(Eval("longs"), "1");
  EXPECT_EQ(Eval("hits"), "1");
  EXPECT_EQ(Eval("id"), "0");
  // AddHole and AddRect add one entry each, and the second width is the third argument of
  // AddRect(4, 5, 6, 7).
  EXPECT_EQ(Eval("#holes.HoleCenters .. ' ' .. holes.Widths[2]"), "2 6.0");
  ASSERT_EQ(Run("holes.HoleCenters = {}\n"
                "checker:UnregisterCheck(id)"),
            "");
  EXPECT_EQ(Eval("#holes.HoleCenters"), "0");
}

TEST_F(PointerBindingsTest, EventTriggerForLuaHandsDragsToScripts) {
  ASSERT_EQ(Run("trigger = go:AddComponent(typeof(EventTriggerForLua))\n"
                "seen = {}\n"
                "trigger.onPointerDown = function(e) seen[#seen + 1] = 'down' end\n"
                "trigger.onBeginDrag = function(e) seen[#seen + 1] = 'begin' end\n"
                "trigger.onDrag = function(e) seen[#seen + 1] = 'drag' end\n"
                "trigger.onEndDrag = function(e) seen[#seen + 1] = 'end' end\n"
                "trigger.onDrop = function(e) seen[#seen + 1] = 'drop' end"),
            "");
  // A single Move yields both begin and drag, in that order, because the callbacks append to one
  // shared list.
  events->Press(0, {300, 300});
  events->Move(0, {340, 300});
  events->Release(0, {340, 300});
  // Released over the object that took the press: a click, so no drop.
  EXPECT_EQ(Eval("table.concat(seen, ',')"), "down,begin,drag,end");
}

}  // namespace
