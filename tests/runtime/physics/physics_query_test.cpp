/*
 * Checks 3D ray and box casts against boxes placed in a scene: which are met, in what order, and
 * with what distance, point and normal. Most tests cast one shared ray straight down from y = 10,
 * so an expected distance is 10 minus the height of the face met. Queries follow changes to
 * transforms, shapes and active states at once, without a stepped frame. The trigger switch is
 * process-wide and is restored by the test that changes it.
 */
#include "runtime/physics/physics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"

namespace {

using rt::Physics;
using rt::QueryTriggerInteraction;
using rt::Ray;
using rt::RaycastHit;
using rt::Vector3;

constexpr float kTolerance = 1e-4f;

// Copies the vector first, so the argument is evaluated once though three components are checked.
// Failures print the argument's text, and the do-while makes the macro a single statement.
#define EXPECT_VEC3(actual, ex, ey, ez)             \
  do {                                              \
    const Vector3 v_ = (actual);                    \
    EXPECT_NEAR(v_.x, (ex), kTolerance) << #actual; \
    EXPECT_NEAR(v_.y, (ey), kTolerance) << #actual; \
    EXPECT_NEAR(v_.z, (ez), kTolerance) << #actual; \
  } while (false)

class PhysicsQueryTest : public ::testing::Test {
 protected:
  // The size is a full extent, not a half one: a box of size 2 at y = 1 covers y from 0 to 2.
  rt::Ref<rt::BoxCollider> Box(const std::string& name, const Vector3& position,
                               const Vector3& size = Vector3::one(), int layer = 0) {
    auto go = rt::SceneObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto box = go->AddComponent<rt::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // Keeps the order of the hits, so comparing names also checks the sorting.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->name());
    return names;
  }

  rt::Player player;
  const Ray down{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
};

// The house's top is at y = 2, 8 below the ray's start, and the ground's top is at 0, 10 below.
TEST_F(PhysicsQueryTest, RaycastMeetsTheNearestBoxFaceWithItsNormalAndDistance) {
  Box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
  Box("house", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  EXPECT_EQ(hit.collider->name(), "house");
  EXPECT_EQ(hit.transform()->name(), "house");
  EXPECT_NEAR(hit.distance, 8.0f, kTolerance);
  EXPECT_VEC3(hit.point, 0.0f, 2.0f, 0.0f);
  EXPECT_VEC3(hit.normal, 0.0f, 1.0f, 0.0f);

  EXPECT_EQ(Names(Physics::RaycastAll(down)), (std::vector<std::string>{"house", "ground"}));
  EXPECT_FALSE(Physics::Raycast(down, &hit, 7.9f)) << "the house is 8 away";
  EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::up()), &hit));
  // A zero direction and, below it, a negative range are valid arguments that meet nothing.
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::zero(), &hit));
  EXPECT_FALSE(Physics::Raycast(down, &hit, -1.0f));
}

// The ray starts at the centre of the house and passes through its floor unreported, meeting the
// ground 1 below. The 2D queries differ: there a box around the start is a hit at distance 0.
TEST_F(PhysicsQueryTest, ARayStartingInsideABoxDoesNotSeeThatBox) {
  Box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
  Box("house", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  const Ray inside({0.0f, 1.0f, 0.0f}, Vector3::down());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(inside, &hit));
  EXPECT_EQ(hit.collider->name(), "ground");
  EXPECT_EQ(Names(Physics::RaycastAll(inside)), (std::vector<std::string>{"ground"}));
}

