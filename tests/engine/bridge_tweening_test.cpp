#include "engine/bridge_tweening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/lua_helper.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/tween/tweens.h"

namespace {

using rt::Vector3;

class BridgeTweeningTest : public ::testing::Test {
 protected:
  BridgeTweeningTest() { rt::Tweens::Attach(player); }
  rt::Player player;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("spell");
};

TEST_F(BridgeTweeningTest, SpellMoveArcsThroughTheRaisedMidpoint) {
  struct Case {
    Vector3 end;
    Vector3 middle;
  };
  for (const Case& c : {Case{{10.0f, 5.0f, 0.0f}, {5.0f, 3.5f, 0.0f}},
                        Case{{4.0f, 0.0f, 4.0f}, {2.0f, 0.0f, 2.0f}}}) {
    object->transform()->SetPosition(Vector3::zero());
    int done = 0;
    Bridge::Tweening::DoSpellMove(object->transform(), c.end, 1.0f, [&] { ++done; });
    float closest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 250; ++i) {
      player.Step(0.005f);
      closest = std::min(closest, Vector3::Distance(object->transform()->position(), c.middle));
      highest = std::max(highest, object->transform()->position().y);
    }
    EXPECT_LT(closest, 0.05f) << c.end.x;
    EXPECT_EQ(object->transform()->position(), c.end);
    EXPECT_EQ(done, 1);
    if (c.end.y == 0.0f) {
      EXPECT_NEAR(highest, 0.0f, 1e-5f) << "equal heights give no arc";
    }
  }
}

TEST_F(BridgeTweeningTest, MoveTakesTheDefaultEaseAndCallsBack) {
  int done = 0;
  auto tween = Bridge::Tweening::DoMove(object->transform(), {4.0f, 0.0f, 0.0f}, 1.0f, [&] { ++done; });
  ASSERT_TRUE(tween);
  for (int i = 0; i < 10; ++i) player.Step(0.05f);
  EXPECT_NEAR(object->transform()->position().x, 3.0f, 1e-4f);
  for (int i = 0; i < 10; ++i) player.Step(0.05f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Bridge::Tweening::DoMove(nullptr, {}, 1.0f, nullptr));
}

TEST_F(BridgeTweeningTest, FloatSmoothReportsEveryStepAndFinishesOnce) {
  std::vector<float> seen;
  int finished = 0;
  auto tween = Quillory::LuaHelper::FloatSmooth(2.0f, 4.0f, 0.2f,
                                               [&](float v) { seen.push_back(v); },
                                               [&] { ++finished; });
  tween->SetEase(rt::Ease::Linear);
  for (int i = 0; i < 6; ++i) player.Step(0.05f);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 2.5f);
  EXPECT_FLOAT_EQ(seen[3], 4.0f);
  EXPECT_EQ(finished, 1);
}

}  // namespace
