/*
 * Runs short Lua scripts against the game's real bindings and checks from C++ what those scripts
 * computed or changed. SetUp opens the bindings on a new Lua state and places a camera and two box
 * colliders in it as globals. A test adds its own components, runs a script through RunLua, where
 * an empty string means success, and reads script globals back as text through EvalLua. Components
 * are shared with Lua by reference, so a field set in a script is visible in C++, and callbacks
 * pass in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "lua/bindings.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/physics/box_collider.h"
#include "scene/group_effect_ctrl.h"
#include "scene/region_effect.h"
#include "scene/region_effect_gui.h"

namespace {

class UnlockBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    auto camObject = rt::SceneObject::Create("camera");
    // The view direction runs towards negative x, so the box at x = 3 lies nearer the camera than
    // the one at x = 0. Swapping the signs would reverse the expected sort.
    camObject->transform()->SetRotation(rt::Quaternion::LookRotation({-1.0f, -1.0f, 1.0f}));
    test::SetLuaGlobal<rt::Ref<rt::Camera>>(L, "cam", camObject->AddComponent<rt::Camera>());
    for (const auto& [name, x] : {std::pair{"front", 3.0f}, std::pair{"back", 0.0f}}) {
      auto go = rt::SceneObject::Create(name);
      go->transform()->SetPosition({x, 0.0f, 0.0f});
      auto box = go->AddComponent<rt::BoxCollider>();
      box->SetSize({2.0f, 2.0f, 2.0f});
      test::SetLuaGlobal<rt::Ref<rt::Collider>>(L, name, box);
    }
  }
  // A binding or helper that leaves a value on the Lua stack fails here, even if the test's own
  // checks passed.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  // Declared before the Lua state, so it is built first and destroyed last, after the references
  // held by Lua globals are gone.
  rt::Player player;
  rt::lua::State L;
};

TEST_F(UnlockBindingsTest, ScriptsSortBuildingsAndReportHits) {
  ASSERT_EQ(test::RunLua(L, R"(
    local list = BuildingSort.GetColliderList()
    list:Add(front)
    list:Add(back)
    local all = BuildingSort.GetColliderDictionaty()
    all:Add(front, 7)
    all:Add(back, 8)
    local uids, orders = BuildingSort.Sort(cam, list, all)
    result = ""
    for i = 0, uids:GetItemCount() - 1 do
      result = result .. uids:GetItem(i) .. "=" .. orders:GetItem(i) .. " "
    end
    counted = list.Count .. " " .. all.Count .. " " .. tostring(all:ContainsKey(front))
    local manager = Quillory.BuildingTransparentManager.Instance
    manager:SetHitCollider(front)
    manager:SetDetectEnabled(false)
  )"),
            "");
  // Uids are the dictionary's values. The farther box, back (8), gets order 1 and the nearer one,
  // front (7), gets order 2, although front was added first.
  EXPECT_EQ(test::EvalLua(L, "result"), "8=1 7=2 ");
  EXPECT_EQ(test::EvalLua(L, "counted"), "2 2 true");
  // A nil camera has to come back as an error text from RunLua.
  EXPECT_NE(test::RunLua(L, "BuildingSort.Sort(nil, BuildingSort.GetColliderList(), "
                            "BuildingSort.GetColliderDictionaty())"),
            "");
}

TEST_F(UnlockBindingsTest, ScriptsUnlockAFloorTileOrAWholeController) {
  auto floors = rt::SceneObject::Create("floors")->AddComponent<FloorsCtrl>();
  auto tile = rt::SceneObject::Create("3x4");
  rt::SceneObject::Create("shit")->transform()->SetParent(tile->transform());
  AnimatorRefGroup group;
  group.objects = {tile, rt::SceneObject::Create("4x4")};
  floors->groups.push_back(group);
  test::SetLuaGlobal<rt::Ref<FloorsCtrl>>(L, "floors", floors);
  // The two Trigger calls differ in their first argument, a tile name or a boolean. The count is
  // read between them, before the second call acts on the whole controller.
  ASSERT_EQ(test::RunLua(L, R"(
    floors:Trigger("3x4", 0, true)
    before = floors:GetObjectCount()
    floors:Trigger(true, function() done = true end)
    floors.effectPath = "fx/dust"
  )"),
            "");
  // The group began with two objects; triggering "3x4" leaves only "4x4".
  EXPECT_EQ(test::EvalLua(L, "before"), "1");
  // No frame is stepped in this test, so the callback must have run inside Trigger itself.
  EXPECT_EQ(test::EvalLua(L, "tostring(done)"), "true");
  EXPECT_EQ(floors->effectPath, "fx/dust");
}

TEST_F(UnlockBindingsTest, ScriptsReachTheRegionEffectThroughItsDeveloperWindow) {
  auto effect = rt::SceneObject::Create("city")->AddComponent<RegionEffect>();
  auto window = rt::SceneObject::Create("dev")->AddComponent<RegionEffectGUI>();
  test::SetLuaGlobal<rt::Ref<RegionEffectGUI>>(L, "window", window);
  ASSERT_EQ(test::RunLua(L, R"(
    window.region = 4
    window:RegisterUnlockRegion(function(id) heard = id end)
    local effect = window:GetRegionEffect()
    effect:UnlockRegion(4, true, function() reported = true end)
    interval = RegionEffect.INTERVAL
  )"),
            "");
  EXPECT_EQ(window->region, 4);
  // Nothing here links window to effect; the window has to find the component on the other object
  // by itself.
  EXPECT_EQ(window->GetRegionEffect(), effect);
  ASSERT_TRUE(window->unlock_region_cb);
  // Calling the stored C++ callback runs the Lua function, which puts 9 into the global heard.
  window->unlock_region_cb(9);
  EXPECT_EQ(test::EvalLua(L, "heard"), "9");
  EXPECT_EQ(test::EvalLua(L, "reported"), "true") << "region 4 is not loaded: at once";
  // Two decimals keep floating-point rounding of the constant out of the comparison.
  EXPECT_EQ(test::EvalLua(L, "string.format('%.2f', interval)"), "0.03");
}

}  // namespace
