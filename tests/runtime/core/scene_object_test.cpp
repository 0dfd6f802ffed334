/*
 * Checks how scene objects hold components and how they are found: by type on one object, down or
 * up the hierarchy, and by name, path or tag across scenes. Small marker behaviours are placed on
 * trees built with Make, and Owners turns the components found into object names so that a whole
 * search order can be compared at once. The player is not stepped in these tests, so activation,
 * parenting and tagging have to take effect within the call itself.
 */
#include "runtime/core/scene_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"

namespace {

using ::testing::ElementsAre;

// Marker and Special form a base and derived pair, so a search for Marker must also find a
// Special. Other is unrelated to both and serves for lookups that must fail.
class Marker : public rt::Behaviour {};
class Special : public Marker {};
class Other : public rt::Behaviour {};

// Relies on a component reporting the name of its object, and keeps the order of the search.
std::vector<std::string> Owners(const std::vector<rt::Ref<Marker>>& found) {
  std::vector<std::string> names;
  for (const rt::Ref<Marker>& marker : found) {
    names.push_back(marker->name());
  }
  return names;
}

class SceneObjectTest : public ::testing::Test {
 protected:
  // The object is created as a root and moved under the parent afterwards. Without a parent it
  // stays a root of the active scene.
  rt::Ref<rt::SceneObject> Make(const std::string& name,
                                rt::Ref<rt::SceneObject> parent = nullptr) {
    auto object = rt::SceneObject::Create(name);
    if (parent) {
      object->transform()->SetParent(parent->transform());
    }
    return object;
  }

  rt::Player player;
};

TEST_F(SceneObjectTest, NewObjectDefaults) {
  auto object = rt::SceneObject::Create();
  EXPECT_EQ(object->name(), "New Game Object");
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(object->activeInHierarchy());
  EXPECT_EQ(object->layer(), 0);
  EXPECT_EQ(object->tag(), "Untagged");
  EXPECT_EQ(object->hideFlags(), rt::HideFlags::None);
  EXPECT_EQ(object->scene(), rt::SceneManager::GetActiveScene());
  ASSERT_TRUE(object->transform());
  // The transform is an ordinary component to the type lookup, and it is there from creation.
  EXPECT_EQ(object->GetComponent<rt::Transform>(), object->transform());
  EXPECT_EQ(object->transform()->gameObject(), object);
}

TEST_F(SceneObjectTest, ComponentsMatchTheirBaseTypes) {
  auto object = Make("a");
  auto special = object->AddComponent<Special>();
  auto marker = object->AddComponent<Marker>();
  // Both components match Marker; the one added first wins, here the derived one.
  EXPECT_EQ(object->GetComponent<Marker>(), special);
  EXPECT_EQ(object->GetComponent<Special>(), special);
  EXPECT_EQ(object->GetComponent<rt::Behaviour>(), special);
  EXPECT_FALSE(object->GetComponent<Other>());
  EXPECT_EQ(object->GetComponents<Marker>().size(), 2u);
  EXPECT_EQ(object->GetComponents<rt::Component>().size(), 3u);  // with the transform
  // A derived component satisfies the request, so nothing is added. For Other the first call adds
  // one and the second returns that same one.
  EXPECT_EQ(object->GetOrAddComponent<Marker>(), special);
  auto other = object->GetOrAddComponent<Other>();
  EXPECT_TRUE(other);
  EXPECT_EQ(object->GetOrAddComponent<Other>(), other);
  EXPECT_EQ(marker->gameObject(), object);
  EXPECT_EQ(marker->transform(), object->transform());
}

TEST_F(SceneObjectTest, ComponentSharesNameAndTag) {
  auto object = Make("a");
  auto marker = object->AddComponent<Marker>();
  marker->SetName("renamed");
  marker->SetTag("Player");
  // Name and tag belong to the object; setting them through a component changes them for the
  // object and its other components.
  EXPECT_EQ(object->name(), "renamed");
  EXPECT_TRUE(object->CompareTag("Player"));
  EXPECT_TRUE(marker->CompareTag("Player"));
  EXPECT_FALSE(marker->CompareTag("Untagged"));
}

// root
//   a (Marker)
//     a1 (Special, inactive)
//   b (inactive)
//     b1 (Marker)
//   c (Marker)
TEST_F(SceneObjectTest, SearchInChildrenIsPreOrderSelfFirst) {
  auto root = Make("root");
  auto a = Make("a", root);
  a->AddComponent<Marker>();
  auto a1 = Make("a1", a);
  a1->AddComponent<Special>();
  a1->SetActive(false);
  auto b = Make("b", root);
  // b1 keeps its own active flag but becomes inactive in the hierarchy once b is switched off.
  Make("b1", b)->AddComponent<Marker>();
  b->SetActive(false);
  Make("c", root)->AddComponent<Marker>();

  // a1 is left out for its own flag and b1 for its parent's; passing true brings both back without
  // changing the order.
  EXPECT_THAT(Owners(root->GetComponentsInChildren<Marker>()), ElementsAre("a", "c"));
  EXPECT_THAT(Owners(root->GetComponentsInChildren<Marker>(true)),
              ElementsAre("a", "a1", "b1", "c"));
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->name(), "a");
  EXPECT_FALSE(root->GetComponentInChildren<Special>());
  EXPECT_EQ(root->GetComponentInChildren<Special>(true)->name(), "a1");
  // The object searched from gets no exception: b is inactive itself, so its subtree yields
  // nothing.
  EXPECT_FALSE(b->GetComponentInChildren<Marker>());
  EXPECT_EQ(b->GetComponentInChildren<Marker>(true)->name(), "b1");

