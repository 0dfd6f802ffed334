/*
 * Checks that a state behaviour fades the sprites below one named child along with that child's
 * own sprite. The fixture builds a controller whose only state carries the behaviour, and the
 * tests set the child's alpha by hand, run a frame and compare the sprites below it. Since the
 * behaviour looks for the child when the state begins, the hierarchy has to be complete before the
 * first frame.
 */
#include "scene/children_fade.h"

#include <gtest/gtest.h>

#include <memory>

#include "anim_test_support.h"
#include "runtime/anim/animator.h"
#include "runtime/core/transform.h"

namespace {

// The default state carries the fade; the sprites' alphas are set by hand in place of a clip.
constexpr const char* kFadeController = R"({
  "parameters": [],
  "clips": [{"name": "fade", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "fade", "states": [
    {"name": "fade", "clip": "fade", "behaviours": [{"type": "ChildrenFade"}]}]}]
})";

class ChildrenFadeTest : public ::testing::Test {
 protected:
  // Members are built before this body, so the controller already exists when the behaviour is
  // registered, but no animator has been given it yet.
  ChildrenFadeTest() { ChildrenFade::Register(); }

  static rt::Ref<rt::SpriteRenderer> Sprite(const char* name, const rt::Ref<rt::SceneObject>& parent,
                                            float alpha) {
    auto go = rt::SceneObject::Create(name);
    go->transform()->SetParent(parent->transform());
    auto sprite = go->AddComponent<rt::SpriteRenderer>();
    sprite->SetColor({0.2f, 0.4f, 0.6f, alpha});
    return sprite;
  }
  rt::Ref<rt::Animator> Animate(const rt::Ref<rt::SceneObject>& go) {
    auto animator = go->AddComponent<rt::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return animator;
  }

  animtest::AnimatedWorld world;
  rt::Ref<rt::RuntimeAnimatorController> controller =
      std::make_shared<rt::RuntimeAnimatorController>("fade", kFadeController);
};

TEST_F(ChildrenFadeTest, SpritesBelowTheChildFollowItsAlphaFromTheirOwn) {
  auto tile = rt::SceneObject::Create("tile");
  auto heap = rt::SceneObject::Create("shit");
  heap->transform()->SetParent(tile->transform());
  auto heapSprite = heap->AddComponent<rt::SpriteRenderer>();
  auto stone = Sprite("stone", heap, 0.8f);
  auto hidden = Sprite("hidden", stone->gameObject(), 0.5f);
  hidden->gameObject()->SetActive(false);
  // This one hangs from the tile, next to the fading child and not below it, so its alpha must
  // stay at 0.7.
  auto beside = Sprite("beside", tile, 0.7f);

  Animate(tile);
  // The first frame enters the state while the sprites still have their own alphas, which later
  // serve as the base.
  world.Frames(1);
  EXPECT_FLOAT_EQ(stone->color().a, 0.8f);
  for (float alpha : {0.5f, 0.0f}) {
    heapSprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
    world.Frames(1);
    // At 0.5 the stone goes to 0.8 * 0.5 = 0.4 and the hidden sprite to 0.5 * 0.5 = 0.25; the
    // colour channels are left alone.
    EXPECT_FLOAT_EQ(stone->color().a, 0.8f * alpha);
    EXPECT_FLOAT_EQ(hidden->color().a, 0.5f * alpha) << "inactive sprites fade too";
    EXPECT_FLOAT_EQ(stone->color().r, 0.2f);
  }
  EXPECT_FLOAT_EQ(heapSprite->color().a, 0.0f) << "the child's own sprite is the source";
  EXPECT_FLOAT_EQ(beside->color().a, 0.7f);
}

TEST_F(ChildrenFadeTest, WithoutTheChildItStaysOutEvenWhenOneAppearsLater) {
  auto tile = rt::SceneObject::Create("tile");
  auto animator = Animate(tile);
  world.Frames(1);
  // Without this check, a behaviour that was never created would pass the test too.
  ASSERT_NE(animator->GetBehaviour<ChildrenFade>(), nullptr);
  auto heap = rt::SceneObject::Create("shit");
  heap->transform()->SetParent(tile->transform());
  // Alpha 0 would take the stone to 0 if the late child were picked up.
  heap->AddComponent<rt::SpriteRenderer>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto stone = Sprite("stone", heap, 0.8f);
  world.Frames(2);
  EXPECT_FLOAT_EQ(stone->color().a, 0.8f);
}

}  // namespace
