/*
 * Places 2D boxes in a scene and checks which ones rays and points meet, in what order and at what
 * distance. Queries run straight after a change, with no frame stepped, so they must read the
 * current transforms and active states. Whether triggers count is a process-wide switch, which the
 * test that flips it has to restore.
 */
#include "runtime/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"

namespace {

using rt::Physics2D;
using rt::Vector2;

class Physics2DTest : public ::testing::Test {
 protected:
  rt::Ref<rt::BoxCollider2D> Box(const std::string& name, const Vector2& position,
                                 const Vector2& size = Vector2::one()) {
    auto go = rt::SceneObject::Create(name);
    // The depth of 5 has no effect on 2D queries. It puts the boxes in the path of the 3D ray cast
    // at z = 5, which must still miss them.
    go->transform()->SetPosition({position.x, position.y, 5.0f});
    auto box = go->AddComponent<rt::BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  rt::Player player;
};

TEST_F(Physics2DTest, RaysInThePlaneMeetBoxesFollowingTheirTransforms) {
  // Two wide and centred at x = 5, so the left face is at 4. A range of 3 falls short of it.
  auto box = Box("crate", {5.0f, 0.0f}, {2.0f, 2.0f});
  rt::RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "crate");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 4.0f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 3.0f));
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}));

  // A ray starting inside meets the box at once.
  hit = Physics2D::Raycast({5.0f, 0.5f}, {0.0f, 1.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.distance, 0.0f);
  // With no face crossed, the normal points against the ray's direction.
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);

  // Turned by 45 degrees, the box reaches half its diagonal to the left: 5 - 1.414 = 3.586.
  box->transform()->SetEulerAngles({0.0f, 0.0f, 45.0f});
  box->SetOffset({0.0f, 0.0f});
  hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f) << "the corner points left";
  EXPECT_FALSE(rt::Physics::Raycast({0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, nullptr))
      << "3D rays do not see 2D boxes";

  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.0f}), box);
  EXPECT_FALSE(Physics2D::OverlapPoint({9.0f, 0.0f}));
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics2D::OverlapPoint({5.0f, 0.0f}));
}

TEST_F(Physics2DTest, AllHitsComeNearestFirstThroughMasksAndTriggers) {
  Box("far", {6.0f, 0.0f});
  auto trigger = Box("trigger", {2.0f, 0.0f});
  trigger->SetIsTrigger(true);
  auto hidden = Box("hidden", {4.0f, 0.0f});
  // Layer 2 is outside the default mask, so "hidden" appears only when AllLayers is passed.
  hidden->gameObject()->SetLayer(2);
  auto names = [](const std::vector<rt::RaycastHit2D>& hits) {
    std::string joined;
    for (const auto& hit : hits) joined += hit.collider->name() + " ";
    return joined;
  };
  EXPECT_EQ(names(Physics2D::RaycastAll({0.0f, 0.0f}, {2.0f, 0.0f})), "trigger far ");
  EXPECT_EQ(names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, Physics2D::AllLayers)),
            "trigger hidden far ");
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f})), "far ");
  Physics2D::SetQueriesHitTriggers(true);
}

}  // namespace
