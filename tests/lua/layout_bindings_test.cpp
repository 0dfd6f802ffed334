/*
 * Runs Lua scripts against layout, roulette and tween bindings and compares the outcome on the C++
 * components with what the scripts read back. The fixture builds three scene objects, opens the
 * bindings in a private Lua state and publishes the objects as globals. Most effects show at once;
 * the canvas fade alone needs frames, and those move it because the tweens are attached to the
 * player.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/grid_layout_group.h"
#include "runtime/ui/horizontal_layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "ui/panel_fader.h"
#include "ui/reward_container.h"
#include "ui/turn_table_component.h"

namespace {

// Scripts reach the layout aids, the roulette strip and the canvas-group and camera tweens
// through the real binding. "row" carries a reward container over a horizontal layout group;
// "strip" is a roulette window with a grid-laid "Content" and a template "cell".
class LayoutBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Ties the tweens to the player, so that Step moves them on.
    rt::Tweens::Attach(player);
    Tessary::OpenBindings(L);
    row->AddComponent<rt::RectTransform>();
    row->AddComponent<rt::HorizontalLayoutGroup>();
    row->AddComponent<Quillory::RewardContainer>();
    row->AddComponent<Quillory::PanelFader>();
    strip->AddComponent<rt::RectTransform>()->SetSizeDelta({600.0f, 100.0f});
    auto content = rt::SceneObject::Create("Content");
    content->AddComponent<rt::RectTransform>()->SetParent(strip->transform(), false);
    content->AddComponent<rt::GridLayoutGroup>();
    cell->AddComponent<rt::RectTransform>();
    // Called by hand because the roulette test steps no frame. "Content" and its grid are already
    // in place by then.
    strip->AddComponent<Quillory::TurnTableComponent>()->Start();
    Push("row", row);
    Push("strip", strip);
    Push("cell", cell);
  }
  // Bindings and helpers must leave the Lua stack as they found it.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  void Push(const char* name, const rt::Ref<rt::SceneObject>& object) {
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, name, object);
  }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> row = rt::SceneObject::Create("row");
  rt::Ref<rt::SceneObject> strip = rt::SceneObject::Create("strip");
  rt::Ref<rt::SceneObject> cell = rt::SceneObject::Create("cell");
};

TEST_F(LayoutBindingsTest, RewardRowAndPanelFader) {
  ASSERT_EQ(Run("c = row:GetComponent(typeof(Quillory.RewardContainer))\n"
                "c:SetSpacing(12)\n"
                "c:AddItem(cell)\n"
                "Quillory.RewardContainer.DisableLayout(c)\n"
                "f = row:GetComponent(typeof(Quillory.PanelFader))\n"
                "f.BounceBack = false\n"
                "f.FinalScale = 2\n"
                "f:SetAlpha(0.25)"),
            "");
  auto group = row->GetComponent<rt::HorizontalLayoutGroup>();
  EXPECT_EQ(group->spacing(), 12.0f);
  // DisableLayout is called with a dot and takes the container as its argument; it switches off
  // the layout group but leaves the spacing set before.
  EXPECT_FALSE(group->enabled());
  // AddItem moves the object itself under the row and makes no copy.
  EXPECT_EQ(cell->transform()->parent(), row->transform());
  EXPECT_EQ(Eval("row:GetComponent(typeof(HorizontalLayoutGroup)).spacing"), "12.0");
  // The fixture adds no CanvasGroup to the row, yet one is there once the fader has set its alpha.
  EXPECT_EQ(Eval("row:GetComponent(typeof(CanvasGroup)).alpha"), "0.25");
  EXPECT_FALSE(row->GetComponent<Quillory::PanelFader>()->BounceBack);
  EXPECT_EQ(Eval("f.FinalScale"), "2.0");
}

TEST_F(LayoutBindingsTest, RouletteFromScripts) {
  // Initialize runs twice on purpose: target 5 does not fit a list of three, target 1 does.
  ASSERT_EQ(Run("t = strip:GetComponent(typeof(Quillory.TurnTableComponent))\n"
                "t.itemTemplate = cell\n"
                "done = function() finished = true end\n"
                "t.onCompleted = done\n"
                "t:Initialize({'a', 'b', 'c'}, 5)\n"
                "t:Initialize({'a', 'b', 'c'}, 1)\n"
                "grid = strip.transform:Find('Content'):GetComponent(typeof(GridLayoutGroup))\n"
                "grid.constraint = GridLayoutGroup.Constraint.FixedRowCount\n"
                "grid.cellSize = Vector2(50, 50)"),
            "");
  auto turnTable = strip->GetComponent<Quillory::TurnTableComponent>();
  // Three items give six cells, so each item appears twice in the strip.
  EXPECT_EQ(turnTable->cells().size(), 6u) << "the target 5 was refused";
  // Reading the field gives back the very function that was stored, not a new wrapper around it.
  EXPECT_EQ(Eval("t.onCompleted == done"), "true");
  // There is no final item, since the strip has not been spun.
  EXPECT_EQ(Eval("t:GetFinalItem()"), "nil");
  EXPECT_EQ(Eval("t:GetItemPostion(0).x"), "150.0");
  EXPECT_EQ(Eval("grid.constraint == GridLayoutGroup.Constraint.FixedRowCount"), "true");
}

TEST_F(LayoutBindingsTest, CanvasGroupAndCameraTweens) {
  row->AddComponent<rt::CanvasGroup>()->SetAlpha(1.0f);
  // `shaken` is reset before the call, because the callback may run inside it and its result must
  // not be overwritten.
  ASSERT_EQ(Run("Quillory.GameUtil.DoFadeCanvasGroup(row, 0, 0.5, function() faded = true end)\n"
                "shaken = false\n"
                "Tessary.TweenExtension.DoShakeCamera(1, 1, 10, 90, true, "
                "function() shaken = true end)"),
            "");
  EXPECT_EQ(Eval("shaken"), "true") << "no main camera: at once";
  // With no main camera there is nothing to turn, so no tween comes back; a nil callback is
  // accepted.
  EXPECT_EQ(Eval("Quillory.GameUtil.DoLookAtCamera(row.transform, 1, nil)"), "nil");
  // `cell` has no CanvasGroup to fade, so the result is nil here too.
  EXPECT_EQ(Eval("Quillory.GameUtil.DoFadeCanvasGroup(cell, 0, 1, nil)"), "nil");
  // Thirty steps of 0.02 make 0.6 seconds, enough for the fade of 0.5.
  for (int frame = 0; frame < 30; ++frame) player.Step(0.02f);
  EXPECT_EQ(Eval("faded"), "true");
  // The tween ends exactly on its target, so the comparison needs no tolerance.
  EXPECT_EQ(row->GetComponent<rt::CanvasGroup>()->alpha(), 0.0f);
}

}  // namespace
