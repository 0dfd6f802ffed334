#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/object_extensions.h"
#include "ui/scene_object_extension.h"
#include "ui/scene_object_extensions.h"
#include "ui/transform_extensions.h"

namespace {

using S = SceneObjectExtensions;
using X = SceneObjectExtension;
using T = TransformExtensions;

// root
//   a
//     a1 (inactive)
//       target
//     target
//   b
//     closeBTN
class HierarchySearchTest : public testing::Test {
 protected:
  rt::Ref<rt::SceneObject> Child(const rt::Ref<rt::SceneObject>& parent, const std::string& name) {
    auto child = rt::SceneObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
  }
  int Children(const rt::Ref<rt::SceneObject>& object) { return object->transform()->childCount(); }

  rt::Player player;
  rt::Ref<rt::SceneObject> root = rt::SceneObject::Create("root");
  rt::Ref<rt::SceneObject> a = Child(root, "a");
  rt::Ref<rt::SceneObject> a1 = Child(a, "a1");
  rt::Ref<rt::SceneObject> hidden_target = Child(a1, "target");
  rt::Ref<rt::SceneObject> target = Child(a, "target");
  rt::Ref<rt::SceneObject> b = Child(root, "b");
  rt::Ref<rt::SceneObject> close = Child(b, "closeBTN");

  void SetUp() override {
    rt::RegisterUiTypes();
    a1->SetActive(false);
  }
};

TEST_F(HierarchySearchTest, DeepSearchesTakeTheFirstMatchInPreOrder) {
  EXPECT_EQ(S::FindDeep(*root, "target", false), target);
  EXPECT_EQ(S::FindDeep(*root, "target", true), hidden_target);
  EXPECT_EQ(S::FindDeep(*root, "root", false), root) << "the starting object is included";
  EXPECT_EQ(S::FindInDeep(*root, "target"), hidden_target->transform());
  EXPECT_FALSE(S::FindDeep(*root, "missing", true));

  EXPECT_FALSE(S::FindDeep(*a1, "a1", false)) << "an inactive start is skipped";
  EXPECT_EQ(S::FindDeep(*a1, "a1", true), a1);

  EXPECT_EQ(S::FindDeepNoCase(*root, "CLOSEbtn", false), close);
  EXPECT_EQ(S::FindDeepNoCaseContain(*root, "btn", false), close);
  EXPECT_EQ(S::FindDeepNoCaseContain(*root, "ARG", false), target);
  EXPECT_EQ(S::FindDeepNoCaseContain(*root, "", false), root);
}

TEST_F(HierarchySearchTest, PathsAndComponentsByPath) {
  EXPECT_EQ(S::FindSceneObject(*root, "a/target"), target);
  EXPECT_EQ(S::FindSceneObject(*root, "a/a1/target"), hidden_target)
      << "paths reach inactive objects";
  EXPECT_FALSE(S::FindSceneObject(*root, "target"));

  auto image = close->AddComponent<rt::Image>();
  EXPECT_EQ(S::FindComponentInChildren(*root, "b/closeBTN", rt::ComponentType::Of<rt::Image>()),
            image);
  EXPECT_FALSE(S::FindComponentInChildren(*root, "b/closeBTN", rt::ComponentType::Of<rt::Text>()));
  EXPECT_EQ(ObjectExtensions::FindComponentInChildren(root->transform(), "b/closeBTN",
                                                      *rt::ComponentType::FromName("Image")),
            image);

  using TE = TransformExtension;
  EXPECT_EQ(TE::FindComponentInParentRecursion(target->transform(), 0), a->transform());
  EXPECT_EQ(TE::FindComponentInParentRecursion(target->transform(), 2), root->transform());
  EXPECT_FALSE(TE::FindComponentInParentRecursion(target->transform(), 3));
  EXPECT_EQ(
      S::FindComponentInParentChild(*target, "b/closeBTN", rt::ComponentType::Of<rt::Image>(), 2),
      image);
}

TEST_F(HierarchySearchTest, HierarchyPathNames) {
  EXPECT_EQ(T::GetFullPath(*hidden_target->transform()), "root/a/a1/target");
  EXPECT_EQ(ObjectExtensions::GetHierachyPath(close->AddComponent<rt::Text>()), "root/b/closeBTN");
  EXPECT_THROW(ObjectExtensions::GetHierachyPath(rt::Ref<rt::Object>()), std::invalid_argument);

  EXPECT_EQ(T::GetHierachyPathIn(*hidden_target->transform(), a), "a1/target");
  EXPECT_EQ(T::GetHierachyPathIn(*a->transform(), a), "");
  try {
    T::GetHierachyPathIn(*close->transform(), a);
    FAIL() << "no error for an object outside the parent";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "It's Not A Child Of The Parent You Pass In!!!");
  }
  EXPECT_EQ(ObjectExtensions::GetParent(close), b->transform());
  EXPECT_FALSE(ObjectExtensions::GetParent(root));
}

