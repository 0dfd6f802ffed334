#include <gtest/gtest.h>

#include "engine/lua_behaviour.h"
#include "runtime/assets/material.h"
#include "runtime/assets/shader.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/component_extensions.h"
#include "ui/object_extensions.h"
#include "ui/scene_object_extension.h"
#include "ui/scene_object_extensions.h"

namespace {

using E = ComponentExtensions;
using O = ObjectExtensions;
using S = SceneObjectExtensions;
using X = SceneObjectExtension;

void ExpectNear(const rt::Vector3& actual, const rt::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ExtensionAccessorsTest : public testing::Test {
 protected:
  void SetUp() override { rt::RegisterUiTypes(); }

  rt::Player player;
  rt::Ref<rt::SceneObject> go = rt::SceneObject::Create("go");
  rt::Ref<rt::Image> image = go->AddComponent<rt::Image>();
};

TEST_F(ExtensionAccessorsTest, TwoDimensionalFormsKeepZ) {
  go->transform()->SetLocalScale({1, 1, 5});
  E::SetLocalScale(*image, rt::Vector2(2, 3));
  EXPECT_EQ(go->transform()->localScale(), rt::Vector3(2, 3, 5));
  E::SetLocalScale(*image, 4.0f, 6.0f);
  EXPECT_EQ(go->transform()->localScale(), rt::Vector3(4, 6, 5));

  go->transform()->SetLocalPosition({0, 0, 9});
  E::SetLocalPosition(*image, rt::Vector2(1, 2));
  EXPECT_EQ(E::GetLocalPosition(*image), rt::Vector3(1, 2, 9));
  E::SetLocalPosition(*image, 3.0f, 4.0f, 5.0f);
  EXPECT_EQ(E::GetLocalPositionY(*image), 4.0f);
  E::SetPositionZ(*image, -1.0f);
  EXPECT_EQ(E::GetPosition(*image), rt::Vector3(3, 4, -1));
}

TEST_F(ExtensionAccessorsTest, SetActiveToleratesADestroyedComponent) {
  E::SetActive(image, false);
  EXPECT_FALSE(go->activeSelf());
  E::SafeActive(*image);
  EXPECT_TRUE(go->activeSelf());
  rt::Object::DestroyImmediate(go);
  E::SetActive(image, false);
}

TEST_F(ExtensionAccessorsTest, AnyObjectReachesItsTransform) {
  auto material = std::make_shared<rt::Material>(rt::Ref<rt::Shader>());
  EXPECT_FALSE(O::GetTransform(material));
  EXPECT_EQ(O::GetLocalEulerAngleZ(material), 0.0f);
  O::SetLocalEulerAngleZ(material, 10.0f);
  EXPECT_EQ(O::GetTransform(image), go->transform());
  EXPECT_EQ(O::GetTransform(go->transform()), go->transform());
  EXPECT_EQ(O::GetSceneObject(image), go);

  O::SetLocalEulerAngleZ(image, 30.0f);
  EXPECT_NEAR(O::GetLocalEulerAngleZ(go), 30.0f, 1e-3f);
  O::SetLocalEularAngles(go, {10, 0, 0});
  EXPECT_NEAR(go->transform()->localEulerAngles().x, 10.0f, 1e-3f);
}

TEST_F(ExtensionAccessorsTest, AnchoredPositionsOnlyOnUiRectangles) {
  O::SetAnchoredPosition(image, {1, 2});
  E::SetAnchoredPosition(*image, 1, 2);
  EXPECT_EQ(go->transform()->localPosition(), rt::Vector3::zero());
  auto rect = go->AddComponent<rt::RectTransform>();
  O::SetAnchoredPosition(image, {3, 4});
  EXPECT_EQ(rect->anchoredPosition(), rt::Vector2(3, 4));
  E::SetAnchoredPosition(*image, 5, 6);
  EXPECT_EQ(rect->anchoredPosition(), rt::Vector2(5, 6));
}

TEST_F(ExtensionAccessorsTest, SetParentAlignSitsAtTheParentsOrigin) {
  auto parent = rt::SceneObject::Create("parent");
  parent->transform()->SetPosition({1, 2, 3});
  parent->transform()->SetEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 2});
  go->transform()->SetPosition({9, 9, 9});
  auto transform = X::SetParentAlign(*go, parent, true);
  EXPECT_EQ(transform, go->transform());
  ExpectNear(go->transform()->position(), {1, 2, 3});
  ExpectNear(go->transform()->lossyScale(), {2, 2, 2});
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90.0f, 1e-3f);

  EXPECT_FALSE(X::SetParentRect(*go, rt::Ref<rt::SceneObject>()));
  EXPECT_FALSE(go->transform()->parent());
  auto rect = go->AddComponent<rt::RectTransform>();
  EXPECT_EQ(X::SetParentRect(*go, parent), rect);

  O::SetParent(go, rt::Ref<rt::Object>(), false);
  EXPECT_FALSE(go->transform()->parent());
  O::SetParent(go, parent->transform(), true);
  EXPECT_EQ(go->transform()->parent(), parent->transform());
}

