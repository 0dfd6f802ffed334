/*
 * Builds one small hierarchy with an inactive branch and runs component lookups on it through type
 * handles obtained at run time, from a C++ type or from a name. The fixture builds the tree afresh
 * for each test, so components added in one test don't reach another.
 */
#include "runtime/types/component_type.h"

#include <gtest/gtest.h>

#include "runtime/core/behaviour.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/ui_components.h"

namespace {

// root (Image)
//   off (inactive; Text)
//     deep (Image)
//   on (Text, Image)
class ComponentTypeTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::RegisterUiTypes();
    off->transform()->SetParent(root->transform());
    deep->transform()->SetParent(off->transform());
    on->transform()->SetParent(root->transform());
    // Switching off this one object also hides deep from the default searches, though deep itself
    // is not switched off.
    off->SetActive(false);
  }

  // Declared before the objects, so it is constructed first and destroyed last.
  rt::Player player;
  rt::Ref<rt::SceneObject> root = rt::SceneObject::Create("root");
  rt::Ref<rt::SceneObject> off = rt::SceneObject::Create("off");
  rt::Ref<rt::SceneObject> deep = rt::SceneObject::Create("deep");
  rt::Ref<rt::SceneObject> on = rt::SceneObject::Create("on");
  rt::Ref<rt::Image> root_image = root->AddComponent<rt::Image>();
  rt::Ref<rt::Text> off_text = off->AddComponent<rt::Text>();
  rt::Ref<rt::Image> deep_image = deep->AddComponent<rt::Image>();
  // Text is added before Image, which makes it the first Behaviour found on this object.
  rt::Ref<rt::Text> on_text = on->AddComponent<rt::Text>();
  rt::Ref<rt::Image> on_image = on->AddComponent<rt::Image>();
};

TEST_F(ComponentTypeTest, QueriesByRunTimeTypeFollowTheTemplateOrders) {
  const auto behaviours = rt::ComponentType::Of<rt::Behaviour>();
  const auto text = *rt::ComponentType::FromName("Text");
  EXPECT_EQ(on->GetComponent(behaviours.Filter()), on_text) << "component order";
  EXPECT_EQ(on->GetComponents(behaviours.Filter()).size(), 2u);
  EXPECT_EQ(root->GetComponentInChildren(text.Filter()), on_text) << "inactive skipped";
  EXPECT_EQ(root->GetComponentInChildren(text.Filter(), true), off_text) << "pre-order";
  // The three are root_image, on_text and on_image; including inactive objects adds off_text and
  // deep_image, giving five.
  EXPECT_EQ(root->GetComponentsInChildren(behaviours.Filter()).size(), 3u);
  EXPECT_EQ(root->GetComponentsInChildren(behaviours.Filter(), true).size(), 5u);
  EXPECT_EQ(deep->GetComponentInParent(text.Filter()), rt::Ref<rt::Component>());
  EXPECT_EQ(deep->GetComponentInParent(text.Filter(), true), off_text);
  EXPECT_EQ(deep->GetComponentsInParent(behaviours.Filter(), true).size(), 3u);
  EXPECT_EQ(on->GetComponentInParent(rt::ComponentType::Of<rt::Image>().Filter()), on_image);
  EXPECT_FALSE(rt::ComponentType::FromName("Nothing"));
}

TEST_F(ComponentTypeTest, AddingByRunTimeType) {
  auto type = *rt::ComponentType::FromName("rt.Image");
  auto added = type.AddTo(*off);
  ASSERT_TRUE(added);
  EXPECT_EQ(type.GetOrAddTo(*off), added);
  // Capture starts after the successful adds, so the count covers just the refused one.
  rt::LogCapture log;
  EXPECT_FALSE(rt::ComponentType::Of<rt::Behaviour>().AddTo(*off)) << "no adder for a base";
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
}

}  // namespace
