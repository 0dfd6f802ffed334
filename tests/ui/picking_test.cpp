#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;
using rt::Vector3;

class PickingTest : public ::testing::Test {
 protected:
  PickingTest() {
    rt::Screen::SetSize(801, 601);
    auto go = rt::SceneObject::Create("camera");
    go->SetTag(rt::Camera::kMainCameraTag);
    camera = go->AddComponent<rt::Camera>();
    go->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    go->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  }
  rt::Ref<rt::BoxCollider> Ground() {
    auto ground = rt::SceneObject::Create("ground")->AddComponent<rt::BoxCollider>();
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->SetSize({100.0f, 1.0f, 100.0f});
    return ground;
  }
  rt::Player player;
  rt::Ref<rt::Camera> camera;
};

TEST_F(PickingTest, ScreenRaysMeetTheGroundOrReportTheirMiss) {
  const Vector3 sky = GameUtil::GetHitPosOnGround({400.0f, 300.0f, 0.0f});
  for (float v : {sky.x, sky.y, sky.z}) EXPECT_EQ(v, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(GameUtil::GetScreenCenterPositionW(), Vector3::zero());

  Ground();
  const Vector3 center = GameUtil::GetScreenCenterPositionW();
  EXPECT_NEAR(center.y, 0.0f, 1e-4f);
  EXPECT_NEAR(center.x, 0.0f, 0.05f) << "pixel (400, 300) of 801 x 601 is the centre";
  const Vector3 hit = GameUtil::GetHitPosOnGround({400.5f, 300.5f, 0.0f});
  EXPECT_NEAR(hit.x, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.z, 0.0f, 1e-3f);

  rt::Object::DestroyImmediate(camera->gameObject());
  EXPECT_EQ(GameUtil::GetScreenCenterPositionW(), Vector3::zero());
  EXPECT_EQ(GameUtil::GetHitPosOnGround({1.0f, 1.0f, 0.0f}).x,
            -std::numeric_limits<float>::infinity());
}

TEST_F(PickingTest, CastBoundsTestsTheUnionOfTheObjectsOwnBoxes) {
  auto house = rt::SceneObject::Create("house");
  auto left = house->AddComponent<rt::BoxCollider>();
  left->SetCenter({-2.0f, 0.5f, 0.0f});
  auto right = house->AddComponent<rt::BoxCollider>();
  right->SetCenter({2.0f, 0.5f, 0.0f});
  struct Case {
    Vector3 pos;
    bool hit;
  };
  const Case cases[] = {
      {{-2.0f, 0.0f, 0.0f}, true},   // on the left box
      {{2.0f, 0.0f, 0.0f}, true},    // on the right box
      {{0.0f, 0.0f, 0.0f}, true},    // in the gap, inside the union
      {{5.0f, 0.0f, 0.0f}, false},   // beside both
      {{-2.0f, 0.0f, 3.0f}, false},  // behind them on the view axis
      {{-1.0f, 1.0f, 0.0f}, true},   // the box's top seen down the view axis
      {{-2.0f, 60.0f, 0.0f}, false}, // far above, the ray still goes down through pos
      {{-62.0f, -60.0f, 60.0f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::CastBounds(house, c.pos, false), c.hit)
        << c.pos.x << ", " << c.pos.y << ", " << c.pos.z;
  }
  EXPECT_FALSE(GameUtil::CastBounds(nullptr, Vector3::zero(), false));
  EXPECT_FALSE(GameUtil::CastBounds(rt::SceneObject::Create("bare"), Vector3::zero(), false));

  // A turned, scaled object: its boxes' centres and sizes follow the transform.
  house->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  house->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  EXPECT_TRUE(GameUtil::CastBounds(house, {0.0f, 0.0f, 4.0f}, false));
  EXPECT_FALSE(GameUtil::CastBounds(house, {4.0f, 0.0f, 0.0f}, false));
}

TEST_F(PickingTest, CheckInScreenTestsTheBoxAgainstTheViewVolume) {
  // Looking straight down from 20 with a 60° vertical view: at depth 20 the half height is
  // 20 tan 30° ≈ 11.547. Flat boxes at depth 20, 1 unit across.
  const float half = 20.0f * std::tan(30.0f * 3.14159265f / 180.0f);
  struct Case {
    Vector3 center;
    bool seen;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, true},
      {{0.0f, 0.0f, half + 0.4f}, true},   // crosses the top edge
      {{0.0f, 0.0f, half + 0.6f}, false},  // just beyond it
      {{0.0f, 30.0f, 0.0f}, false},        // behind the camera
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::CheckInScreen(rt::Bounds(c.center, {1.0f, 0.0f, 1.0f}), camera), c.seen)
        << c.center.z;
  }
  EXPECT_FALSE(GameUtil::CheckInScreen(rt::Bounds(), nullptr));
}

}  // namespace