TEST_F(ExtensionAccessorsTest, EachOnButtonClickAddsAListener) {
  X::OnButtonClick(go, [](const rt::Ref<rt::SceneObject>&) { FAIL() << "no button yet"; });
  auto button = go->AddComponent<rt::Button>();
  int calls = 0;
  auto count = [&](const rt::Ref<rt::SceneObject>& object) {
    EXPECT_EQ(object, go);
    ++calls;
  };
  X::OnButtonClick(go, count);
  X::OnButtonClick(go, count);
  button->Press();
  EXPECT_EQ(calls, 2);
}

TEST_F(ExtensionAccessorsTest, TimeOutsRunOnTheObjectsLuaBehaviourUntilStopped) {
  int calls = 0;
  X::SetTimeOut(
      *go,
      [&](const rt::Ref<rt::SceneObject>& object) {
        EXPECT_FALSE(object);
        ++calls;
      },
      0.05f);
  EXPECT_TRUE(go->GetComponent<Quillory::LuaBehaviour>());
  for (int frame = 0; frame < 4; ++frame) player.Step(0.02f);
  EXPECT_EQ(calls, 1);

  X::SetTimeOut(
      *go, [&](const rt::Ref<rt::SceneObject>&) { ++calls; }, 0.05f);
  X::LuaStopAllRoutines(*go);
  for (int frame = 0; frame < 4; ++frame) player.Step(0.02f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionAccessorsTest, ComponentsByTypeWithInheritance) {
  auto behaviour = S::SafeGetComponent(*go, rt::ComponentType::Of<rt::Behaviour>());
  EXPECT_EQ(behaviour, image) << "an image is a behaviour";
  auto text = X::GetOrAddComponent(*go, *rt::ComponentType::FromName("rt.Text"));
  EXPECT_TRUE(dynamic_cast<rt::Text*>(text.get()));
  EXPECT_EQ(X::GetOrAddComponent(*go, rt::ComponentType::Of<rt::Text>()), text);
  EXPECT_EQ(go->GetComponents(rt::ComponentType::Of<rt::Behaviour>().Filter()).size(), 2u);
  EXPECT_FALSE(rt::ComponentType::FromName("NoSuchType"));
}

TEST_F(ExtensionAccessorsTest, VisibleWhenAnEnabledRendererIsSeen) {
  auto child = rt::SceneObject::Create("child");
  child->transform()->SetParent(go->transform());
  auto renderer = child->AddComponent<rt::SpriteRenderer>();
  EXPECT_FALSE(O::GetVisible(go));
  renderer->SetVisible(true);
  EXPECT_TRUE(O::GetVisible(go));
  renderer->SetEnabled(false);
  EXPECT_FALSE(O::GetVisible(go));
  renderer->SetEnabled(true);
  child->SetActive(false);
  EXPECT_FALSE(O::GetVisible(go));
  EXPECT_FALSE(O::GetVisible(rt::Ref<rt::Object>()));
}

}  // namespace
