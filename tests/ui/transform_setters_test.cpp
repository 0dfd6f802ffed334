/*
 * Checks the helpers that move, turn, scale, relayer and recycle scene objects. Each test starts
 * with a new player and an object without a parent, calls `GameUtil` or `GOUtil` on it and reads
 * the result back from its transform. For that object local and world values are the same, so
 * tests that must tell the two apart hang a child under a scaled parent. Removed children stay
 * until the end of the frame, so the tests step the player before they look at what is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/mathf.h"
#include "runtime/ui/ui_components.h"
#include "ui/game_util.h"
#include "ui/go_util.h"

namespace {

using Quillory::GameUtil;
using Quillory::GOUtil;

// For results that pass through rotations or scaled parents, where rounding can shift the last
// digits. Values that are stored as given are compared exactly elsewhere.
void ExpectNear(const rt::Vector3& actual, const rt::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Lists the children in sibling order, including those already marked for destruction in the
// current frame.
std::vector<std::string> ChildNames(const rt::Ref<rt::SceneObject>& parent) {
  std::vector<std::string> names;
  auto t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->name());
  return names;
}

class TransformSettersTest : public testing::Test {
 protected:
  rt::Ref<rt::SceneObject> Child(const rt::Ref<rt::SceneObject>& parent, const std::string& name) {
    auto child = rt::SceneObject::Create(name);
    // With `false` the child keeps its local values, so it sits at the parent's origin wherever
    // the parent is.
    child->transform()->SetParent(parent->transform(), false);
    return child;
  }

  // Declared before `go`, so the player exists when the object's initialiser runs.
  rt::Player player;
  rt::Ref<rt::SceneObject> go = rt::SceneObject::Create("go");
};

TEST_F(TransformSettersTest, SingleAxisSettersKeepTheOtherComponents) {
  struct Case {
    const char* what;
    void (*set)(const rt::Ref<rt::SceneObject>&, float);
    rt::Vector3 (*read)(const rt::Transform&);
    rt::Vector3 expected;
  };
  auto local = [](const rt::Transform& t) { return t.localPosition(); };
  auto world = [](const rt::Transform& t) { return t.position(); };
  auto scale = [](const rt::Transform& t) { return t.localScale(); };
  // The setters replace one component of (1, 2, 3) with 5. `MoveLocalPositionX` adds instead, so
  // it expects 1 + 5 = 6.
  const Case cases[] = {
      {"SetLocalPositionX", &GameUtil::SetLocalPositionX, local, {5, 2, 3}},
      {"SetLocalPositionY", &GameUtil::SetLocalPositionY, local, {1, 5, 3}},
      {"SetLocalPositionZ", &GameUtil::SetLocalPositionZ, local, {1, 2, 5}},
      {"MoveLocalPositionX", &GameUtil::MoveLocalPositionX, local, {6, 2, 3}},
      {"SetPositionX", &GameUtil::SetPositionX, world, {5, 2, 3}},
      {"SetPositionY", &GameUtil::SetPositionY, world, {1, 5, 3}},
      {"SetPositionZ", &GameUtil::SetPositionZ, world, {1, 2, 5}},
      {"SetLocalScaleX", &GameUtil::SetLocalScaleX, scale, {5, 2, 3}},
      {"SetLocalScaleY", &GameUtil::SetLocalScaleY, scale, {1, 5, 3}},
      {"SetLocalScaleZ", &GameUtil::SetLocalScaleZ, scale, {1, 2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Position and scale are put back before each case, or the change made by one setter would
    // show up in the next. Without a parent, the local position also serves the world cases.
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalScale({1, 2, 3});
    c.set(go, 5.0f);
    ExpectNear(c.read(*go->transform()), c.expected);
  }
}

// Angles read back between 0 and 360: 350 + 20 reads as 10, and taking 20 away again gives 350,
// not -10. A full turn drops out in the same way, so 370 reads as 10.
TEST_F(TransformSettersTest, AdditiveEulerSettersAccumulateThroughTheNormalisedValue) {
  GameUtil::SetLocalEulerAnglesZ(go, 350.0f);
  GameUtil::SetLocalEulerAnglesZ_Add(go, 20.0f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 10.0f, 1e-3f);
  GameUtil::SetLocalEulerAnglesZ_Add(go, -20.0f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 350.0f, 1e-3f);

  GameUtil::SetEulerAnglesY(go, 0.0f);
  GameUtil::SetEulerAnglesY_Add(go, 370.0f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 10.0f, 1e-3f);
  GameUtil::SetLocalEulerAnglesX_Add(go, 30.0f);
  EXPECT_NEAR(go->transform()->localEulerAngles().x, 30.0f, 1e-3f);
}

TEST_F(TransformSettersTest, TheZAdditionTakesAComponentAndIgnoresAMissingObject) {
  auto image = go->AddComponent<rt::Image>();
  GameUtil::SetLocalEulerAnglesZ_Add(rt::Ref<rt::Object>(image), 45.0f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 1e-3f);
  // An empty reference is ignored, and so is the destroyed object below. The conversion then has
  // no transform to work with and returns its input unchanged.
  GameUtil::SetLocalEulerAnglesZ_Add(rt::Ref<rt::Object>(), 45.0f);

  rt::Object::DestroyImmediate(go);
  GameUtil::SetLocalPosition(go, 1, 2, 3);
  GOUtil::SetRotate(go, 90.0f);
  EXPECT_EQ(GOUtil::WorldPositionToLocal(go, {4, 5, 6}), rt::Vector3(4, 5, 6));
}

// The z rotation is the angle minus 90, as an unrotated object's up already points along 90
// degrees. An angle of 180 gives z = 90 and up = (-1, 0, 0); an angle of 0 gives z = -90 and up =
// (1, 0, 0).
TEST_F(TransformSettersTest, SetRotateTurnsUpAlongTheAngleFromTheXAxis) {
  GOUtil::SetRotate(go, 90.0f);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 0.0f, 1e-3f);
  GOUtil::SetRotate(go, 180.0f);
  ExpectNear(go->transform()->up(), {-1, 0, 0});
  GOUtil::SetRotate(go, 0.0f);
  ExpectNear(go->transform()->up(), {1, 0, 0});
}

TEST_F(TransformSettersTest, WorldAndLocalConversions) {
  go->transform()->SetLocalScale({2, 2, 2});
  // Without a parent the point comes back as it is; the object's own scale of 2 plays no part.
  EXPECT_EQ(GOUtil::WorldPositionToLocal(go, {3, 4, 5}), rt::Vector3(3, 4, 5));

  auto parent = rt::SceneObject::Create("parent");
  parent->transform()->SetLocalScale({2, 4, 1});
  parent->transform()->SetPosition({10, 0, 0});
  auto child = Child(parent, "child");
  child->transform()->SetLocalScale({3, 1, 1});
  // (14, 8, 0) is (2, 2, 0) in the parent; in the child's own space (2/3, 2, 0), times its
  // local scale (3, 1, 1).
  ExpectNear(GOUtil::WorldPositionToLocal(child, {14, 8, 0}), {2, 2, 0});
  // Here the input is in the child's own space: (1, 1, 0) times (3, 1, 1) times (2, 4, 1) is (6,
  // 4, 0), plus the parent's (10, 0, 0). The two calls are therefore not inverses: (2, 2, 0) would
  // come out as (22, 8, 0), not (14, 8, 0).
  ExpectNear(GOUtil::LocalPositionToWorld(child, {1, 1, 0}), {16, 4, 0});
}

TEST_F(TransformSettersTest, MovesAndTurnsIn2D) {
  go->transform()->SetPosition({0, 0, 7});
  GOUtil::SetPos(go, 1, 2);
  ExpectNear(go->transform()->position(), {1, 2, 7});

  // Moves 2.5 units towards (4, 6). From (1, 2) the way is (3, 4) with length 5, so half of it is
  // covered: (2.5, 4). The depth of 7 stays.
  GOUtil::TranslateTo(go, 4, 6, 2.5f);
  ExpectNear(go->transform()->position(), {2.5f, 4, 7});

  GOUtil::SetLocalRotation2D(go, 90.0f);
  GOUtil::Translate(go, 1, 0, 2);  // along its own x, which points up now
  ExpectNear(go->transform()->position(), {2.5f, 6, 7});

  // Clears the turn of 90 degrees, so the next calls start from an unrotated object.
  GOUtil::ResetLocalTransform(go);
  GOUtil::RotateToDirection(go, -1, 0);
  ExpectNear(go->transform()->up(), {-1, 0, 0});
  // Adds to the present rotation: up points left, and a quarter turn clockwise brings it back to
  // +y.
  GOUtil::RotateAngle(go, -90.0f);
  ExpectNear(go->transform()->up(), {0, 1, 0});
}

TEST_F(TransformSettersTest, ClearChildrenKeepsThePrefixUntilTheEndOfTheFrame) {
  // "keepsake" shows that the prefix need not end at a separator, and "kee" that a name shorter
  // than the prefix does not match.
  for (const char* name : {"keep_1", "keepsake", "item", "kee"}) Child(go, name);
  GOUtil::ClearChildren(go, "");
  player.Step(0.02f);
  EXPECT_EQ(ChildNames(go).size(), 4u) << "every name begins with the empty prefix";

  GOUtil::ClearChildren(go, "keep");
  EXPECT_EQ(ChildNames(go).size(), 4u) << "destruction waits for the end of the frame";
  player.Step(0.02f);
  EXPECT_EQ(ChildNames(go), (std::vector<std::string>{"keep_1", "keepsake"}));
}

TEST_F(TransformSettersTest, BeforeRecyleResetsClearsAndRenames) {
  go->transform()->SetLocalPosition({1, 2, 3});
  go->transform()->SetLocalScale({2, 2, 2});
  go->transform()->SetLocalEulerAngles({0, 0, 30});
  Child(go, "keep_a");
  Child(go, "other");
  GOUtil::BeforeRecyle(go, "slot", "keep");
  // The name and the transform do not need this step; the child "other" does, as it leaves only at
  // the end of the frame.
  player.Step(0.02f);
  EXPECT_EQ(go->name(), "slot");
  EXPECT_EQ(go->transform()->localPosition(), rt::Vector3::zero());
  EXPECT_EQ(go->transform()->localScale(), rt::Vector3::one());
  EXPECT_EQ(go->transform()->localRotation(), rt::Quaternion::identity());
  EXPECT_EQ(ChildNames(go), (std::vector<std::string>{"keep_a"}));
}

TEST_F(TransformSettersTest, LayersByName) {
  auto child = Child(go, "child");
  // Switching the child off makes the grandchild inactive in the scene too, so a walk over active
  // objects alone would miss both.
  child->SetActive(false);
  auto grandchild = Child(child, "grandchild");

  GameUtil::ModifySceneObjectLayer(go, "UI");
  EXPECT_EQ(go->layer(), 5);
  EXPECT_EQ(child->layer(), 0) << "descendants untouched";

  GOUtil::SetLayer(go, "Ignore Raycast");
  EXPECT_EQ(grandchild->layer(), 2) << "inactive descendants included";

  // An unknown layer name logs an error and leaves the layer as it was, here 2 from the call
  // before.
  rt::LogCapture log;
  GOUtil::SetLayer(go, "NoSuchLayer");
  GameUtil::ModifySceneObjectLayer(go, "NoSuchLayer");
  EXPECT_EQ(go->layer(), 2);
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
}

TEST_F(TransformSettersTest, WholeVectorSetters) {
  // A quaternion holds the sine and cosine of half the angle: 0.7071 for both is 45 degrees, so a
  // turn of 90 about z.
  GameUtil::SetLocalRotation(go, 0, 0, 0.70710678f, 0.70710678f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 1e-3f);
  GameUtil::SetEulerAngles(go, 10, 20, 30);
  ExpectNear(go->transform()->eulerAngles(), {10, 20, 30});
  GameUtil::SetLocalEulerAnglesZero(go);
  EXPECT_EQ(go->transform()->localRotation(), rt::Quaternion::identity());
  // Position and scale are first moved off their defaults; otherwise the resets would pass without
  // doing anything.
  GameUtil::SetPosition(go, 1, 2, 3);
  GameUtil::SetLocalPositionZero(go);
  EXPECT_EQ(go->transform()->localPosition(), rt::Vector3::zero());
  GOUtil::SetScale(go, 2, 3, 4);
  GameUtil::SetLocalScaleOne(go);
  EXPECT_EQ(go->transform()->localScale(), rt::Vector3::one());
}

}  // namespace
