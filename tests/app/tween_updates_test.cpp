// Tweens in the composed host: the frame hook the host installs steps the tweens the scripts
// start through the real bindings.

#include <gtest/gtest.h>

#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "app/composition.h"
#include "lua/bindings.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"

namespace {

TEST(TweenUpdatesTest, ScriptTweensRunInTheHostFrames) {
  rt::Player player;
  // Without this hook, stepping the player would not move the tweens.
  Quillory::InstallTweenUpdates(player);
  rt::lua::State L;
  Tessary::OpenBindings(L);
  auto object = rt::SceneObject::Create("mover");
  test::SetLuaGlobal<rt::Ref<rt::Transform>>(L, "tr", object->transform());
  const char* script =
      "done = 0\n"
      "local move = Quillory.GameUtil.DoLocalMoveX(tr, 4, 1, function() done = done + 1 end)\n"
      "move:SetEase(Ease.Linear):SetLoops(2, LoopType.Yoyo)\n"
      "local cancelled = Quillory.GameUtil.DoLocalMoveY(tr, 9, 1, function() done = done + 100 end)\n"
      "cancelled:Kill()\n"
      "Quillory.LuaHelper.FloatSmooth(0, 1, 0.5, function(v) last = v end, nil)\n"
      "copy = Bridge.Resource.InstantiateFromGO(tr.gameObject)\n"
      "Bridge.Tweening.DoMove(copy.transform, Vector3(0, 2, 0), 1, nil)\n";
  ASSERT_EQ(luaL_dostring(L, script), LUA_OK) << lua_tostring(L, -1);
  // Twenty steps of 0.05 make one second, the end of the first linear pass, so x stands at 4.
  for (int i = 0; i < 20; ++i) player.Step(0.05f);
  EXPECT_NEAR(object->transform()->localPosition().x, 4.0f, 1e-4f);
  // The second pass needs twenty more steps; the extra one keeps rounding in the summed time from
  // leaving the tween just short of its end.
  for (int i = 0; i < 21; ++i) player.Step(0.05f);
  EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 0.0f) << "the yoyo pass comes back";
  EXPECT_FLOAT_EQ(object->transform()->localPosition().y, 0.0f);
  // The killed tween would have added 100 and moved y to 9, so a count of 1 shows that only the
  // finished one called back, and once for both loops together.
  lua_getglobal(L, "done");
  EXPECT_EQ(lua_tointeger(L, -1), 1);
  // FloatSmooth ended after half a second, and its last callback must deliver exactly the end
  // value.
  lua_getglobal(L, "last");
  EXPECT_EQ(lua_tonumber(L, -1), 1.0);
  lua_pop(L, 2);
  // The clone has its own transform, moved to y 2 while the original's y stayed at 0.
  ASSERT_EQ(luaL_dostring(L, "return copy.transform.position.y"), LUA_OK) << lua_tostring(L, -1);
  EXPECT_FLOAT_EQ(static_cast<float>(lua_tonumber(L, -1)), 2.0f);
  lua_pop(L, 1);
}

}  // namespace
