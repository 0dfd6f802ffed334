/*
 * Follows one house sprite from opaque to half transparent and back as an actor moves behind the
 * house and out again. Player steps drive the probe on the actor, the manager's changed() entries
 * and the tween on the sprite's alpha. Each stage starts from the state the one before has left,
 * so their sequence matters.
 */
#include "scene/building_transparent_manager.h"

#include <gtest/gtest.h>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tweens.h"
#include "scene/player_raycaster.h"

namespace {

using Quillory::BuildingTransparentManager;
using rt::Vector3;

// One process per test: the manager is a singleton that is not made again once destroyed.
TEST(BuildingTransparentManagerTest, AHouseHidingTheActorFadesWhileHitAndReturnsAfter) {
  rt::Player player;
  rt::Tweens::Attach(player);
  auto camObject = rt::SceneObject::Create("camera");
  camObject->SetTag(rt::Camera::kMainCameraTag);
  camObject->transform()->SetRotation(rt::Quaternion::LookRotation({-1.0f, -1.0f, 1.0f}));
  camObject->AddComponent<rt::Camera>();

  auto house = rt::SceneObject::Create("house");
  auto houseBox = house->AddComponent<rt::BoxCollider>();
  houseBox->SetSize({2.0f, 2.0f, 2.0f});
  auto sprite = house->AddComponent<rt::SpriteRenderer>();

  auto actor = rt::SceneObject::Create("actor");
  actor->SetLayer(8);  // unnamed, so the probe does not see the actor itself
  // This is three times the view direction away from the house at the origin, so the house lies on
  // the line from the actor back towards the camera.
  actor->transform()->SetPosition({-3.0f, -3.0f, 3.0f});
  actor->AddComponent<rt::BoxCollider>();
  auto probe = actor->AddComponent<Quillory::PlayerRaycaster>();
  auto manager = BuildingTransparentManager::Instance();
  ASSERT_TRUE(manager);

  player.Step(0.05f);
  EXPECT_TRUE(probe->inited);
  EXPECT_TRUE(manager->changed().empty()) << "setting up is all the first frame does";
  for (int frame = 0; frame < 3; ++frame) {
    player.Step(0.05f);
    // Repeated hits keep one entry for the house instead of adding one a frame.
    ASSERT_EQ(manager->changed().size(), 1u) << frame;
  }
  player.Step(0.1f);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4f);

  // The line back along the view now passes x = 0, y = 0 at z = 17, well clear of the house, which
  // ends at z = 1.
  actor->transform()->SetPosition({-3.0f, -3.0f, 20.0f});
  // A step of no time drops the entry without advancing the fade, so the two are checked apart.
  player.Step(0.0f);
  EXPECT_TRUE(manager->changed().empty());
  player.Step(0.1f);
  player.Step(0.05f);
  EXPECT_NEAR(sprite->color().a, 1.0f, 1e-4f);

  actor->transform()->SetPosition({-3.0f, -3.0f, 3.0f});
  player.Step(0.05f);
  player.Step(0.2f);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4f);
  manager->SetDetectEnabled(false);
  // These 0.4 s exceed the 0.15 s the return took above, so a fade back would show.
  player.Step(0.2f);
  player.Step(0.2f);
  EXPECT_TRUE(manager->changed().empty()) << "no report is taken while detection is off";
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4f) << "and what was faded stays faded";
}

}  // namespace
