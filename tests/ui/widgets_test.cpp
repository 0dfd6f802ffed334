#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pointer_fixture.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/scrollbar.h"
#include "runtime/ui/slider.h"
#include "ui/game_util.h"

namespace {

using rt::Color;

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class WidgetsTest : public test::PointerTest {};

TEST_F(WidgetsTest, ButtonTintFollowsItsStateAndOnlyAnInteractableButtonClicks) {
  auto image = MakeGraphic("Button", {300, 300}, {100, 100});
  auto button = image->gameObject()->AddComponent<rt::Button>();
  ASSERT_EQ(button->targetGraphic(), rt::Ref<rt::Graphic>(image));
  const rt::ColorBlock colors = button->colors();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });

  ExpectColor(image->tintColor(), colors.normalColor);
  events->Move(rt::EventSystem::kMousePointerId, {300, 300});
  ExpectColor(image->tintColor(), colors.highlightedColor);
  events->Press(rt::EventSystem::kMousePointerId, {300, 300});
  ExpectColor(image->tintColor(), colors.pressedColor);
  events->Release(rt::EventSystem::kMousePointerId, {300, 300});
  ExpectColor(image->tintColor(), colors.highlightedColor);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  ExpectColor(image->tintColor(), colors.disabledColor);
  Click({300, 300});
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(true);
  auto group = canvas->gameObject()->AddComponent<rt::CanvasGroup>();
  group->SetInteractable(false);
  Click({300, 300});
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  Click({300, 300});
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
  auto track = MakeGraphic("Slider", {640, 360}, {200, 20});
  auto slider = track->gameObject()->AddComponent<rt::Slider>();
  std::vector<float> changes;
  slider->onValueChanged().AddListener([&](float v) { changes.push_back(v); });
  slider->SetMaxValue(10);

  slider->SetValue(12);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(10);
  slider->SetValueWithoutNotify(4);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
  slider->SetWholeNumbers(true);
  slider->SetValue(2.6f);
  EXPECT_EQ(changes, (std::vector<float>{10, 3}));

  // Pressing at three quarters of the track, then dragging to the left end.
  changes.clear();
  slider->SetWholeNumbers(false);
  events->Press(0, {690, 360});
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  events->Move(0, {500, 360});
  events->Release(0, {500, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(changes, (std::vector<float>{7.5f, 0}));

  slider->SetDirection(rt::Slider::Direction::RightToLeft);
  events->Press(0, {690, 360});
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  events->Release(0, {690, 360});
}

TEST_F(WidgetsTest, SliderMovesItsFillAndHandle) {
  auto track = MakeGraphic("Slider", {640, 360}, {200, 20});
  auto slider = track->gameObject()->AddComponent<rt::Slider>();
  auto fill = MakeGraphic("Fill", {640, 360}, {0, 0}, track->transform());
  auto area = MakeGraphic("Area", {640, 360}, {200, 20}, track->transform());
  auto handle = MakeGraphic("Handle", {640, 360}, {10, 10}, area->transform());
  auto fillRect = fill->gameObject()->GetComponent<rt::RectTransform>();
  auto handleRect = handle->gameObject()->GetComponent<rt::RectTransform>();
  slider->SetFillRect(fillRect);
  slider->SetHandleRect(handleRect);
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(handleRect->anchorMin().x, 0.25f);
  EXPECT_FLOAT_EQ(handleRect->anchorMax().x, 0.25f);
}

TEST_F(WidgetsTest, ScrollbarSnapsToStepsAndDragsItsHandle) {
  auto bar = MakeGraphic("Bar", {640, 360}, {200, 20});
  auto scrollbar = bar->gameObject()->AddComponent<rt::Scrollbar>();
  auto handle = MakeGraphic("Handle", {640, 360}, {0, 0}, bar->transform());
  auto handleRect = handle->gameObject()->GetComponent<rt::RectTransform>();
  handleRect->SetSizeDelta({0, 0});
  scrollbar->SetHandleRect(handleRect);
  scrollbar->SetSize(0.5f);
  scrollbar->SetValue(1.4f);
  EXPECT_FLOAT_EQ(scrollbar->value(), 1);
  EXPECT_FLOAT_EQ(handleRect->anchorMin().x, 0.5f);
  scrollbar->SetNumberOfSteps(3);
  scrollbar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);

  // The handle (the right half) is grabbed at its centre and dragged to the left end.
  scrollbar->SetNumberOfSteps(0);
  scrollbar->SetValue(1);
  events->Press(0, {690, 360});
  events->Move(0, {640, 360});
  EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
  events->Move(0, {500, 360});
  events->Release(0, {500, 360});
  EXPECT_FLOAT_EQ(scrollbar->value(), 0);
}

TEST_F(WidgetsTest, InputFieldLimitCutsBetweenCharactersAndRaisesItsEvents) {
  auto box = MakeGraphic("Input", {300, 300}, {200, 40});
  auto field = box->gameObject()->AddComponent<rt::InputField>();
  std::vector<std::string> changes;
  std::vector<std::string> ends;
  field->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });

  field->SetCharacterLimit(4);
  // "ab", then a character outside the basic plane (two UTF-16 units), then "c".
  field->SetText("ab\xF0\x9F\x98\x80" "c");
  EXPECT_EQ(field->text(), "ab\xF0\x9F\x98\x80");
  field->SetText("abc\xF0\x9F\x98\x80");
  EXPECT_EQ(field->text(), "abc");
  field->SetTextWithoutNotify("xyz");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab\xF0\x9F\x98\x80", "abc"}));

  // Typing needs the focus a click gives; the end of the edit reports the text.
  field->Append("q");
  EXPECT_EQ(field->text(), "xyz");
  Click({300, 300});
  EXPECT_TRUE(field->isFocused());
  field->Append("qr");
  EXPECT_EQ(field->text(), "xyzq");
  field->DeactivateInputField();
  field->DeactivateInputField();
  EXPECT_EQ(ends, (std::vector<std::string>{"xyzq"}));

  // Invalid bytes count as characters of their own and are never split.
  field->SetCharacterLimit(2);
  field->SetText("\xFF\xFE\xFD");
  EXPECT_EQ(field->text(), "\xFF\xFE");
}

TEST_F(WidgetsTest, DOValueTweensTheSliderAndCompletesAtOnceWithoutOne) {
  rt::Tweens::Attach(player);
  int completed = 0;
  EXPECT_EQ(Quillory::GameUtil::DOValue(nullptr, 1, 1, [&] { ++completed; }), nullptr);
  EXPECT_EQ(completed, 1);

  auto slider = MakeGraphic("Slider", {640, 360}, {200, 20})
                    ->gameObject()
                    ->AddComponent<rt::Slider>();
  ASSERT_NE(Quillory::GameUtil::DOValue(slider, 1, 1, [&] { ++completed; }), nullptr);
  for (int i = 0; i < 5; ++i) player.Step(0.1f);
  EXPECT_GT(slider->value(), 0.1f);
  EXPECT_LT(slider->value(), 1.0f);
  for (int i = 0; i < 10; ++i) player.Step(0.1f);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(completed, 2);
}

}  // namespace
