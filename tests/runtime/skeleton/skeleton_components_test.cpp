// The skeleton components in frames of a player with the render passes attached: animation,
// mesh rebuilds, culling by the camera's view, the UI graphic and the clip player.
#include <gtest/gtest.h>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/renderer_visibility.h"
#include "runtime/skeleton/clip_animation.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_graphic.h"

namespace {

constexpr const char* kJson = R"({
  "skeleton": {"x": -1, "y": 0, "width": 2, "height": 2},
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "ff000080"}],
  "animations": {"bob": {"duration": 1, "bones": {"root": {"translate":
      [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 1}]}}}}
})";

class SkeletonComponentsTest : public ::testing::Test {
 protected:
  SkeletonComponentsTest() {
    rt::RendererVisibility::Attach(player);
    rt::SkeletonAnimation::AttachCulling(player);
    auto cam = rt::SceneObject::Create("camera");
    cam->SetTag(rt::Camera::kMainCameraTag);
    cam->AddComponent<rt::Camera>();
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  }
  rt::Ref<rt::SkeletonAnimation> Make(const rt::Vector3& position) {
    auto go = rt::SceneObject::Create("spine");
    go->transform()->SetPosition(position);
    auto spine = go->AddComponent<rt::SkeletonAnimation>();
    spine->Initialize(data);
    return spine;
  }
  rt::Player player;
  std::shared_ptr<const rt::SkeletonData> data = rt::SkeletonData::FromJson(kJson).value();
};

TEST_F(SkeletonComponentsTest, FramesAnimateAndRebuildTheMeshTintedByTheSkeleton) {
  auto spine = Make({0.0f, 0.0f, 0.0f});
  spine->state().SetAnimation(0, "bob", true);
  spine->SetTimeScale(0.5f);
  spine->skeleton().SetA(0.5f);
  const int before = spine->meshRebuildCount();
  for (int i = 0; i < 10; ++i) player.Step(0.1f);
  EXPECT_EQ(spine->meshRebuildCount(), before + 10);
  ASSERT_EQ(spine->mesh().size(), 1u);
  EXPECT_NEAR(spine->mesh()[0].position.y, 0.5f, 1e-4f) << "1 s at half speed";
  EXPECT_NEAR(spine->mesh()[0].color.a, 0.25f, 0.01f) << "slot 0x80 times the skeleton's 0.5";
  EXPECT_TRUE(spine->meshRenderer());
}

TEST_F(SkeletonComponentsTest, CullingTurnsTheSkeletonOffOffScreenAndBackOnWhenSeen) {
  auto spine = Make({0.0f, 0.0f, 0.0f});
  spine->SetCulling(true);
  player.Step(0.1f);
  EXPECT_TRUE(spine->meshRenderer()->isVisible());
  EXPECT_TRUE(spine->enabled());
  spine->transform()->SetPosition({500.0f, 0.0f, 0.0f});
  player.Step(0.1f);
  EXPECT_FALSE(spine->meshRenderer()->isVisible());
  EXPECT_FALSE(spine->enabled());
  const int frozen = spine->meshRebuildCount();
  player.Step(0.1f);
  EXPECT_EQ(spine->meshRebuildCount(), frozen) << "a culled skeleton does no work";
  spine->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  player.Step(0.1f);
  EXPECT_TRUE(spine->enabled());
  spine->SetCulling(false);
  spine->transform()->SetPosition({500.0f, 0.0f, 0.0f});
  player.Step(0.1f);
  EXPECT_TRUE(spine->enabled()) << "culling off: stays on off-screen";
}

TEST_F(SkeletonComponentsTest, TheUiGraphicAnimatesAndTheClipPlayerPlaysByName) {
  auto go = rt::SceneObject::Create("ui");
  auto graphic = go->AddComponent<rt::SkeletonGraphic>();
  graphic->Initialize(data);
  graphic->state().SetAnimation(0, "bob", false);
  for (int i = 0; i < 5; ++i) player.Step(0.1f);
  ASSERT_EQ(graphic->mesh().size(), 1u);
  EXPECT_NEAR(graphic->mesh()[0].position.y, 0.5f, 1e-4f);
  EXPECT_THROW(rt::SceneObject::Create("empty")->AddComponent<rt::SkeletonGraphic>()->state(),
               std::logic_error);

  auto clips = go->AddComponent<rt::Animation>();
  clips->SetPlayAutomatically(false);
  clips->AddClip("shake", 0.3f);
  clips->AddClip("spin", 1.0f, true);
  EXPECT_FALSE(clips->Play("jump"));
  EXPECT_FALSE(clips->isPlaying());
  ASSERT_TRUE(clips->Play("shake"));
  player.Step(0.2f);
  EXPECT_TRUE(clips->IsPlaying("shake"));
  player.Step(0.2f);
  EXPECT_FALSE(clips->isPlaying()) << "a one-shot clip ends";
  clips->Play("spin");
  for (int i = 0; i < 12; ++i) player.Step(0.1f);
  EXPECT_TRUE(clips->IsPlaying("spin"));
  EXPECT_NEAR(clips->time(), 0.2f, 1e-4f);
}

}  // namespace
