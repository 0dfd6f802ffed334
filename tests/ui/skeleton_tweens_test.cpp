// The skeleton rungs of the one-call tweens: fades and colours of world-space skeletons and UI
// skeleton graphics, and the pressed and released looks of a skeleton graphic.
#include <gtest/gtest.h>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/tween/tweens.h"
#include "ui/game_util.h"
#include "ui/tween_extension.h"

namespace {

using Quillory::GameUtil;
using Tessary::TweenExtension;
using rt::Vector3;

// Attaches the tweens to the fixture's own player, so that Frames drives them. A single root bone
// is enough for the skeleton, because these tests read colours and scales, not poses.
class SkeletonTweensTest : public ::testing::Test {
 protected:
  SkeletonTweensTest() { rt::Tweens::Attach(player); }
  // At the default 0.1 s, Frames(5) is the halfway point of a one-second tween and Frames(10) its
  // whole length.
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) player.Step(seconds);
  }
  rt::Ref<rt::SkeletonAnimation> Spine(const rt::Ref<rt::SceneObject>& go) {
    auto spine = go->AddComponent<rt::SkeletonAnimation>();
    spine->Initialize(data);
    return spine;
  }
  rt::Player player;
  rt::LogCapture log;
  std::shared_ptr<const rt::SkeletonData> data =
      rt::SkeletonData::FromJson(R"({"bones": [{"name": "root"}]})").value();
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("hero");
};

TEST_F(SkeletonTweensTest, DoFadeTweensTheSkeletonAlphaGivenOrCarried) {
  auto spine = Spine(object);
  struct Case {
    rt::Ref<rt::Object> obj;
    const char* what;
  };
  const Case cases[] = {{spine, "the component"}, {object, "its object"}};
  for (const Case& c : cases) {
    // The previous case ended at alpha 0, so it is put back to 1 for the fade to have a distance
    // to cover.
    spine->skeleton().SetA(1.0f);
    auto tween = GameUtil::DoFade(c.obj, 0.0f, 1.0f);
    ASSERT_TRUE(tween) << c.what;
    // Set before the first step. With linear easing the value at half time is plain arithmetic:
    // from 1 to 0 over 1 s gives 0.5 after 0.5 s.
    tween->SetEase(rt::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(spine->skeleton().a(), 0.5f, 1e-4f) << c.what;
    Frames(5);
    EXPECT_FLOAT_EQ(spine->skeleton().a(), 0.0f) << c.what;
  }
  // Stops silently with the component.
  spine->skeleton().SetA(1.0f);
  // Shared ownership keeps the skeleton readable after its component is destroyed.
  std::shared_ptr<rt::Skeleton> held = spine->sharedSkeleton();
  auto tween = GameUtil::DoFade(spine, 0.0f, 1.0f);
  Frames(2);
  rt::Object::DestroyImmediate(spine);
  // The tween has run 0.2 s of its 1 s. The ten frames that follow would finish it if it were
  // still alive, so an unchanged alpha proves that it stopped.
  const float at = held->a();
  Frames(10);
  EXPECT_FLOAT_EQ(held->a(), at);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

TEST_F(SkeletonTweensTest, DoFadeOfAUiSkeletonFadesItsGraphicColour) {
  auto graphic = object->AddComponent<rt::SkeletonGraphic>();
  graphic->Initialize(data);
  ASSERT_TRUE(GameUtil::DoFade(graphic, 0.2f, 0.5f));
  // 0.5 s is the full duration, so the end value is exact whatever the easing.
  Frames(5);
  EXPECT_FLOAT_EQ(graphic->color().a, 0.2f);
  EXPECT_FLOAT_EQ(graphic->skeleton().a(), 1.0f) << "the graphic's colour, not the skeleton's";
}

TEST_F(SkeletonTweensTest, DoColorPrefersADescendantSkeletonReadOnceAtTheStart) {
  auto child = rt::SceneObject::Create("body");
  child->transform()->SetParent(object->transform());
  auto spine = Spine(child);
  spine->skeleton().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  // A rival target on the same object: it must stay white, because the skeleton is preferred over
  // the sprite renderer.
  child->AddComponent<rt::SpriteRenderer>();
  auto tween = GameUtil::DoColor(object, rt::Color(0.0f, 0.5f, 1.0f, 0.0f), 1.0f);
  ASSERT_TRUE(tween);
  tween->SetEase(rt::Ease::Linear);
  Frames(5);
  // Halfway, red has gone from 1 towards 0 and stands at 0.5, and so does alpha: all four channels
  // are tweened, not just the colour.
  EXPECT_NEAR(spine->skeleton().color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(spine->skeleton().color().a, 0.5f, 1e-4f);
  Frames(5);
  EXPECT_EQ(spine->skeleton().color(), rt::Color(0.0f, 0.5f, 1.0f, 0.0f));
  EXPECT_EQ(child->GetComponent<rt::SpriteRenderer>()->color(), rt::Color::white());
}

TEST_F(SkeletonTweensTest, PressedLooksGoOnTheSkeletonGraphicAndScaleTheTarget) {
  auto child = rt::SceneObject::Create("art");
  child->transform()->SetParent(object->transform());
  auto graphic = child->AddComponent<rt::SkeletonGraphic>();
  // The last argument true applies the look at once, so the checks follow without a frame. The
  // colour lands on the graphic found in the child, while the scale, 0.8 of the given one, lands
  // on the object passed in.
  TweenExtension::ScreenPlayGreySkeleton(object, Vector3::one(), true);
  EXPECT_EQ(graphic->color(), rt::Color(126.0f / 255.0f, 126.0f / 255.0f, 126.0f / 255.0f, 1.0f));
  EXPECT_EQ(object->transform()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(child->transform()->localScale(), Vector3::one());
  TweenExtension::ScreenPlayNormalSkeleton(object, Vector3::one(), false);
  // With false the change is tweened, and 0.3 s is enough for it to reach white and full scale.
  Frames(3);
  EXPECT_EQ(graphic->color(), rt::Color::white());
  EXPECT_EQ(object->transform()->localScale(), Vector3::one());

  auto bare = rt::SceneObject::Create("bare");
  TweenExtension::ScreenPlayNormalSkeleton(bare, {2.0f, 2.0f, 2.0f}, true);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "bare身上找不到SkeletonGraphic组件"));
  // Without a graphic the call logs the object's name and stops before scaling, so the requested
  // scale of 2 is not applied.
  EXPECT_EQ(bare->transform()->localScale(), Vector3::one());
}

}  // namespace
