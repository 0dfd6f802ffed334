/*
 * Runs the ready-made tweens for transforms, paths, materials and images against real scene
 * objects and checks the values they write. Each test starts a tween, steps the player by fixed
 * frame times and compares the result with numbers worked out from the elapsed time. Nothing moves
 * between steps, so the frame counts are part of each expectation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/assets/material.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/tween/graphic_tweens.h"
#include "runtime/tween/path_tween.h"
#include "runtime/tween/transform_tweens.h"

namespace {

using rt::Ease;
using rt::Tweens;
using rt::Vector3;

// `transform` is initialised from `object`, so the order of these two members matters. The tween
// system is attached in the constructor body, before a test can start a tween.
class ShortcutTest : public ::testing::Test {
 protected:
  ShortcutTest() { Tweens::Attach(player); }
  // At the default frame time, 20 frames make one second.
  void Frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) player.Step(seconds);
  }
  rt::Player player;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("mover");
  rt::Ref<rt::Transform> transform = object->transform();
};

TEST_F(ShortcutTest, LocalRotateZTurnsThroughThePlainNumbersBetween) {
  transform->SetLocalEulerAngles({10.0f, 20.0f, 350.0f});
  // From 350 to 10 the number itself is interpolated: halfway is 350 - 340 / 2 = 180. Taking the
  // short way round would pass through 0 instead, and x and y must stay as they were.
  rt::TransformTweens::LocalRotateZ(transform, 10.0f, 1.0f)->SetEase(Ease::Linear);
  Frames(10);
  const Vector3 half = transform->localEulerAngles();
  EXPECT_NEAR(half.z, 180.0f, 0.01f);
  EXPECT_NEAR(half.x, 10.0f, 0.01f);
  EXPECT_NEAR(half.y, 20.0f, 0.01f);
  Frames(10);
  EXPECT_NEAR(transform->localEulerAngles().z, 10.0f, 0.01f);
}

TEST_F(ShortcutTest, CatmullRomPathPassesItsWayPointsAndEndsOnTheLast) {
  auto path = rt::PathTween::Start(transform, {{5.0f, 3.5f, 0.0f}, {10.0f, 5.0f, 0.0f}}, 1.0f,
                                   rt::PathType::CatmullRom, 10);
  path->SetEase(Ease::Linear);
  float closest = 1e9f;
  // 200 steps of 0.005 s cover the whole second. The moment at which the curve meets the first way
  // point is not assumed; the smallest distance seen is kept instead.
  for (int i = 0; i < 200; ++i) {
    player.Step(0.005f);
    closest = std::min(closest, Vector3::Distance(transform->position(), {5.0f, 3.5f, 0.0f}));
  }
  EXPECT_LT(closest, 0.02f);
  EXPECT_EQ(transform->position(), (Vector3{10.0f, 5.0f, 0.0f}));
}

TEST_F(ShortcutTest, SpeedBasedLinearPathTakesItsLengthOverTheSpeed) {
  auto path = rt::PathTween::Start(transform, {{3.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}}, 7.0f,
                                   rt::PathType::Linear, 10);
  // With speed based timing the 7.0 passed above is units per second. The legs are 3 and 4 long,
  // so 7 units take 1 s.
  path->SetSpeedBased().SetEase(Ease::Linear);
  path->SetLookAhead(0.01f);
  // A frame of zero seconds starts the tween, so its duration can be read before it has moved.
  Frames(1, 0.0f);
  EXPECT_FLOAT_EQ(path->Duration(), 1.0f);
  // Half a second covers 3.5 units: the whole first leg of 3, then 0.5 up the second.
  Frames(10);
  EXPECT_NEAR(transform->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(transform->position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(transform->forward().y, 1.0f, 1e-4f) << "faces along the path";
}

TEST_F(ShortcutTest, BlendableMovesAddUpAndJumpsAndShakesEndOnTheirMark) {
  // Both tweens drive the same position at once and each contributes only its own offset. If
  // either wrote absolute positions, it would undo the other's axis.
  rt::TransformTweens::BlendableMoveBy(transform, {2.0f, 0.0f, 0.0f}, 1.0f);
  rt::TransformTweens::BlendableMoveBy(transform, {0.0f, 0.0f, 3.0f}, 0.5f);
  Frames(20);
  EXPECT_NEAR(transform->position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(transform->position().z, 3.0f, 1e-5f);

  auto other = rt::SceneObject::Create("jumper");
  rt::Ref<rt::Transform> jumper = other->transform();
  rt::TransformTweens::Jump(jumper, {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f)->SetEase(Ease::Linear);
  // Two hops in 1 s take 0.5 s each, so the first peaks at 0.25 s, which is 5 frames.
  Frames(5);
  EXPECT_NEAR(jumper->position().y, 2.0f, 1e-5f) << "top of the first hop";
  Frames(15);
  EXPECT_EQ(jumper->position(), (Vector3{4.0f, 0.0f, 0.0f}));

  const Vector3 rest = transform->position();
  bool moved = false;
  auto shake = rt::TransformTweens::ShakePosition(transform, 0.5f, 1.0f, 10, 90.0f, true);
  // `moved` guards against a shake that does nothing, which would also end at `rest`. The 12
  // frames last 0.6 s, past the 0.5 s of the shake.
  shake->OnUpdate([&] { moved = moved || transform->position() != rest; });
  Frames(12);
  EXPECT_TRUE(moved);
  EXPECT_EQ(transform->position(), rest);
}

TEST_F(ShortcutTest, GraphicAndMaterialTweensWriteTheirValue) {
  auto material = std::make_shared<rt::Material>(rt::Ref<rt::Shader>(), "m");
  material->SetColor("_Color", {1.0f, 0.5f, 0.25f, 1.0f});
  // Only alpha changes; the red, green and blue set above must survive.
  rt::GraphicTweens::Fade(rt::Ref<rt::Material>(material), 0.0f, "_Color", 0.5f);
  rt::GraphicTweens::Float(rt::Ref<rt::Material>(material), 3.0f, "_Glow", 0.5f);
  rt::Ref<rt::Image> image = object->AddComponent<rt::Image>();
  rt::GraphicTweens::FillAmount(image, 0.25f, 0.5f);
  Frames(10);
  EXPECT_EQ(material->GetColor("_Color"), (rt::Color{1.0f, 0.5f, 0.25f, 0.0f}));
  EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 3.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

}  // namespace
