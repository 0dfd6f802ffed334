/*
 * Checks the transform hierarchy: local and world poses, conversions between the two spaces,
 * reparenting, sibling order, and what happens when transforms are destroyed, replaced or copied.
 * Expected values are worked out by hand from quarter turns and simple scales, and EXPECT_VEC3
 * compares them within a tolerance. Make parents without keeping the world pose, so a new child
 * starts with its local defaults under the parent. Most results are read straight after the call
 * that changes the pose or the tree, without a frame in between.
 */
#include "runtime/core/transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"

namespace {

using rt::Quaternion;
using rt::Vector3;
using ::testing::ElementsAre;

// An absolute bound per component, used for lengths as well as for angles in degrees.
constexpr float kTolerance = 1e-4f;

// A macro and not a function, so that a failure is reported at the calling line with the text of
// the expression. The argument is copied into v_ and thus evaluated once. The commas of a braced
// vector are accepted only inside a call's parentheses, as in TransformPoint({1, 0, 0}).
#define EXPECT_VEC3(actual, ex, ey, ez)             \
  do {                                              \
    const Vector3 v_ = (actual);                    \
    EXPECT_NEAR(v_.x, (ex), kTolerance) << #actual; \
    EXPECT_NEAR(v_.y, (ey), kTolerance) << #actual; \
    EXPECT_NEAR(v_.z, (ez), kTolerance) << #actual; \
  } while (false)

class TransformTest : public ::testing::Test {
 protected:
  rt::Ref<rt::Transform> Make(const std::string& name, rt::Ref<rt::Transform> parent = nullptr) {
    auto transform = rt::SceneObject::Create(name)->transform();
    if (parent) {
      // Passing false keeps the local values, so the child takes on the parent's pose instead of
      // staying where it was in the world.
      transform->SetParent(parent, false);
    }
    return transform;
  }

  // Walks the children by index, so the result is the current sibling order.
  std::vector<std::string> Names(const rt::Ref<rt::Transform>& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent->childCount(); ++i) {
      names.push_back(parent->GetChild(i)->name());
    }
    return names;
  }

  rt::Player player;
};

// Parent at (1, 2, 3), turned 90 degrees about y (forward to right, right to back), scaled 2.
TEST_F(TransformTest, ChildPoseUnderTurnedAndScaledParent) {
  auto parent = Make("parent");
  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  auto child = Make("child", parent);
  child->SetLocalPosition({1, 0, 0});

  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3),
  // which gives (1, 2, 1).
  EXPECT_VEC3(child->position(), 1, 2, 1);
  EXPECT_VEC3(child->forward(), 1, 0, 0);
  EXPECT_VEC3(child->right(), 0, 0, -1);
  EXPECT_VEC3(child->up(), 0, 1, 0);
  EXPECT_VEC3(child->lossyScale(), 2, 2, 2);
  EXPECT_VEC3(parent->TransformPoint({1, 0, 0}), 1, 2, 1);
  // A direction is only turned and keeps its length, a vector is turned and scaled, and only a
  // point is moved as well.
  EXPECT_VEC3(parent->TransformDirection({1, 0, 0}), 0, 0, -1);
  EXPECT_VEC3(parent->TransformVector({1, 0, 0}), 0, 0, -2);
  EXPECT_VEC3(parent->InverseTransformPoint({1, 2, 1}), 1, 0, 0);
  EXPECT_VEC3(parent->InverseTransformDirection({0, 0, -1}), 1, 0, 0);
  EXPECT_VEC3(parent->InverseTransformVector({0, 0, -2}), 1, 0, 0);
  EXPECT_VEC3(child->eulerAngles(), 0, 90, 0);

  child->SetPosition({5, 2, 3});  // 4 to the parent's right: its forward, halved
  EXPECT_VEC3(child->localPosition(), 0, 0, 2);
  child->SetRotation(Quaternion::identity());
  // A world rotation of zero under a parent turned by 90 needs a local turn of -90, read back as
  // 270.
  EXPECT_VEC3(child->localEulerAngles(), 0, 270, 0);
}

