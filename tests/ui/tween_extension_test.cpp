#include "ui/tween_extension.h"

#include <gtest/gtest.h>

#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/tween/tweens.h"

namespace {

using Tessary::TweenExtension;
using rt::Vector3;

const rt::Color kGrey{126.0f / 255.0f, 126.0f / 255.0f, 126.0f / 255.0f, 1.0f};

class TweenExtensionTest : public ::testing::Test {
 protected:
  TweenExtensionTest() { rt::Tweens::Attach(player); }
  void Frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) player.Step(seconds);
  }
  rt::Player player;
  rt::LogCapture log;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("button");
};

TEST_F(TweenExtensionTest, PressedAndReleasedLooksAtOnceAndOverTime) {
  rt::Ref<rt::Image> image = object->AddComponent<rt::Image>();
  TweenExtension::ScreenPlayGrey(image, Vector3::one(), true);
  EXPECT_EQ(image->color(), kGrey);
  EXPECT_EQ(object->transform()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));

  TweenExtension::ScreenPlayNormal(image, {2.0f, 2.0f, 2.0f}, false);
  Frames(4);
  EXPECT_LT(image->color().r, 1.0f);
  Frames(1);
  EXPECT_EQ(image->color(), rt::Color::white()) << "released in 0.25 s";
  EXPECT_EQ(object->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));

  TweenExtension::ScreenPlayGrey(image, Vector3::one(), false);
  Frames(6);
  EXPECT_NE(image->color(), kGrey);
  Frames(1);
  EXPECT_EQ(image->color(), kGrey) << "pressed in 0.35 s";
}

TEST_F(TweenExtensionTest, SceneObjectFormsColourTheChildImageAndScaleTheObject) {
  auto child = rt::SceneObject::Create("icon");
  child->transform()->SetParent(object->transform());
  rt::Ref<rt::Image> image = child->AddComponent<rt::Image>();
  TweenExtension::ScreenPlayGreySceneObject(object, Vector3::one(), true);
  EXPECT_EQ(image->color(), kGrey);
  EXPECT_EQ(object->transform()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(child->transform()->localScale(), Vector3::one());

  auto plain = rt::SceneObject::Create("plain");
  TweenExtension::ScreenPlayNormalSceneObject(plain, {3.0f, 3.0f, 3.0f}, true);
  EXPECT_EQ(log.Messages(rt::LogType::Error), (std::vector<std::string>{"plain身上找不到Image组件"}));
  EXPECT_EQ(plain->transform()->localScale(), Vector3::one());
}

TEST_F(TweenExtensionTest, FadeInSlidesOutAndBackAddingToOtherMoves) {
  TweenExtension::FadeIn(object);
  Frames(20);
  EXPECT_NEAR(object->transform()->position().x, 300.0f, 1e-3f);
  Frames(60);
  EXPECT_NEAR(object->transform()->position().x, 300.0f, 1e-3f) << "holds for 3 s";
  Frames(20);
  EXPECT_NEAR(object->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_EQ(rt::Tweens::ActiveCount(), 0);
}

TEST_F(TweenExtensionTest, DoMoveReplacesARunningMoveWithoutItsCallback) {
  int first = 0;
  int second = 0;
  TweenExtension::DoMove(object->transform(), {15.0f, 0.0f, 0.0f}, [&] { ++first; });
  Frames(20);
  EXPECT_NEAR(object->transform()->position().x, 1.0f, 1e-3f) << "15 s at linear speed";
  EXPECT_NEAR(object->transform()->forward().x, 1.0f, 1e-3f) << "faces along the path";
  TweenExtension::DoMove(object->transform(), {1.0f, 0.0f, 15.0f}, [&] { ++second; });
  for (int i = 0; i < 16; ++i) Frames(20, 0.05f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(object->transform()->position(), (Vector3{1.0f, 0.0f, 15.0f}));
}

TEST_F(TweenExtensionTest, ShakeCameraShakesTheSceneCameraChildAndCallsBack) {
  int done = 0;
  TweenExtension::DoShakeCamera(0.5f, 1.0f, 10, 90.0f, true, [&] { ++done; });
  EXPECT_EQ(done, 1) << "no main camera: at once";

  auto mainObject = rt::SceneObject::Create("main");
  mainObject->SetTag(rt::Camera::kMainCameraTag);
  mainObject->AddComponent<rt::Camera>();
  auto sceneObject = rt::SceneObject::Create("SceneCamera");
  sceneObject->AddComponent<rt::Camera>();
  sceneObject->transform()->SetParent(mainObject->transform());
  sceneObject->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
  TweenExtension::DoShakeCamera(0.5f, 1.0f, 10, 90.0f, false, [&] { ++done; });
  bool moved = false;
  for (int i = 0; i < 9; ++i) {
    player.Step(0.05f);
    moved = moved || sceneObject->transform()->localPosition() != Vector3(0.0f, 2.0f, 0.0f);
    EXPECT_EQ(mainObject->transform()->position(), Vector3::zero());
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(done, 1);
  Frames(3);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(sceneObject->transform()->localPosition(), Vector3(0.0f, 2.0f, 0.0f));
}

}  // namespace
