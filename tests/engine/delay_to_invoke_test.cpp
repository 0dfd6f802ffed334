/*
 * Checks delayed, conditional and repeated callbacks by stepping a player in fixed half-second
 * frames. Each callback writes its label and the frame number to a shared journal, so one
 * comparison covers order, timing and the number of runs.
 */
#include "engine/delay_to_invoke.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/hide_flags.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using Tessary::DelayToInvoke;
using ::testing::ElementsAre;

std::vector<std::string> g_journal;

ACTION Noting(std::string label) {
  return [label = std::move(label)] {
    // The frame number is read when the callback runs, not when it is made.
    g_journal.push_back(label + "@" + std::to_string(rt::Time::frameCount()));
  };
}

class DelayToInvokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    // The cap is put far above the half-second step of Frames, so that it cannot shorten a step.
    rt::Time::SetMaximumDeltaTime(10.0f);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) player.Step(0.5f);
  }

  rt::Player player;
};

TEST_F(DelayToInvokeTest, InstanceLivesOnAHiddenObjectAndIsRemadeOnceDestroyed) {
  rt::Ref<DelayToInvoke> first = DelayToInvoke::Instance();
  ASSERT_TRUE(first);
  EXPECT_TRUE(DelayToInvoke::Instance() == first);
  EXPECT_EQ(first->gameObject()->name(), "DelayInvoker");
  EXPECT_EQ(first->gameObject()->hideFlags(),
            rt::HideFlags::HideInHierarchy | rt::HideFlags::DontSave);

  // Destroying the object takes its component along, so the next Instance call has to make a new
  // one instead of returning the dead reference.
  rt::Object::DestroyImmediate(first->gameObject());
  rt::Ref<DelayToInvoke> second = DelayToInvoke::Instance();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second == first);
}

TEST_F(DelayToInvokeTest, WaitAndNextFrame) {
  rt::Ref<DelayToInvoke> invoker = DelayToInvoke::Instance();
  invoker->StartWait(Noting("after 1.5 s"), 1.5f);
  invoker->StartCoroutine(DelayToInvoke::InvokeNextFrame(Noting("next frame")));
  Frames(5);
  // 1.5 s at 0.5 s a frame is reached on frame 3.
  EXPECT_THAT(g_journal, ElementsAre("next frame@1", "after 1.5 s@3"));
}

TEST_F(DelayToInvokeTest, WaitUntillRunsTheCallbackOnceTheConditionHolds) {
  rt::Ref<DelayToInvoke> invoker = DelayToInvoke::Instance();
  // A condition that holds shared state lives on the heap inside its std::function.
  auto target = std::make_shared<int>(3);
  // Only makes the closure larger; its elements are zero, so the condition still turns true at
  // frame 3.
  const std::array<long, 4> padding{};
  invoker->StartWaitUntill(Noting("condition"), [target, padding] {
    return rt::Time::frameCount() >= *target + padding[0];
  });
  // With no condition the callback does not run, and a missing callback below is tolerated.
  invoker->StartWaitUntill(Noting("without condition"), nullptr);
  invoker->StartWaitUntill(nullptr, [] { return true; });
  Frames(5);
  EXPECT_THAT(g_journal, ElementsAre("condition@3"));
}

TEST_F(DelayToInvokeTest, StartUpdateRepeatsForTheDurationOrRunsOnceAtOnce) {
  rt::Ref<DelayToInvoke> invoker = DelayToInvoke::Instance();
  invoker->StartUpdate(Noting("once"), Noting("never"), 2.0f, 2.0f);
  // An interval as long as the duration runs the update inside the call, before any frame, and
  // skips the finishing callback.
  EXPECT_THAT(g_journal, ElementsAre("once@0"));
  invoker->StartUpdate(nullptr, Noting("never either"), 3.0f, 1.0f);

  invoker->StartUpdate(Noting("update"), Noting("finished"), 1.0f, 2.5f);
  Frames(10);
  // Updates come every two frames. The 2.5 s pass at frame 5, but the end shows only after the
  // third interval, at frame 6.
  EXPECT_THAT(g_journal, ElementsAre("once@0", "update@2", "update@4", "update@6", "finished@6"));
}

TEST_F(DelayToInvokeTest, RepeatUpdateWithoutUpdateWaitsTheDurationThenFinishes) {
  rt::Ref<DelayToInvoke> invoker = DelayToInvoke::Instance();
  invoker->StartCoroutine(DelayToInvoke::RepeatUpdate(nullptr, Noting("finished"), 0.5f, 2.0f));
  Frames(6);
  // Without an update the interval plays no part: 2 s is frame 4.
  EXPECT_THAT(g_journal, ElementsAre("finished@4"));
}

}  // namespace
