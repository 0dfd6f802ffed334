/*
 * Checks the controllers around skeleton animations: playback in a scene and in the interface,
 * material colour changes, delayed display, a marker that follows a bone, and an animation event
 * relay. The fixture supplies one small skeleton, a player to step time and a counting callback,
 * and the tests derive the expected counts from the animation lengths. Order matters in places: a
 * controller may be added before the renderer it needs, and delay limits must be set before the
 * first step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/logic_context.h"
#include "runtime/assets/material.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/mesh_renderer.h"
#include "ui/animation_event_handler.h"
#include "ui/bone_follower.h"
#include "ui/skeleton_animation_ctrl.h"
#include "ui/skeleton_graphic_ctrl.h"
#include "ui/skeleton_random_delay.h"

namespace {

using Quillory::SkeletonAnimationCtrl;

// The "open" animation lasts 1 s and turns a bone; "idle" lasts 0.5 s and moves nothing, which is
// enough to test completion. Changing either duration changes the step counts needed in the tests
// below.
constexpr const char* kJson = R"({
  "bones": [{"name": "root"}, {"name": "lid", "parent": "root"}],
  "slots": [{"name": "lid", "bone": "lid", "attachment": "lid"}],
  "animations": {
    "open": {"duration": 1, "bones": {"lid": {"rotate": [{"time": 0, "angle": 0},
                                                          {"time": 1, "angle": -90}]}}},
    "idle": {"duration": 0.5}
  }
})";

class SkeletonCtrlsTest : public ::testing::Test {
 protected:
  // The language is held by a shared instance, so it is set here for each test instead of being
  // left over from another one.
  SkeletonCtrlsTest() { LogicContext::Instance().SetLanguage("en"); }

  rt::Ref<rt::SkeletonAnimation> Spine() {
    auto go = rt::SceneObject::Create("spine");
    auto spine = go->AddComponent<rt::SkeletonAnimation>();
    spine->Initialize(data);
    return spine;
  }

  rt::Player player;
  std::shared_ptr<const rt::SkeletonData> data = rt::SkeletonData::FromJson(kJson).value();
  int calls = 0;
  ACTION count = [this] { ++calls; };
};

TEST_F(SkeletonCtrlsTest, TheSceneControllerStartsFrozenAndCallsBackOncePerPlay) {
  auto spine = Spine();
  auto ctrl = spine->gameObject()->AddComponent<SkeletonAnimationCtrl>();
  EXPECT_EQ(spine->timeScale(), 0.0f);
  ctrl->Play("idle", true, count);
  EXPECT_EQ(spine->timeScale(), 1.0f);
  EXPECT_EQ(spine->state().GetCurrent(0)->animationName(), "idle");
  // Ten steps of 0.2 s make 2 s, or four rounds of the 0.5 s loop, yet the callback runs at the
  // first end alone.
  for (int i = 0; i < 10; ++i) player.Step(0.2f);
  EXPECT_EQ(calls, 1) << "the loop's later ends call nothing";

  // This poses the animation at 0.5 s and freezes it, but the callback stays pending. Once the
  // time scale is back at 1, one more second carries the track past its end at 1 s and the
  // callback runs.
  ctrl->SetAnimation("open", 0.5f, count);
  EXPECT_EQ(spine->timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(spine->state().GetCurrent(0)->trackTime(), 0.5f);
  EXPECT_FALSE(spine->state().GetCurrent(0)->loop());
  for (int i = 0; i < 5; ++i) player.Step(0.2f);
  EXPECT_EQ(calls, 1) << "the still pose does not move on";
  ctrl->SetTimeScale(1.0f);
  for (int i = 0; i < 5; ++i) player.Step(0.2f);
  EXPECT_EQ(calls, 2);
}

TEST_F(SkeletonCtrlsTest, MaterialColourMovesATenthPerFrameThenLands) {
  auto spine = Spine();
  spine->meshRenderer()->SetSharedMaterial(
      rt::Ref<rt::Material>(std::make_shared<rt::Material>(rt::Ref<rt::Shader>(), "skin")));
  auto ctrl = spine->gameObject()->AddComponent<SkeletonAnimationCtrl>();
  // Asking for the material gives the renderer its own copy. It is fetched before the colour is
  // set, so the test and the controller work on the same object.
  auto material = spine->meshRenderer()->material();
  material->SetColor("_Color", rt::Color(0, 0, 0, 1));
  // The call itself makes the first change, and each change covers a tenth of what is left: 0.1,
  // then 0.1 + 0.09 = 0.19, then 0.19 + 0.081 = 0.271. The third frame jumps to the target, and
  // the counter is back at 0.
  ctrl->SetMaterialColor("_Color", rt::Color(1, 1, 1, 1), 3);
  std::vector<float> reds{material->GetColor("_Color").r};
  for (int i = 0; i < 4; ++i) {
    player.Step(0.016f);
    reds.push_back(material->GetColor("_Color").r);
  }
  ASSERT_EQ(reds.size(), 5u);
  EXPECT_NEAR(reds[0], 0.1f, 1e-5f);
  EXPECT_NEAR(reds[1], 0.19f, 1e-5f);
  EXPECT_NEAR(reds[2], 0.271f, 1e-5f);
  EXPECT_EQ(reds[3], 1.0f);
  EXPECT_EQ(reds[4], 1.0f);
  EXPECT_EQ(ctrl->colorFrame, 0);

  // With 0 frames the colour is set at once, without waiting for a step.
  ctrl->SetMaterialColor("_Color", rt::Color(0, 0, 0, 1), 0);
  EXPECT_EQ(material->GetColor("_Color").r, 0.0f);
  ctrl->SetMaterialFloat("_Fade", 0.25f);
  EXPECT_EQ(ctrl->GetMaterialFloat("_Fade"), 0.25f);
  EXPECT_EQ(spine->meshRenderer()->sharedMaterial(), material) << "the renderer's own copy";
}

TEST_F(SkeletonCtrlsTest, SortingWithoutAHeldRendererFetchesIt) {
  auto go = rt::SceneObject::Create("plain");
  auto ctrl = go->AddComponent<SkeletonAnimationCtrl>();
  // The renderer is added after the controller, so the controller cannot have picked it up when it
  // was created and has to look for it when sorting is set.
  auto renderer = go->AddComponent<rt::MeshRenderer>();
  ctrl->SetSortingOrder(7);
  ctrl->SetSortingLayer("SCENE_BG");
  EXPECT_EQ(renderer->sortingOrder(), 7);
  EXPECT_EQ(renderer->sortingLayerName(), "SCENE_BG");
  ctrl->Play("idle", false, count);
  EXPECT_EQ(ctrl->GetMaterialFloat("_Fade"), 0.0f) << "no skeleton, no material: nothing";
}

TEST_F(SkeletonCtrlsTest, TheUiControllerCallsBackAtEveryCompletion) {
  auto go = rt::SceneObject::Create("ui");
  auto graphic = go->AddComponent<rt::SkeletonGraphic>();
  graphic->Initialize(data);
  auto ctrl = go->AddComponent<Quillory::SkeletonGraphicCtrl>();
  ctrl->SetAnimation("idle", count);
  EXPECT_EQ(graphic->state().GetCurrent(0)->animationName(), "idle");
  // Four steps make 0.8 s, which passes the end at 0.5 s once and stops short of 1 s, so each
  // SetAnimation adds exactly one call.
  for (int i = 0; i < 4; ++i) player.Step(0.2f);
  EXPECT_EQ(calls, 1);
  ctrl->SetAnimation("idle", count);
  for (int i = 0; i < 4; ++i) player.Step(0.2f);
  EXPECT_EQ(calls, 2) << "the callback is kept, not cleared";
  ctrl->SetTimeScale(2.0f);
  EXPECT_EQ(graphic->timeScale(), 2.0f);
}

TEST_F(SkeletonCtrlsTest, RandomDelayShowsTheSkeletonAfterTheDrawnDelay) {
  auto spine = Spine();
  auto delay = spine->gameObject()->AddComponent<Quillory::SkeletonRandomDelay>();
  // Equal limits take the randomness out. They must be set before the first step, by the end of
  // which the delay has been drawn.
  delay->min = delay->max = 1.5f;
  player.Step(0.1f);
  EXPECT_EQ(delay->delay, 1.5f);
  EXPECT_FALSE(spine->enabled());
  // With the first step this makes 1.4 s, just under the delay of 1.5 s; the three steps after it
  // reach 1.7 s. The margin on both sides absorbs rounding in the summed time.
  for (int i = 0; i < 13; ++i) player.Step(0.1f);
  EXPECT_FALSE(spine->enabled());
  for (int i = 0; i < 3; ++i) player.Step(0.1f);
  EXPECT_TRUE(spine->enabled());

  auto bare = rt::SceneObject::Create("bare");
  auto graphic = bare->AddComponent<rt::SkeletonGraphic>();
  bare->AddComponent<Quillory::SkeletonRandomDelay>();
  for (int i = 0; i < 30; ++i) player.Step(0.1f);
  EXPECT_FALSE(graphic->enabled()) << "without skeleton data it stays held back";
}

TEST_F(SkeletonCtrlsTest, BoneFollowerSitsTowardTheCameraFromTheBone) {
  auto holder = rt::SceneObject::Create("npc");
  auto render = rt::SceneObject::Create("render");
  render->transform()->SetParent(holder->transform());
  auto pelvis = rt::SceneObject::Create("pelvis");
  pelvis->transform()->SetParent(render->transform());
  pelvis->transform()->SetPosition({3, 4, 5});
  auto marker = rt::SceneObject::Create("marker");
  marker->transform()->SetParent(holder->transform());
  auto follower = marker->AddComponent<Quillory::BoneFollower>();
  follower->bone = "pelvis";
  follower->distance = 2.0f;
  follower->offset = {0, 0.5f, 0};
  // No target was set, so this step finds the render object under the marker's parent. The marker
  // lands at the bone plus 2 along (1, 1, -1), without normalizing, plus the offset: (3 + 2, 4 + 2
  // + 0.5, 5 - 2) = (5, 6.5, 3).
  player.Step(0.1f);
  EXPECT_EQ(follower->target, render);
  EXPECT_EQ(marker->transform()->position(), rt::Vector3(5, 6.5f, 3));
  pelvis->transform()->SetPosition({0, 0, 0});
  player.Step(0.1f);
  EXPECT_EQ(marker->transform()->position(), rt::Vector3(2, 2.5f, -2));

  auto lost = rt::SceneObject::Create("lost");
  lost->transform()->SetPosition({9, 9, 9});
  auto stray = lost->AddComponent<Quillory::BoneFollower>();
  stray->target = render;
  // A bone path that matches nothing leaves the object where it was instead of moving it to the
  // origin.
  stray->bone = "no/such/bone";
  player.Step(0.1f);
  EXPECT_EQ(lost->transform()->position(), rt::Vector3(9, 9, 9));
}

TEST_F(SkeletonCtrlsTest, EventHandlerRelaysToTheLatestHandlers) {
  auto handler = rt::SceneObject::Create("model")->AddComponent<Quillory::AnimationEventHandler>();
  // An event that arrives before any handler is set must simply do nothing.
  handler->OnAnimationComplete();
  handler->SetCompleteCallback(count);
  handler->SetStartCallback([this] { calls += 10; });
  handler->OnAnimationComplete();
  handler->OnAnimationStart();
  // The handlers add 1 and 10, so 11 shows that each ran once and neither stood in for the other.
  EXPECT_EQ(calls, 11);
}

}  // namespace