// Stacks five boxes under the ray, four of them with a property that can hide them, and varies the
// mask and trigger mode to see which remain.
TEST_F(PhysicsQueryTest, MasksTriggersDisabledAndInactiveCollidersFilterTheHits) {
  Box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
  Box("ignored", {0.0f, 1.0f, 0.0f}, Vector3::one(), 2);
  auto trigger = Box("trigger", {0.0f, 3.0f, 0.0f});
  trigger->SetIsTrigger(true);
  auto disabled = Box("disabled", {0.0f, 5.0f, 0.0f});
  disabled->SetEnabled(false);
  auto inactive = Box("inactive", {0.0f, 7.0f, 0.0f});
  inactive->gameObject()->SetActive(false);

  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> hits;
  };
  // UseGlobal follows the process-wide switch, here still on, while Ignore and Collide override
  // it. The mask has one bit per layer: 1 << 2 selects layer 2 alone, and 0 selects nothing.
  const Case cases[] = {
      {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, {"trigger", "ground"}},
      {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, {"ground"}},
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {"trigger", "ignored", "ground"}},
      {1 << 2, QueryTriggerInteraction::Collide, {"ignored"}},
      {0, QueryTriggerInteraction::Collide, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics::RaycastAll(down, Physics::kInfinity, c.mask, c.triggers)), c.hits)
        << "mask " << c.mask;
  }
  // With the switch off, a cast that names no trigger mode passes the trigger, whose top at 3.5 is
  // nearer, and meets the ground.
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  EXPECT_EQ(hit.collider->name(), "ground");
  Physics::SetQueriesHitTriggers(true);

  // Both boxes return to the results as soon as they are switched on. The trigger stays out
  // because of Ignore, so the order from the top is 7, 5, 1 and then the ground.
  inactive->gameObject()->SetActive(true);
  disabled->SetEnabled(true);
  EXPECT_EQ(Names(Physics::RaycastAll(down, Physics::kInfinity, Physics::AllLayers,
                                      QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"inactive", "disabled", "ignored", "ground"}));
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformsAndShapes) {
  auto box = Box("box", {0.0f, 0.0f, 0.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  box->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  EXPECT_FALSE(Physics::Raycast(down, &hit)) << "moved away in the same frame";

  auto parent = rt::SceneObject::Create("parent");
  box->transform()->SetParent(parent->transform(), false);
  box->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  // Scaling applies to the box through its parent: a height of 1 becomes 4, so the top lies 2
  // above the centre.
  parent->transform()->SetLocalScale({4.0f, 4.0f, 4.0f});
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  EXPECT_NEAR(hit.distance, 8.0f, kTolerance) << "scaled by the parent: top at y = 2";
  // The centre is in the box's own space and is scaled too, so 1 becomes 4 in the world. The top
  // is then at 4 + 2 = 6.
  box->SetCenter({0.0f, 1.0f, 0.0f});
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  EXPECT_NEAR(hit.distance, 4.0f, kTolerance) << "centre 4 up, top at y = 6";

  // The collider is gone for the next query, with no frame in between.
  rt::Object::DestroyImmediate(box->gameObject());
  EXPECT_FALSE(Physics::Raycast(down, &hit));
}

TEST_F(PhysicsQueryTest, ARotatedBoxIsMetOnItsTurnedFace) {
  auto box = Box("diamond", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  box->transform()->SetEulerAngles({0.0f, 0.0f, 45.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, &hit));
  EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), kTolerance) << "the corner is on top";
  // Beside the corner the ray meets the upper right face, where x + y = 1.414. At x = 0.5 that
  // gives y = 0.914, and the normal leans equally to the right and up.
  ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 10.0f, 0.0f}, Vector3::down()), &hit));
  EXPECT_NEAR(hit.point.y, std::sqrt(2.0f) - 0.5f, kTolerance);
  EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), kTolerance);
  EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), kTolerance);
}

// The boxes have their tops at 0.5, 2.5, 4.5, 6.5 and 8.5. A buffer of 3 keeps b4, b3 and b2, the
// nearest three, whatever order the boxes were created in.
TEST_F(PhysicsQueryTest, NonAllocKeepsTheNearestHitsThatFit) {
  for (int i = 0; i < 5; ++i) {
    Box("b" + std::to_string(i), {0.0f, 2.0f * static_cast<float>(i), 0.0f});
  }
  std::array<RaycastHit, 3> buffer;
  ASSERT_EQ(Physics::RaycastNonAlloc(down, buffer), 3);
  EXPECT_EQ(buffer[0].collider->name(), "b4");
  EXPECT_EQ(buffer[2].collider->name(), "b2");
  std::array<RaycastHit, 8> large;
  // Within a range of 5 lie the tops at distances 1.5 and 3.5; the next is at 5.5. The return
  // value counts the hits written, not the size of the buffer.
  EXPECT_EQ(Physics::RaycastNonAlloc(down, large, 5.0f), 2);
  EXPECT_EQ(Physics::RaycastNonAlloc(down, std::span<RaycastHit>()), 0);
}

