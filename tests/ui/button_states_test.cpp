/*
 * Checks components that change the look of a whole group of UI graphics. Three of them put one
 * material on the graphics below their object and gray or light them through its properties, while
 * SetColorGroup rewrites the colours of the graphics and shadows themselves. Each test builds a
 * small tree with MakeGraphic, adds the component last so that it finds the children, then changes
 * its state and reads the result back. The material tests end by destroying the component and
 * checking that its material went with it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pointer_fixture.h"
#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/ui/shadow.h"
#include "ui/button_component.h"
#include "ui/set_color_group.h"
#include "ui/ui_gray.h"

namespace {

// Compares channel by channel, so a failure names the channel, with a tolerance for float
// rounding.
void ExpectColor(const rt::Color& actual, const rt::Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class ButtonStatesTest : public test::PointerTest {
 protected:
  // The shader has to be registered before a test adds a ButtonComponent, whose material is
  // expected to use it.
  ButtonStatesTest() { rt::Shader::Register(Quillory::ButtonComponent::kShaderName); }
};

TEST_F(ButtonStatesTest, ButtonGraphicsShareOneMaterialThatGraysAndLights) {
  auto root = MakeGraphic("Button", {300, 300}, {100, 100});
  auto second = MakeGraphic("Icon", {300, 300}, {50, 50}, root->transform());
  auto third = MakeGraphic("Label", {300, 300}, {50, 50}, root->transform());
  // Inactive before the button is added, yet expected to share the material: the search for
  // graphics must include inactive objects.
  third->gameObject()->SetActive(false);
  auto custom = MakeGraphic("Custom", {300, 300}, {10, 10}, root->transform());
  // A graphic that already has a material of its own keeps it. The null shader is enough, as only
  // the identity of the material is compared.
  auto own = rt::Ref<rt::Material>(std::make_shared<rt::Material>(nullptr));
  custom->SetMaterial(own);

  // No resource manager here: the controller cannot load, which the button logs.
  rt::LogCapture capture;
  auto button = root->gameObject()->AddComponent<Quillory::ButtonComponent>();
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "ButtonComponent:"));
  ASSERT_TRUE(button->material);
  EXPECT_EQ(button->material->shader()->name(), "UI/Button");
  EXPECT_EQ(button->navigationMode(), rt::Selectable::NavigationMode::None);
  for (const auto& graphic : {root, second, third}) {
    EXPECT_EQ(graphic->material(), button->material);
  }
  EXPECT_EQ(custom->material(), own);

  button->SetInteractable(false);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FLOAT_EQ(button->material->GetFloat("_Gray"), 1);
  button->SetInteractable(true);
  EXPECT_FLOAT_EQ(button->material->GetFloat("_Gray"), 0);

  // The press lands on the centre of the button. Pressing sets the highlight to the button's
  // colour, and releasing sets it back to black.
  events->Press(0, {300, 300});
  ExpectColor(button->material->GetColor("_HighLight"), button->highLightColor);
  events->Release(0, {300, 300});
  ExpectColor(button->material->GetColor("_HighLight"), rt::Color::black());

  // The material goes with the button; the graphics fall back to the default.
  rt::Ref<rt::Material> made = button->material;
  // An rt::Ref does not keep its object alive: although `made` still refers to the material, it
  // tests false once the button has destroyed it.
  rt::Object::DestroyImmediate(button);
  EXPECT_FALSE(made);
  EXPECT_EQ(second->material(), rt::Graphic::defaultGraphicMaterial());
}

TEST_F(ButtonStatesTest, UIGrayFollowsItsEnabledStateAndReleasesItsMaterial) {
  auto root = MakeGraphic("Root", {300, 300}, {100, 100});
  auto child = MakeGraphic("Child", {300, 300}, {50, 50}, root->transform());
  auto gray = root->gameObject()->AddComponent<UIGray>();
  rt::Ref<rt::Material> grayMaterial = gray->grayMaterial;
  ASSERT_TRUE(grayMaterial);
  EXPECT_EQ(child->material(), grayMaterial);

  gray->SetEnabled(false);
  EXPECT_EQ(child->material(), rt::Graphic::defaultGraphicMaterial());
  // Enabling again must reuse the material made at the start, not create another, so the
  // comparison is with the reference taken before.
  gray->SetEnabled(true);
  EXPECT_EQ(child->material(), grayMaterial);

  rt::Object::DestroyImmediate(gray);
  EXPECT_FALSE(grayMaterial);
}

// The amount is a fraction, not a switch: 0.25 must reach the shared material unchanged, and the
// lid shows it because it uses that same material.
TEST_F(ButtonStatesTest, ChestGraySetterSetsTheAmountOnItsOwnMaterial) {
  auto root = MakeGraphic("Chest", {300, 300}, {100, 100});
  auto lid = MakeGraphic("Lid", {300, 300}, {50, 50}, root->transform());
  auto setter = root->gameObject()->AddComponent<Quillory::ChestGraySetter>();
  rt::Ref<rt::Material> material = setter->mat;
  EXPECT_EQ(lid->material(), material);
  setter->SetGray(0.25f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Gray"), 0.25f);
  rt::Object::DestroyImmediate(setter);
  EXPECT_FALSE(material);
}

TEST_F(ButtonStatesTest, ColorGroupDarkensAndRestoresButKeepsIgnoredObjects) {
  auto root = MakeGraphic("Root", {300, 300}, {100, 100});
  auto text = MakeGraphic<rt::Text>("Text", {300, 300}, {50, 50}, root->transform());
  text->SetColor({1, 1, 1, 0.8f});
  auto shadow = text->gameObject()->AddComponent<rt::Shadow>();
  shadow->SetEffectColor({0, 1, 0, 1});
  auto ignored = MakeGraphic("Ignored", {300, 300}, {50, 50}, root->transform());
  ignored->gameObject()->SetTag(SetColorGroup::kIgnoreTag);
  auto group = root->gameObject()->AddComponent<SetColorGroup>();

  group->SetColor();
  // Red, green and blue are halved and alpha is kept: {1, 1, 1, 0.8} becomes {0.5, 0.5, 0.5, 0.8}.
  // The shadow's effect colour is darkened in the same way, and the tagged object stays white.
  ExpectColor(text->color(), {0.5f, 0.5f, 0.5f, 0.8f});
  ExpectColor(shadow->effectColor(), {0, 0.5f, 0, 1});
  ExpectColor(ignored->color(), rt::Color::white());
  group->ResetColor();
  ExpectColor(text->color(), {1, 1, 1, 0.8f});
  ExpectColor(shadow->effectColor(), {0, 1, 0, 1});
}

}  // namespace