// A turned 90 about z (right to up); B under A at (2, 0, 0), turned 90 about y, scaled (1, 1, 3).
// The point (1, 0, 1) of B: scaled (1, 0, 3), turned (3, 0, -1), moved (5, 0, -1), then A's
// turn gives (0, 5, -1).
TEST_F(TransformTest, NestedRotationAndScaleTransformPoint) {
  auto a = Make("a");
  a->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  auto b = Make("b", a);
  b->SetLocalPosition({2, 0, 0});
  b->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  b->SetLocalScale({1, 1, 3});

  EXPECT_VEC3(b->TransformPoint({1, 0, 1}), 0, 5, -1);
  // The steps are undone in reverse order, with the scale of 3 along z taken out last.
  EXPECT_VEC3(b->InverseTransformPoint({0, 5, -1}), 1, 0, 1);
  // The origin of b is not touched by its own turn and scale; only A's turn moves (2, 0, 0) to (0,
  // 2, 0).
  EXPECT_VEC3(b->position(), 0, 2, 0);
  EXPECT_VEC3(b->lossyScale(), 1, 1, 3);
  const rt::Matrix4x4 round_trip = b->localToWorldMatrix() * b->worldToLocalMatrix();
  EXPECT_TRUE(round_trip == rt::Matrix4x4::identity());
}

TEST_F(TransformTest, WorldPositionAgreesWithTheWorldMatrixDownADeepChain) {
  auto link = Make("root");
  link->SetPosition({3, -1, 2});
  // Nine links with uneven scales and turns about three axes, so an error in the order of scaling
  // and turning would add up along the chain.
  for (int depth = 1; depth < 10; ++depth) {
    link = Make("link", link);
    link->SetLocalPosition({1.5f, 0.25f * depth, -0.5f});
    link->SetLocalRotation(Quaternion::Euler(10.0f * depth, 25, -15));
    link->SetLocalScale({1.1f, 0.9f, depth % 2 ? 1.2f : 0.8f});
  }
  // Transforming the zero point leaves just the translation of the matrix, which is the world
  // position computed by a second route.
  const Vector3 expected = link->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
  EXPECT_VEC3(link->position(), expected.x, expected.y, expected.z);
  // Setting the world position has to undo the turns and scales of the whole chain above to find
  // the local one.
  link->SetPosition({4, 5, 6});
  EXPECT_VEC3(link->position(), 4, 5, 6);
}

TEST_F(TransformTest, LossyScaleOfTurnedChildUnderStretchedParent) {
  auto parent = Make("parent");
  parent->SetLocalScale({2, 1, 1});
  auto child = Make("child", parent);
  child->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  // After the quarter turn the child's y axis lies along the parent's x axis, so the stretch of 2
  // shows up in y.
  EXPECT_VEC3(child->lossyScale(), 1, 2, 1);
}

