/*
 * Exercises helpers that fire animator triggers, wait for the state tagged with the trigger's name
 * to end, and then call back. The fixture puts one animator in a stepped world and counts
 * callbacks in calls_, so both a missing and a repeated call are seen. During a wait the helpers
 * force the animator to keep animating and restore its culling mode afterwards. Steps last 1/8 s,
 * so a 0.5 s state takes four of them. The last tests cover clip lengths, parameters and playing
 * states by name.
 */
#include "scene/animator_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "runtime/core/debug_log.h"
#include "runtime/ui/ui_components.h"
#include "scene/scene_object_animator_extension.h"

namespace {

using animtest::AnimatedWorld;
using rt::AnimatorCullingMode;
using rt::Ref;
using Tessary::AnimatorExtension;

// The members are built in the order they are declared, and animator_ needs both world_ and go_,
// so those two must stay above it. Culling starts at CullCompletely so that a switch to
// AlwaysAnimate and back can be seen.
class AnimatorExtensionTest : public testing::Test {
 protected:
  AnimatorExtensionTest() : go_(rt::SceneObject::Create("gate")), animator_(world_.Animated(go_)) {
    animator_->SetCullingMode(AnimatorCullingMode::CullCompletely);
  }

  AnimatedWorld world_;
  Ref<rt::SceneObject> go_;
  Ref<rt::Animator> animator_;
  int calls_ = 0;
  ACTION count_ = [this] { ++calls_; };
};

TEST_F(AnimatorExtensionTest, TriggerCallsBackWhenTheTaggedStateEndsAndRestoresCulling) {
  AnimatorExtension::Trigger(animator_, "open", count_);
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::AlwaysAnimate);
  world_.Frames(5);  // enters at frame 1, normalized 1 after four more steps
  EXPECT_EQ(calls_, 0);
  world_.Frames(1);
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::CullCompletely);
  EXPECT_FALSE(animator_->enabled()) << "a state that does not loop disables a non-UI animator";
  // Another 2.5 s must bring no second callback.
  world_.Frames(20);
  EXPECT_EQ(calls_, 1);
}

TEST_F(AnimatorExtensionTest, ALoopingTaggedStateEndsAtItsFirstLoopAndStaysEnabled) {
  AnimatorExtension::Trigger(animator_, "spin", count_);
  // The same six steps as for the open state, but spin loops, so the animator is left enabled.
  world_.Frames(6);
  EXPECT_EQ(calls_, 1);
  EXPECT_TRUE(animator_->enabled());
}

// The state "plain" has no tag and lasts 20 s, so only the time limit can end the wait. Five
// seconds are 40 steps: after 39 nothing has happened, and after 41 the callback has come.
TEST_F(AnimatorExtensionTest, WatchdogEndsAWaitFiveSecondsAfterTheLastTaggedFrame) {
  AnimatorExtension::Trigger(animator_, "nothing", count_);
  world_.Frames(39);  // 4.875 s
  EXPECT_EQ(calls_, 0);
  world_.Frames(2);
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::CullCompletely);
  EXPECT_TRUE(animator_->enabled());
}

TEST_F(AnimatorExtensionTest, UiObjectsKeepAnimatingAlwaysAndStayEnabled) {
  rt::SceneObject::Create("label")->transform()->SetParent(go_->transform());
  // An Image on a child is enough for the whole object to count as UI. Its animator then ends on
  // AlwaysAnimate even though it began on CullCompletely.
  go_->transform()->GetChild(0)->gameObject()->AddComponent<rt::Image>();
  AnimatorExtension::Trigger(animator_, "open", count_);
  world_.Frames(6);
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::AlwaysAnimate);
  EXPECT_TRUE(animator_->enabled());
}

TEST_F(AnimatorExtensionTest, AMissingTriggerCallsBackAtOnceAndADestroyedAnimatorNever) {
  AnimatorExtension::Trigger(animator_, "absent", count_);
  // No step has run yet, so the callback for an unknown trigger comes from within the call itself.
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::CullCompletely) << "nothing fired";
  AnimatorExtension::Trigger(animator_, "open", count_);
  world_.Frames(2);
  rt::Object::Destroy(animator_);
  // 7.5 s is longer than the five-second limit, so the time limit does not call back for a
  // destroyed animator either.
  world_.Frames(60);
  EXPECT_EQ(calls_, 1);
}

TEST_F(AnimatorExtensionTest, RecursiveCallbackTriggerCallsBackOnceAfterTheLastAnimator) {
  std::vector<Ref<rt::Animator>> children;
  for (const char* name : {"left", "right"}) {
    Ref<rt::SceneObject> child = rt::SceneObject::Create(name);
    child->transform()->SetParent(go_->transform());
    children.push_back(world_.Animated(child));
  }
  // At half speed the 0.5 s state takes eight steps instead of four. The parent and the left child
  // are done at step 6 and this one at step 10, which is when the single callback is due.
  children[1]->SetSpeed(0.5f);  // finishes four frames after the others
  AnimatorExtension::CallbackTrigger(go_, "open", count_, true, "trace");
  world_.Frames(6);
  EXPECT_EQ(calls_, 0);
  world_.Frames(4);
  EXPECT_EQ(calls_, 1);
  world_.Frames(20);
  EXPECT_EQ(calls_, 1);
}