// A cast for a single hit skips the box it starts in, while the casts for several hits report it
// first.
TEST_F(PhysicsQueryTest, BoxCastsSkipOrReportBoxesOverlappedAtTheStart) {
  Box("start", {0.0f, 0.0f, 0.0f});
  Box("near", {0.0f, 0.0f, 3.0f});
  Box("far", {0.0f, 0.0f, 6.0f});
  const Vector3 half(0.25f, 0.25f, 0.25f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::BoxCast(Vector3::zero(), half, Vector3::forward(), &hit));
  EXPECT_EQ(hit.collider->name(), "near");
  // The near box's front face is at 2.5 and the cast box reaches 0.25 ahead of its centre, so the
  // centre travels 2.25. The distance is that of the centre, the point is on the face.
  EXPECT_NEAR(hit.distance, 2.25f, kTolerance);
  EXPECT_VEC3(hit.normal, 0.0f, 0.0f, -1.0f);
  EXPECT_NEAR(hit.point.z, 2.5f, kTolerance);

  const auto all = Physics::BoxCastAll(Vector3::zero(), half, Vector3::forward());
  EXPECT_EQ(Names(all), (std::vector<std::string>{"start", "near", "far"}));
  // A box overlapped at the start has distance 0, a zero point and a normal against the cast
  // direction.
  EXPECT_EQ(all[0].distance, 0.0f);
  EXPECT_VEC3(all[0].point, 0.0f, 0.0f, 0.0f);
  EXPECT_VEC3(all[0].normal, 0.0f, 0.0f, -1.0f);
  EXPECT_NEAR(all[2].distance, 5.25f, kTolerance);

  std::array<RaycastHit, 2> buffer;
  // The overlapped box takes one of the two places, leaving room for "near" but not "far".
  EXPECT_EQ(Physics::BoxCastNonAlloc(Vector3::zero(), half, Vector3::forward(), buffer), 2);
  EXPECT_EQ(buffer[1].collider->name(), "near");
  // A range of 2 ends short of the 2.25 to the near box, so the overlapped box is the one hit
  // left.
  EXPECT_EQ(Physics::BoxCastAll(Vector3::zero(), half, Vector3::forward(),
                                rt::Quaternion::identity(), 2.0f)
                .size(),
            1u);
}

TEST_F(PhysicsQueryTest, ATurnedCastBoxReachesFurtherWithItsCorner) {
  Box("wall", {0.0f, 0.0f, 5.0f}, {10.0f, 10.0f, 1.0f});
  const Vector3 half(1.0f, 1.0f, 1.0f);
  RaycastHit hit;
  // Turned about the vertical axis, the cast box leads with an edge 1.414 ahead of its centre. The
  // wall's face is at 4.5, so it travels 3.086 and touches at x = 0.
  ASSERT_TRUE(Physics::BoxCast(Vector3::zero(), half, Vector3::forward(), &hit,
                               rt::Quaternion::Euler({0.0f, 45.0f, 0.0f})));
  EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(2.0f), kTolerance);
  EXPECT_VEC3(hit.normal, 0.0f, 0.0f, -1.0f);
  EXPECT_NEAR(hit.point.z, 4.5f, kTolerance);
  EXPECT_NEAR(hit.point.x, 0.0f, kTolerance);
  // Passing beside the wall's edge meets nothing.
  EXPECT_FALSE(Physics::BoxCast({7.0f, 0.0f, 0.0f}, half, Vector3::forward(), &hit));
}

}  // namespace
