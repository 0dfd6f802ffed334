#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/base_fader.h"
#include "ui/canvas_auto_scale.h"
#include "ui/graphic_fader.h"
#include "ui/set_canvas_bounds.h"

namespace {

using Quillory::BaseFader;

class FadersTest : public testing::Test {
 protected:
  ~FadersTest() override { rt::Screen::SetSize(1280, 720); }

  rt::Player player;
  rt::Ref<rt::SceneObject> panel = rt::SceneObject::Create("panel");
};

TEST_F(FadersTest, FadeReachesTheEndOnOneFrameAndCallsBackOnTheNext) {
  auto fader = panel->AddComponent<BaseFader>();
  auto group = panel->GetComponent<rt::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->alpha(), 1.0f);
  fader->SetStartAlpha(0);
  std::vector<float> calls;
  fader->FadeIn(0.5f, [&](float value) { calls.push_back(value); });
  int frame = 0;
  while (group->alpha() < 1.0f && frame < 100) {
    player.Step(0.02f);
    ++frame;
  }
  EXPECT_EQ(frame, 25);
  EXPECT_TRUE(calls.empty());
  player.Step(0.02f);
  EXPECT_EQ(calls, std::vector<float>{0.0f});
  player.Step(0.02f);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(fader->fading());
}

TEST_F(FadersTest, FadeOutFromTheCurrentAlphaAndAZeroDuration) {
  auto fader = panel->AddComponent<BaseFader>();
  auto group = panel->GetComponent<rt::CanvasGroup>();
  group->SetAlpha(0.5f);
  fader->FadeOut(1, nullptr);
  player.Step(0.25f);
  EXPECT_NEAR(group->alpha(), 0.375f, 1e-5f);

  int called = 0;
  fader->FadeInFromTo(0, 0.2f, 0.8f, [&](float) { ++called; });
  EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
  player.Step(0.02f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
  EXPECT_EQ(called, 1);
}

TEST_F(FadersTest, GraphicFaderFollowsTheGraphicsAlpha) {
  auto image = panel->AddComponent<rt::Image>();
  image->SetColor({1, 1, 1, 0.25f});
  panel->AddComponent<GraphicFader>();
  player.Step(0.02f);
  auto group = panel->GetComponent<rt::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  image->SetColor({1, 1, 1, 0.75f});
  player.Step(0.02f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);

  auto bare = rt::SceneObject::Create("bare");
  bare->AddComponent<GraphicFader>();
  player.Step(0.02f);
  EXPECT_FLOAT_EQ(bare->GetComponent<rt::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(FadersTest, CanvasAutoScaleMatchesWidthOnWideScreensAndHeightOnTallerOnes) {
  struct Case {
    int width, height;
    float match;
  };
  const Case cases[] = {{2400, 1080, 0}, {1024, 768, 1}, {1280, 720, 0}, {1080, 1920, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    rt::Screen::SetSize(c.width, c.height);
    auto canvas = rt::SceneObject::Create("canvas");
    canvas->AddComponent<rt::Canvas>();
    canvas->AddComponent<CanvasAutoScale>();
    auto scaler = canvas->GetComponent<rt::CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->uiScaleMode(), rt::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), rt::Vector2(1280, 720));
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
  }
}

TEST_F(FadersTest, CanvasBoundsFollowTheSafeArea) {
  rt::Screen::SetSize(2400, 1080);
  auto canvas = rt::SceneObject::Create("canvas")->AddComponent<rt::Canvas>();
  auto bounded = rt::SceneObject::Create("bounded");
  auto rect = bounded->AddComponent<rt::RectTransform>();
  rect->SetParent(canvas->transform(), false);
  bounded->AddComponent<Quillory::SetCanvasBounds>();
  player.Step(0.02f);
  EXPECT_NEAR(rect->anchorMin().x, 0.036f, 1e-6f);
  EXPECT_NEAR(rect->anchorMax().x, 0.964f, 1e-6f);
  EXPECT_EQ(rect->anchorMax().y, 1.0f);
  EXPECT_NEAR(rect->rect().width, 0.928f * 2400 + 100, 1e-2f);
}

}  // namespace
