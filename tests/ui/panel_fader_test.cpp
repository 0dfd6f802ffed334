/*
 * Runs fades on a panel and checks the two things a fade changes, the alpha of its canvas group
 * and its scale, frame by frame. Stepping the player drives both, but they end independently:
 * alpha follows an elapsed time kept by the fader, the scale a tween sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas.h"
#include "ui/panel_fader.h"

namespace {

using Quillory::PanelFader;

class PanelFaderTest : public testing::Test {
 protected:
  // Runs after the members are built. It ties the tweens to this test's player, so that Step moves
  // the scale along.
  PanelFaderTest() { rt::Tweens::Attach(player); }

  float Scale() const { return panel->transform()->localScale().x; }

  rt::Player player;
  rt::Ref<rt::SceneObject> panel = rt::SceneObject::Create("panel");
  rt::Ref<PanelFader> fader = panel->AddComponent<PanelFader>();
};

TEST_F(PanelFaderTest, FadeInPopsPastTheFinalScaleAndSettles) {
  std::vector<float> calls;
  fader->FadeIn(0.3f, [&](float value) { calls.push_back(value); });
  EXPECT_FLOAT_EQ(Scale(), 0.1f);
  auto group = panel->GetComponent<rt::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->alpha(), 0.0f);
  float highest = 0.0f;
  for (int frame = 0; frame < 25; ++frame) {
    player.Step(0.02f);
    highest = std::max(highest, Scale());
  }
  // The tolerance allows for the peak falling between two frames of 0.02 s.
  EXPECT_NEAR(highest, 1.1f, 0.005f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(calls, std::vector<float>{0.0f});
}

// The frame length is a power of two, so the sums are exact. Four frames of 0.0625 s show 0, 0.25,
// 0.5 and 0.75, and the fifth finds 0.25 s elapsed, sets 1 and calls back.
TEST_F(PanelFaderTest, AlphaUsesTheTimeBeforeEachFrameAndEndsWithTheCallback) {
  fader->SetAlpha(0.0f);
  int called = 0;
  fader->FadeIn(0.25f, [&](float) { ++called; });
  const std::vector<float> expected = {0.0f, 0.25f, 0.5f, 0.75f};
  for (float alpha : expected) {
    player.Step(0.0625f);
    EXPECT_FLOAT_EQ(panel->GetComponent<rt::CanvasGroup>()->alpha(), alpha);
    EXPECT_EQ(called, 0);
  }
  player.Step(0.0625f);
  EXPECT_EQ(panel->GetComponent<rt::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_EQ(called, 1);

  // The elapsed time is not reset: a fade no longer than the time run ends on its first frame,
  // while its scale still runs; a longer one starts that far in.
  fader->FadeOut(0.25f, [&](float) { ++called; });
  player.Step(0.0625f);
  EXPECT_EQ(panel->GetComponent<rt::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_EQ(called, 2);
  EXPECT_GT(Scale(), 0.5f);
  for (int frame = 0; frame < 20; ++frame) player.Step(0.0625f);
  EXPECT_FLOAT_EQ(Scale(), 0.1f);
  fader->FadeIn(0.5f, nullptr);
  player.Step(0.0625f);
  // The elapsed time still stands at 0.25 s, so a 0.5 s fade shows 0.25 / 0.5 = 0.5 on its first
  // frame.
  EXPECT_FLOAT_EQ(panel->GetComponent<rt::CanvasGroup>()->alpha(), 0.5f);
}

TEST_F(PanelFaderTest, FadeOutWithoutBounceShrinksStraightToTheEndScale) {
  fader->BounceBack = false;
  fader->EndScale = 0.5f;
  fader->FadeOut(0.5f, nullptr);
  float highest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    player.Step(0.02f);
    highest = std::max(highest, Scale());
  }
  // Without the bounce the scale must not rise above its starting 1 on the way down.
  EXPECT_LE(highest, 1.0f);
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

TEST_F(PanelFaderTest, ANewFadeReplacesTheRunningScaleSequence) {
  fader->FadeIn(1.0f, nullptr);
  player.Step(0.1f);
  fader->FadeOut(0.2f, nullptr);
  for (int frame = 0; frame < 30; ++frame) player.Step(0.1f);
  EXPECT_FLOAT_EQ(Scale(), 0.1f);
  // A sequence left over from the interrupted fade would still be counted here, or would have
  // pulled the scale back towards 1.
  EXPECT_EQ(rt::Tweens::ActiveCount(), 0);
}

}  // namespace