// Parent at (10, 0, 0), turned 90 about y, scaled 2; the child starts as a root at (10, 0, 2).
TEST_F(TransformTest, SetParentKeepingOrNotKeepingTheWorldPose) {
  auto parent = Make("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});

  auto kept = Make("kept");
  kept->SetLocalPosition({10, 0, 2});
  kept->SetParent(parent);
  EXPECT_VEC3(kept->position(), 10, 0, 2);
  // The child lies 2 along world z from the parent, which is 2 to the parent's left. Halved by the
  // scale, that is -1 in x.
  EXPECT_VEC3(kept->localPosition(), -1, 0, 0);
  EXPECT_VEC3(kept->localEulerAngles(), 0, 270, 0);
  EXPECT_VEC3(kept->eulerAngles(), 0, 0, 0);
  EXPECT_VEC3(kept->localScale(), 0.5f, 0.5f, 0.5f);
  EXPECT_VEC3(kept->lossyScale(), 1, 1, 1);

  auto moved = Make("moved");
  moved->SetLocalPosition({10, 0, 2});
  moved->SetParent(parent, false);
  EXPECT_VEC3(moved->localPosition(), 10, 0, 2);
  // With the local values kept, (10, 0, 2) is scaled to (20, 0, 4), turned to (4, 0, -20) and
  // moved by 10 in x.
  EXPECT_VEC3(moved->position(), 14, 0, -20);
  EXPECT_VEC3(moved->lossyScale(), 2, 2, 2);

  // Leaving the parent keeps the world pose by default, so the local values become the world
  // values again.
  kept->SetParent(nullptr);
  EXPECT_VEC3(kept->localPosition(), 10, 0, 2);
  EXPECT_VEC3(kept->localScale(), 1, 1, 1);
  // parent and kept are roots; moved is still a child.
  EXPECT_EQ(rt::SceneManager::GetActiveScene().rootCount(), 2);
}

// The looker stands at the origin, so the target point doubles as the direction to look in. The
// second field holds the expected world angles.
struct LookCase {
  Vector3 target;
  Vector3 euler;
};

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  const LookCase cases[] = {
      {{0, 0, 5}, {0, 0, 0}},    {{1, 0, 1}, {0, 45, 0}},  {{-1, 0, 0}, {0, 270, 0}},
      {{0, 0, -3}, {0, 180, 0}}, {{0, 1, 1}, {315, 0, 0}}, {{0, -1, 1}, {45, 0, 0}},
  };
  auto t = Make("looker");
  for (const LookCase& c : cases) {
    // Starting each case from a tilted pose shows that the result depends on the target alone and
    // that the roll is removed.
    t->SetRotation(Quaternion::Euler(10, 20, 30));
    t->LookAt(c.target);
    EXPECT_VEC3(t->eulerAngles(), c.euler.x, c.euler.y, c.euler.z);
    EXPECT_VEC3(t->forward(), c.target.normalized().x, c.target.normalized().y,
                c.target.normalized().z);
  }
  t->SetRotation(Quaternion::Euler(0, 30, 0));
  // A target at the looker's own position gives no direction, so the rotation has to stay as it
  // was.
  t->LookAt(t->position());
  EXPECT_VEC3(t->eulerAngles(), 0, 30, 0);

  auto target = Make("target");
  target->SetPosition({3, 0, 0});
  t->SetPosition({3, 0, -4});
  // The overload that takes a transform uses its world position: from (3, 0, -4) to (3, 0, 0) is
  // straight along z.
  t->LookAt(target);
  EXPECT_VEC3(t->forward(), 0, 0, 1);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  auto t = Make("t");
  t->SetLocalEulerAngles({-30, -45, 370});
  // Angles are brought into the range from 0 to 360: -30 reads as 330, -45 as 315 and 370 as 10.
  EXPECT_VEC3(t->localEulerAngles(), 330, 315, 10);
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
  auto t = Make("t");
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  // Without a space argument the move follows the object's own axes, and its forward now points
  // along world x.
  t->Translate({0, 0, 1});
  EXPECT_VEC3(t->position(), 1, 0, 0);
  t->Translate({0, 0, 1}, rt::Space::World);
  EXPECT_VEC3(t->position(), 1, 0, 1);

  t->Rotate({0, 90, 0});
  EXPECT_VEC3(t->eulerAngles(), 0, 180, 0);

  auto self = Make("self");
  self->SetRotation(Quaternion::Euler(90, 0, 0));  // forward points down
  auto world = Make("world");
  world->SetRotation(Quaternion::Euler(90, 0, 0));
  // Both objects start in the same pose. Turning about the own z axis is turning about forward,
  // which leaves forward in place; turning about the world's z axis swings it from down to right.
  self->Rotate({0, 0, 90});
  world->Rotate({0, 0, 90}, rt::Space::World);
  EXPECT_VEC3(self->forward(), 0, -1, 0);
  EXPECT_VEC3(world->forward(), 1, 0, 0);

  auto axis = Make("axis");
  axis->SetRotation(Quaternion::Euler(90, 0, 0));
  // The same pair of checks for the overload with an axis and an angle in degrees.
  axis->Rotate({0, 0, 1}, 90);
  EXPECT_VEC3(axis->forward(), 0, -1, 0);
  axis->Rotate({0, 0, 1}, 90, rt::Space::World);
  EXPECT_VEC3(axis->forward(), 1, 0, 0);
}

TEST_F(TransformTest, SiblingOrder) {
  auto parent = Make("parent");
  auto a = Make("a", parent);
  auto b = Make("b", parent);
  auto c = Make("c", parent);
  EXPECT_THAT(Names(parent), ElementsAre("a", "b", "c"));
  EXPECT_EQ(c->GetSiblingIndex(), 2);

  b->SetSiblingIndex(0);
  EXPECT_THAT(Names(parent), ElementsAre("b", "a", "c"));
  b->SetAsLastSibling();
  EXPECT_THAT(Names(parent), ElementsAre("a", "c", "b"));
  b->SetAsFirstSibling();
  EXPECT_THAT(Names(parent), ElementsAre("b", "a", "c"));
  // An index beyond the end puts the child last and a negative one puts it first, while GetChild
  // throws for indexes outside the range.
  b->SetSiblingIndex(99);
  EXPECT_THAT(Names(parent), ElementsAre("a", "c", "b"));
  c->SetSiblingIndex(-5);
  EXPECT_THAT(Names(parent), ElementsAre("c", "a", "b"));
  EXPECT_EQ(b->GetSiblingIndex(), 2);
  EXPECT_THROW(parent->GetChild(3), std::out_of_range);
  EXPECT_THROW(parent->GetChild(-1), std::out_of_range);

  a->SetParent(nullptr);
  EXPECT_THAT(Names(parent), ElementsAre("c", "b"));
  // A root has siblings too: the other roots of its scene, whose order GetRootGameObjects returns.
  a->SetAsFirstSibling();  // among the scene's roots
  auto roots = rt::SceneManager::GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "a");
  EXPECT_EQ(roots[1]->name(), "parent");
}

