/*
 * Drives the effect components from Lua and checks the result on the C++ objects. The fixture
 * opens the bindings in its own Lua state, puts the components on one scene object and hands that
 * object to the scripts as `npc`. Scripts fetch components with GetComponent, set fields and pass
 * callbacks; stepping the player then lets time pass so that animations and fades reach their end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/logic_context.h"
#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "ui/animation_event_handler.h"
#include "ui/bone_follower.h"
#include "ui/fbx_transparency.h"
#include "ui/skeleton_animation_ctrl.h"

namespace {

// The smallest skeleton that can play: one bone, and a clip of half a second for the tests to
// outlast.
constexpr const char* kJson = R"({
  "bones": [{"name": "root"}],
  "animations": {"idle": {"duration": 0.5}}
})";

// Scripts play a skeleton through its controller, relay model events and place a follower.
class EffectsBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    LogicContext::Instance().SetLanguage("en");
    Tessary::OpenBindings(L);
    // The skeleton gets its data before the controller is added and before any script asks for
    // "idle".
    npc->AddComponent<rt::SkeletonAnimation>()->Initialize(
        rt::SkeletonData::FromJson(kJson).value());
    npc->AddComponent<Quillory::SkeletonAnimationCtrl>();
    npc->AddComponent<Quillory::AnimationEventHandler>();
    npc->AddComponent<Quillory::BoneFollower>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "npc", npc);
  }
  // The Lua stack has to be level after each test, so a helper or binding that leaves a value
  // behind is caught here.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> npc = rt::SceneObject::Create("npc");
};

TEST_F(EffectsBindingsTest, ScriptsPlayTheSkeletonAndHearItsEndOnce) {
  // An empty result means that the chunk ran without an error; otherwise the text shows up in the
  // failure.
  ASSERT_EQ(Run("ends = 0\n"
                "c = npc:GetComponent(typeof(Quillory.SkeletonAnimationCtrl))\n"
                "c:Play('idle', true, function() ends = ends + 1 end)\n"
                "c:SetSortingOrder(4)\n"
                "c:SetMaterialColor('_Color', Color(1, 0, 0, 1), 0)"),
            "");
  // Eight steps of 0.2 make 1.6 seconds, more than three lengths of the 0.5 second clip, and still
  // the callback is expected just once.
  for (int i = 0; i < 8; ++i) player.Step(0.2f);
  EXPECT_EQ(Eval("ends"), "1");
  EXPECT_EQ(npc->GetComponent<rt::SkeletonAnimation>()->meshRenderer()->sortingOrder(), 4);
}

TEST_F(EffectsBindingsTest, ScriptsSetRelaysAndFollowerFields) {
  // The script calls the two event methods itself, in place of a model's animation, so the order
  // "sc" shows that each one reaches its own callback.
  ASSERT_EQ(Run("seen = ''\n"
                "h = npc:GetComponent(typeof(Quillory.AnimationEventHandler))\n"
                "h:SetStartCallback(function() seen = seen .. 's' end)\n"
                "h:SetCompleteCallback(function() seen = seen .. 'c' end)\n"
                "h:OnAnimationStart() h:OnAnimationComplete()\n"
                "f = npc:GetComponent(typeof(BoneFollower))\n"
                "f.distance = 2 f.bone = '' f.offset = Vector3(0, 0.5, 0)"),
            "");
  EXPECT_EQ(Eval("seen"), "sc");
  auto follower = npc->GetComponent<Quillory::BoneFollower>();
  // Read from the component in C++, so a value kept merely on the Lua side would not pass.
  EXPECT_EQ(follower->distance, 2.0f);
  EXPECT_EQ(follower->bone, "");
  EXPECT_EQ(follower->offset, rt::Vector3(0, 0.5f, 0));
  EXPECT_EQ(Eval("f.bone"), "");
}

TEST_F(EffectsBindingsTest, ScriptsFadeAModelOut) {
  auto fade = npc->AddComponent<Quillory::FbxTransparency>();
  ASSERT_EQ(
      Run("done = false\n"
          "npc:GetComponent(typeof(FbxTransparency)):FadeOut(0.2, function() done = true end)"),
      "");
  // The fade counts as started straight after the call, before any frame.
  EXPECT_TRUE(fade->started);
  // Four steps of 0.1 give 0.4 seconds, twice the length of the fade.
  for (int i = 0; i < 4; ++i) player.Step(0.1f);
  EXPECT_EQ(Eval("done"), "true");
  // A finished fade leaves the whole object inactive, besides calling back.
  EXPECT_FALSE(npc->activeSelf());
}

}  // namespace