TEST_F(HierarchySearchTest, DestroyedChildrenAreFoundUntilTheEndOfTheFrame) {
  T::ClearAllChildren(*a->transform());
  EXPECT_EQ(S::FindDeep(*root, "target", false), target);
  EXPECT_TRUE(S::HasChild(*a));
  player.Step(0.02f);
  EXPECT_FALSE(S::FindDeep(*root, "target", true));
  EXPECT_FALSE(S::HasChild(*a));

  T::ClearInDeep(*b->transform(), "b");
  player.Step(0.02f);
  EXPECT_FALSE(b) << "the object's own name destroys the object itself";
}

TEST_F(HierarchySearchTest, RemoveAllChildrenInItsTwoForms) {
  auto parent = rt::SceneObject::Create("parent");
  for (const char* name : {"a", "b", "c", "d"}) Child(parent, name);
  X::RemoveAllChildren(*parent);
  EXPECT_EQ(Children(parent), 0) << "detached at once";
  EXPECT_TRUE(rt::SceneObject::Find("/c")) << "moved to the root until the end of the frame";
  player.Step(0.02f);
  EXPECT_FALSE(rt::SceneObject::Find("c"));

  auto first = Child(parent, "first");
  Child(parent, "second");
  T::RemoveAllChildren(*parent->transform());
  EXPECT_EQ(Children(parent), 2);
  EXPECT_FALSE(first->activeSelf()) << "deactivated at once";
  player.Step(0.02f);
  EXPECT_EQ(Children(parent), 0);
}

TEST_F(HierarchySearchTest, ChildInspection) {
  EXPECT_TRUE(S::IsChildNameUnique(*root));
  Child(root, "a");
  EXPECT_FALSE(S::IsChildNameUnique(*root));
  EXPECT_TRUE(S::IsChildNameUnique(*close));
  EXPECT_EQ(T::GetAllChild(*root->transform()).size(), 3u);
  EXPECT_EQ(T::GetAllChild(*a->transform()).front(), a1->transform()) << "inactive ones included";

  EXPECT_TRUE(S::IsIdentity(*target));
  target->transform()->SetLocalEulerAngles({0, 0, 1e-7f});
  EXPECT_TRUE(S::IsIdentity(*target)) << "compared approximately";
  target->transform()->SetLocalScale({1, 1, 2});
  EXPECT_FALSE(S::IsIdentity(*target));
}

TEST_F(HierarchySearchTest, AttachingAndCreatingChildren) {
  auto parent = rt::SceneObject::Create("parent");
  parent->SetLayer(5);
  parent->transform()->SetPosition({5, 5, 5});
  auto item = rt::SceneObject::Create("item");
  auto inner = Child(item, "inner");
  item->transform()->SetLocalScale({3, 3, 3});
  X::AttachToParent(*item, parent);
  EXPECT_EQ(item->transform()->parent(), parent->transform());
  EXPECT_EQ(item->transform()->position(), rt::Vector3(5, 5, 5));
  EXPECT_EQ(item->transform()->localScale(), rt::Vector3::one());
  EXPECT_EQ(item->layer(), 5);
  EXPECT_EQ(inner->layer(), 0);

  auto front = rt::SceneObject::Create("front");
  X::AttachToParentAt(*front, parent, 0);
  EXPECT_EQ(front->transform()->GetSiblingIndex(), 0);

  EXPECT_EQ(X::GetOrCreateChild(parent, "inner"), inner);
  auto made = X::GetOrCreateChild(parent, "made");
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_EQ(made->transform()->localPosition(), rt::Vector3::zero());
  EXPECT_EQ(made->layer(), 0) << "its layer is not changed";
  EXPECT_EQ(X::GetOrCreateChild(rt::Ref<rt::SceneObject>(), "closeBTN"), close);
  EXPECT_FALSE(X::GetOrCreateChild(rt::Ref<rt::SceneObject>(), "fresh")->transform()->parent());

  X::SetLayerRecursively(*root, 3);
  EXPECT_EQ(hidden_target->layer(), 3);
  rt::LogCapture log;
  X::SetLayerRecursively(*root, 32);
  EXPECT_EQ(root->layer(), 3);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
}

TEST_F(HierarchySearchTest, CaptionsAndSizes) {
  auto label = Child(b, "Text");
  auto text = label->AddComponent<rt::Text>();
  X::SetCaption(*b, "hello");
  EXPECT_EQ(text->text(), "hello");
  X::SetCaption(*root, "nothing to show it");

  T::SetSizeDelta(*root->transform(), 1, 2);
  auto rect = b->AddComponent<rt::RectTransform>();
  T::SetSizeDelta(*rect, 30, 40);
  T::SetSizeDeltaWith(*rect, 50);
  EXPECT_EQ(rect->sizeDelta(), rt::Vector2(50, 40));
  T::SetSizeDeltaHeight(*rect, 60);
  EXPECT_EQ(rect->sizeDelta(), rt::Vector2(50, 60));
}

TEST_F(HierarchySearchTest, FindInSceneLooksAtRootsOnly) {
  const std::string scene = root->scene().name();
  EXPECT_EQ(S::FindInScene(scene, "root", false), root);
  EXPECT_FALSE(S::FindInScene(scene, "a", true));
  root->SetActive(false);
  EXPECT_FALSE(S::FindInScene(scene, "root", false));
  EXPECT_EQ(S::FindInScene(scene, "root", true), root);
  EXPECT_FALSE(S::FindInScene("NoSuchScene", "root", true));
}

}  // namespace
