#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "../runtime/lua/lua_test_util.h"
#include "../scene/anim_test_support.h"
#include "lua/bindings.h"
#include "runtime/core/debug_log.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "scene/crow_fly.h"

namespace {

class AnimBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    go_ = rt::SceneObject::Create("gate");
    animator_ = world_.Animated(go_);
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", go_);
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  bool StepUntil(const std::string& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Eval(condition) != "true") {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world_.Frames(1);
    }
    return true;
  }

  animtest::AnimatedWorld world_;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> go_;
  rt::Ref<rt::Animator> animator_;
};

TEST_F(AnimBindingsTest, ScriptsDriveAnimatorsThroughTheHelpers) {
  ASSERT_EQ(Run(R"(
    calls = 0
    Tessary.AnimatorExtension.CallbackTrigger(go, "open", function() calls = calls + 1 end, false, "trace")
    Tessary.AnimatorExtension.SetFloat(go, "walk_speed", 0.5)
    length = Tessary.AnimatorExtension.GetClipLength(go, "takeoff")
  )"),
            "");
  EXPECT_EQ(Eval("length"), "0.5");
  EXPECT_FLOAT_EQ(animator_->GetFloat("walk_speed"), 0.5f);
  ASSERT_TRUE(StepUntil("calls == 1"));
  ASSERT_EQ(Run(R"(
    local animator = go:GetComponent(typeof(Animator))
    animator.enabled = true
    go:PlayAnim("glide", 0.25, false)
    assert(animator:IsInTransition(0))
    assert(animator:GetNextAnimatorStateInfo(0):IsName("glide"))
    assert(go:GetAnimLength("any") == 0.5 + 1)
    animator.speed = 2
  )"),
            "");
  EXPECT_FLOAT_EQ(animator_->speed(), 2.0f);
}

TEST_F(AnimBindingsTest, ScriptsWalkPathsAndStartMovers) {
  ASSERT_EQ(Run(R"(
    local cbks = IFindPath()
    speeds = {}
    cbks.OnSearchFinished = function(s) speeds[#speeds + 1] = s end
    cbks.OnPathComplete = function() walked = true end
    local node = Bridge.Path.GetWayPoint(Vector3(0, 0, 0))
    Bridge.Path.FindPathAndMove(go.transform, node, node, Vector3(2, 0, 0), 0, cbks, 0)
    local route = Tessary.LuaType.Vector3List()
    route:AddItem(0, 0, 0); route:AddItem(1, 0, 0); route:AddItem(0.5, 0, 0)
    Bridge.Path.Optimize(route)
    count = route:GetItemCount()
    speed = Quillory.PathUtil.GetPathSpeed(route)
    path = Bridge.Path.GetGOPath(go, "/")
  )"),
            "");
  EXPECT_EQ(Eval("count"), "2");
  EXPECT_EQ(Eval("path"), "gate");
  ASSERT_TRUE(StepUntil("walked == true"));
  EXPECT_EQ(Eval("#speeds"), "1");
  EXPECT_NE(Run("Bridge.Path.FindPathAndMove(go.transform, nil, nil, Vector3(), 0, nil, 0)"), "");

  go_->AddComponent<Quillory::CrowFly>();
  ASSERT_EQ(Run(R"(
    local crow = go:GetComponent(typeof(Quillory.CrowFly))
    crow.MaskName = "shadow"
    local config = Quillory.CrowPathConfig.Deserialize(
        '{"WayPoints": [{"x": 0, "y": 0, "z": 0}, {"x": 2, "y": 0, "z": 0}], ' ..
        '"WayPointProgress": [0, 1], "TotalDistance": 2, "Speed": 1, "TheFlyType": 3}')
    crow:StartWithPath(config, function() landed = true end, nil)
  )"),
            "");
  ASSERT_TRUE(StepUntil("landed == true"));
}

}  // namespace