  // Added last of all, yet found first: the order follows the hierarchy and not the time of
  // adding.
  root->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->name(), "root");
}

TEST_F(SceneObjectTest, SearchInParentsIsNearestFirst) {
  auto root = Make("root");
  root->AddComponent<Marker>();
  auto middle = Make("middle", root);
  middle->AddComponent<Special>();
  auto leaf = Make("leaf", middle);

  // The search starts at the leaf itself, which has no marker yet, and goes up. The Special on
  // middle counts as a Marker.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>()->name(), "middle");
  EXPECT_THAT(Owners(leaf->GetComponentsInParent<Marker>()), ElementsAre("middle", "root"));
  leaf->AddComponent<Marker>();
  EXPECT_EQ(leaf->GetComponentInParent<Marker>()->name(), "leaf");

  middle->SetActive(false);  // leaf and middle inactive, root active
  // Inactive objects are skipped on the way up instead of ending the search, so root is reached
  // past leaf and middle.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>()->name(), "root");
  EXPECT_THAT(Owners(leaf->GetComponentsInParent<Marker>(true)),
              ElementsAre("leaf", "middle", "root"));
}

TEST_F(SceneObjectTest, LayersOutsideTheRangeAreRefused) {
  rt::LogCapture log;
  auto object = Make("a");
  object->SetLayer(5);
  object->SetLayer(32);
  object->SetLayer(-1);
  // Neither 32 nor -1 is clamped; a refused value leaves the layer at 5 and logs one error.
  EXPECT_EQ(object->layer(), 5);
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
}

TEST_F(SceneObjectTest, AddComponentOnDestroyedObjectLogsAndGivesNone) {
  rt::LogCapture log;
  auto object = Make("gone");
  // Taken before the destruction, because a Ref to a destroyed object tests as empty.
  rt::SceneObject* raw = object.get();
  auto keep = object->transform();
  rt::Object::DestroyImmediate(object);
  EXPECT_FALSE(raw->AddComponent<Marker>());
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "AddComponent on the destroyed object 'gone'"));
}

TEST_F(SceneObjectTest, FindByNameAndPathAmongActiveObjects) {
  auto root = Make("root");
  auto arm = Make("arm", root);
  auto hand = Make("hand", arm);
  auto hidden = Make("hidden", root);
  hidden->SetActive(false);
  auto other = Make("other");
  auto other_hand = Make("hand", other);

  // Two objects are named "hand"; the one under the earlier root is found.
  EXPECT_EQ(rt::SceneObject::Find("hand"), hand);
  // Without a leading slash a path may begin at any level, so "arm/hand" matches below root.
  EXPECT_EQ(rt::SceneObject::Find("arm/hand"), hand);
  EXPECT_EQ(rt::SceneObject::Find("root/arm/hand"), hand);
  EXPECT_EQ(rt::SceneObject::Find("/root/arm/hand"), hand);
  EXPECT_EQ(rt::SceneObject::Find("other/hand"), other_hand);
  // The leading slash ties the first name to a root object, and arm is not one.
  EXPECT_FALSE(rt::SceneObject::Find("/arm/hand"));
  EXPECT_FALSE(rt::SceneObject::Find("hidden"));
  EXPECT_FALSE(rt::SceneObject::Find("root/hidden"));
  EXPECT_FALSE(rt::SceneObject::Find("missing"));

  arm->SetActive(false);
  // Switching off arm hides its hand as well, so the search goes on to the second one.
  EXPECT_EQ(rt::SceneObject::Find("hand"), other_hand);
}

TEST_F(SceneObjectTest, FindByTag) {
  auto a = Make("a");
  auto b = Make("b", a);
  auto c = Make("c");
  auto d = Make("d");
  // The list holds copies of the Refs, but they refer to the same objects, so the tags stick.
  for (auto& object : {b, c, d}) {
    object->SetTag("Enemy");
  }
  d->SetActive(false);
  // Moves c out of the active scene. It is still found, listed after b, while the inactive d is
  // left out.
  rt::Object::DontDestroyOnLoad(c);
  EXPECT_EQ(rt::SceneObject::FindWithTag("Enemy"), b);
  auto all = rt::SceneObject::FindGameObjectsWithTag("Enemy");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b);
  EXPECT_EQ(all[1], c);
  EXPECT_FALSE(rt::SceneObject::FindWithTag("Boss"));
}

}  // namespace
