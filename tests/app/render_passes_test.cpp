// The render passes in the composed host: the visibility pass the host installs decides what
// GetVisible answers and which culling skeletons run, for skeletons and colliders the scripts
// make through the real bindings.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "app/composition.h"
#include "lua/bindings.h"
#include "runtime/assets/text_asset.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"

namespace {

// Reads the whole file in binary mode, so the bytes arrive unchanged. A file that cannot be opened
// gives an empty string and no error here; the trouble then shows when a script initialises the
// skeleton.
std::string DemoSkeleton() {
  std::ifstream in(WENDMOOR_DEMO_SKELETON, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets a player with the host's passes installed, a tagged main camera, and a Lua state
// that knows the skeleton text as chestJson and the chest object as go. Scripts act on these and
// store results in globals, which the tests read between player steps.
class RenderPassesTest : public ::testing::Test {
 protected:
  RenderPassesTest() {
    Quillory::RegisterHostTypes();
    Quillory::InstallTweenUpdates(player);
    Quillory::InstallRenderPasses(player);
    Tessary::OpenBindings(L);
    auto camera = rt::SceneObject::Create("camera");
    camera->SetTag(rt::Camera::kMainCameraTag);
    camera->AddComponent<rt::Camera>();
    // Ten units back with the default rotation, the camera looks along positive z, so the chest at
    // the origin is in view and one at x = 300 is far outside it.
    camera->transform()->SetPosition({0.0f, 0.5f, -10.0f});
    test::SetLuaGlobal<rt::Ref<rt::TextAsset>>(L, "chestJson", rt::Ref<rt::TextAsset>(asset));
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", object);
  }
  void Run(const char* script) {
    ASSERT_EQ(luaL_dostring(L, script), LUA_OK) << lua_tostring(L, -1);
  }
  // A global that is nil or was never set reads as false, so a check for false relies on the
  // script having assigned it.
  bool Global(const char* name) {
    lua_getglobal(L, name);
    const bool value = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return value;
  }
  lua_Integer Integer(const char* name) {
    lua_getglobal(L, name);
    const lua_Integer value = lua_tointeger(L, -1);
    lua_pop(L, 1);
    return value;
  }

  rt::Player player;
  rt::lua::State L;
  std::shared_ptr<rt::TextAsset> asset =
      std::make_shared<rt::TextAsset>("reward_chest.skeleton", DemoSkeleton());
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("chest");
};

TEST_F(RenderPassesTest, AScriptSkeletonLoopsCullsItselfAndIsSeenAgain) {
  Run("spine = go:AddComponent(typeof(SkeletonAnimation))\n"
      "spine:Initialize(chestJson)\n"
      "ends = 0\n"
      "ok = Quillory.GameUtil.PlaySkeletonAnimation(go, 'idle', true,\n"
      "    function(done) if done then ends = ends + 1 end end, false)\n");
  EXPECT_TRUE(Global("ok"));
  // Thirteen steps of 0.1 make 1.3 seconds, in which the looping idle animation is expected to
  // reach its end exactly once.
  for (int i = 0; i < 13; ++i) player.Step(0.1f);
  EXPECT_EQ(Integer("ends"), 1);
  Run("seen = go:GetVisible(); culling = spine.culling");
  EXPECT_TRUE(Global("seen"));
  // The script never sets culling itself; it is on after PlaySkeletonAnimation.
  EXPECT_TRUE(Global("culling"));

  Run("go.transform.position = Vector3(300, 0, 0)");
  // Visibility is worked out during the player's step, so moving the chest shows no effect until
  // one has run.
  player.Step(0.1f);
  Run("seen = go:GetVisible(); on = spine.enabled");
  EXPECT_FALSE(Global("seen"));
  EXPECT_FALSE(Global("on")) << "culled off-screen";
  Run("go.transform.position = Vector3(0, 0, 0)");
  player.Step(0.1f);
  Run("seen = go:GetVisible(); on = spine.enabled");
  EXPECT_TRUE(Global("seen"));
  // The pass has to keep watching a skeleton it has disabled, or this one would stay off after
  // coming back into view.
  EXPECT_TRUE(Global("on"));

  // The handler is attached to the returned entry before the next step, so the completion cannot
  // be missed.
  Run("entry = spine.AnimationState:SetAnimation(0, 'open', false)\n"
      "entry:AddComplete2(function(e) opened = e.Animation end)\n");
  for (int i = 0; i < 10; ++i) player.Step(0.1f);
  lua_getglobal(L, "opened");
  EXPECT_STREQ(lua_tostring(L, -1), "open");
  lua_pop(L, 1);
  // An unknown animation raises a Lua error, whose message stays on the stack until it is read and
  // popped.
  EXPECT_NE(luaL_dostring(L, "spine.AnimationState:SetAnimation(0, 'fly', false)"), LUA_OK);
  EXPECT_NE(std::string(lua_tostring(L, -1)).find("Animation not found: fly"), std::string::npos);
  lua_pop(L, 1);
}

TEST_F(RenderPassesTest, ScriptsCastRaysAgainstTheirColliders) {
  // The box is 1 high and centred at 0, so a ray falling from y = 10 meets its top at 0.5, and one
  // pointing up returns nil. The mask 0 admits no layer, so the masked ray hits nothing either. In
  // 2D the ray starts at x = -5 and the box's left edge is at -0.5, a distance of 4.5.
  Run("ground = go\n"
      "box = ground:AddComponent(typeof(BoxCollider))\n"
      "box.size = Vector3(50, 1, 50)\n"
      "hit = Physics.Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0))\n"
      "name = hit.collider.gameObject.name\n"
      "y = hit.point.y\n"
      "miss = Physics.Raycast(Vector3(0, 10, 0), Vector3(0, 1, 0)) == nil\n"
      "masked = Physics.Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), 100, 0) == nil\n"
      "over = Quillory.GameUtil.CastBounds(ground, Vector3(0, 0, 0), false)\n"
      "inView = Quillory.GameUtil.CheckInScreen(box.bounds, Camera.main)\n"
      "flat = go:AddComponent(typeof(BoxCollider2D))\n"
      "hit2d = Physics2D.Raycast(Vector2(-5, 0), Vector2(1, 0))\n"
      "flatHit = hit2d ~= nil and hit2d.distance > 4.4 and hit2d.distance < 4.6\n");
  lua_getglobal(L, "name");
  EXPECT_STREQ(lua_tostring(L, -1), "chest");
  lua_getglobal(L, "y");
  EXPECT_NEAR(lua_tonumber(L, -1), 0.5, 1e-5);
  // Both values stay on the stack while they are checked and are popped together.
  lua_pop(L, 2);
  EXPECT_TRUE(Global("miss"));
  EXPECT_TRUE(Global("masked"));
  EXPECT_TRUE(Global("over"));
  EXPECT_TRUE(Global("inView"));
  EXPECT_TRUE(Global("flatHit"));
}

}  // namespace