TEST_F(AnimatorExtensionTest, CallbackTriggerThatCannotWaitCallsBackOnceAndLogs) {
  Ref<rt::SceneObject> bare = rt::SceneObject::Create("bare");
  struct Case {
    Ref<rt::Object> target;
    std::string name;
    bool recursively;
    const char* error;
  };
  // The rows are a null target, an empty trigger name, and an object without an animator, searched
  // with and without its children. In each the callback still comes at once, so a caller waiting
  // for it does not hang.
  const Case cases[] = {
      {Ref<rt::Object>(), "open", false, "Target is NULL!\ntrace"},
      {go_, "", false, "'gate'"},
      {bare, "open", true, "'bare'"},
      {bare, "open", false, "'bare'"},
  };
  for (const Case& c : cases) {
    rt::LogCapture log;
    calls_ = 0;
    AnimatorExtension::CallbackTrigger(c.target, c.name, count_, c.recursively, "trace");
    EXPECT_EQ(calls_, 1) << c.error;
    EXPECT_TRUE(log.Contains(rt::LogType::Error, c.error)) << c.error;
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "trace")) << c.error;
    // Two more steps make sure that no delayed second call follows the immediate one.
    world_.Frames(2);
    EXPECT_EQ(calls_, 1) << c.error;
  }
}

TEST_F(AnimatorExtensionTest, SetTriggerAnimatesAlwaysForTenSeconds) {
  animator_->SetEnabled(false);
  AnimatorExtension::SetTrigger(animator_, "spin", "open");
  EXPECT_TRUE(animator_->enabled());
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::AlwaysAnimate);
  // Ten seconds are 80 steps; the checks at 79 and 81 steps sit on either side of that limit.
  world_.Frames(79);
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::AlwaysAnimate);
  world_.Frames(2);
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::CullCompletely);
}

TEST_F(AnimatorExtensionTest, ClipLengthsAndParametersByTarget) {
  // The helpers take an animator, a scene object or a transform as target. An unknown or empty
  // clip name gives a length of 0 instead of an error.
  EXPECT_FLOAT_EQ(AnimatorExtension::GetClipLength(animator_, "takeoff_slow"), 0.75f);
  EXPECT_FLOAT_EQ(AnimatorExtension::GetClipLength(go_, "absent"), 0.0f);
  EXPECT_FLOAT_EQ(AnimatorExtension::GetClipLength(go_, ""), 0.0f);
  AnimatorExtension::SetFloat(go_->transform(), "walk_speed", 2.0f);
  EXPECT_FLOAT_EQ(animator_->GetFloat("walk_speed"), 2.0f);
  AnimatorExtension::Stop(go_);
  EXPECT_FALSE(animator_->enabled());
}

TEST_F(AnimatorExtensionTest, PlayAnimLeavesARunningStateAloneUnlessForced) {
  struct Case {
    int frames;  // of the 1 s looping idle
    bool force;
    bool restarted;
  };
  // A restart shows as a transition, because PlayAnim fades into the state. Fifteen steps are
  // 1.875 s, which is 0.875 into the second loop: the position within the loop decides, not the
  // total time played. With no step since Play, the state restarts even without force.
  const Case cases[] = {
      {4, false, false}, {4, true, true}, {0, false, true}, {8 + 7, false, false}};
  for (const Case& c : cases) {
    // Play puts the state back at its beginning, so a fade begun by the previous case does not
    // carry over.
    animator_->Play("idle", 0, 0.0f);
    world_.Frames(c.frames);
    SceneObjectAnimatorExtension::PlayAnim(go_, "idle", 0.25f, c.force);
    EXPECT_EQ(animator_->IsInTransition(0), c.restarted) << c.frames << " " << c.force;
  }
  animator_->Play("idle", 0, 0.97f);
  SceneObjectAnimatorExtension::PlayAnim(go_, "idle", 0.25f, false);
  EXPECT_TRUE(animator_->IsInTransition(0)) << "near its end the state restarts";
  rt::LogCapture log;
  SceneObjectAnimatorExtension::PlayAnim(go_, "absent", 0.25f, false);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "absent"));
}

TEST_F(AnimatorExtensionTest, AnimLengthAddsTheNextStateDuringATransition) {
  EXPECT_FLOAT_EQ(SceneObjectAnimatorExtension::GetAnimLength(go_, "any"), 1.0f);
  animator_->CrossFadeInFixedTime("takeoff_slow", 0.5f, 0);
  // The current idle lasts 1 s and the incoming takeoff_slow 0.75 s, which add up to 1.75. The
  // name "any" matches no state and does not affect the result, but an empty name gives 0.
  EXPECT_FLOAT_EQ(SceneObjectAnimatorExtension::GetAnimLength(go_, "any"), 1.75f);
  EXPECT_FLOAT_EQ(SceneObjectAnimatorExtension::GetAnimLength(go_, ""), 0.0f);
}

}  // namespace