TEST_F(TransformTest, FindFollowsChildNamesIncludingInactiveOnes) {
  auto root = Make("root");
  auto a = Make("a", root);
  auto b = Make("b", a);
  // A second "b", directly under root. A single name is matched against direct children only, so
  // Find("b") must give this one and not the one under a.
  Make("b", root);
  // Unlike the lookup across scenes, the search from a transform also passes through inactive
  // objects.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(root->Find("a"), a);
  EXPECT_EQ(root->Find("b")->parent(), root);
  EXPECT_FALSE(root->Find("a/c"));
  EXPECT_FALSE(root->Find("a/b/c"));
  EXPECT_FALSE(root->Find(""));
  // The search covers the children only; the transform it starts from does not match its own name.
  EXPECT_FALSE(root->Find("root"));
}

TEST_F(TransformTest, CannotBecomeItsOwnAncestor) {
  rt::LogCapture log;
  auto root = Make("root");
  auto child = Make("child", root);
  auto grandchild = Make("grandchild", child);
  // Parenting root below its own grandchild would close a loop. The call logs an error and leaves
  // the tree as it was, and the same goes for parenting to itself.
  root->SetParent(grandchild);
  root->SetParent(root);
  EXPECT_FALSE(root->parent());
  EXPECT_EQ(grandchild->parent(), child);
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
}

TEST_F(TransformTest, DestroyingAParentTakesItsChildren) {
  auto root = Make("root");
  auto child = Make("child", root);
  rt::Ref<rt::SceneObject> child_object = child->gameObject();
  rt::Object::DestroyImmediate(root->gameObject());
  // Refs to destroyed objects test as empty, here for the transforms as well as for the child's
  // object.
  EXPECT_FALSE(root);
  EXPECT_FALSE(child);
  EXPECT_FALSE(child_object);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(TransformTest, TransformCannotBeDestroyedAlone) {
  rt::LogCapture log;
  auto t = Make("t");
  rt::Object::Destroy(t);
  rt::Object::DestroyImmediate(t);
  // Gives a Destroy that waits for the frame the chance to act before the check. Both calls are
  // refused with an error.
  player.Step(0.01f);
  EXPECT_TRUE(t);
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
}

// A transform type that adds settings of its own, as the UI's does.
class WideTransform : public rt::Transform {
 public:
  float width = 0.0f;
};

TEST_F(TransformTest, DerivedTransformReplacesThePlainOneAndIsCopied) {
  auto parent = Make("parent");
  auto object = rt::SceneObject::Create("wide");
  object->transform()->SetParent(parent);
  object->transform()->SetLocalPosition({1, 2, 3});
  auto child = Make("child", object->transform());
  // Held across the replacement to show that the old transform is really gone and not kept beside
  // the new one.
  rt::Ref<rt::Transform> plain = object->transform();

  // Adding a derived transform swaps it in for the plain one. Parent, children and local pose have
  // to carry over, or the object would drop out of its tree.
  auto wide = object->AddComponent<WideTransform>();
  wide->width = 7;
  EXPECT_FALSE(plain);
  EXPECT_EQ(object->transform(), wide);
  // An object has one transform, so asking for the same type again returns the existing one.
  EXPECT_EQ(object->AddComponent<WideTransform>(), wide);
  EXPECT_EQ(wide->parent(), parent);
  EXPECT_EQ(child->parent(), wide);
  EXPECT_VEC3(wide->localPosition(), 1, 2, 3);
  EXPECT_EQ(object->GetComponents<rt::Component>().size(), 1u);

  // The copy takes the derived type, its own width field and the child along.
  auto copy = rt::Object::Instantiate(object);
  auto copied = copy->GetComponent<WideTransform>();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->width, 7);
  EXPECT_EQ(copied->childCount(), 1);
}

}  // namespace
