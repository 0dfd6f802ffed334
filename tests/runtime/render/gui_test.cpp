#include "runtime/render/gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/player.h"

namespace {

class GuiTest : public ::testing::Test {
 protected:
  GuiTest() { rt::GUI::Reset(); }
  ~GuiTest() override { rt::GUI::Reset(); }
  rt::Player player;
};

TEST_F(GuiTest, WindowsAndTheirLabelsAreRecordedForTheFrame) {
  rt::GUI::SetColor(rt::Color::red());
  const rt::Rect rect = rt::GUI::Window(
      3, {10, 0, 100, 40},
      [](int) {
        rt::GUILayout::BeginVertical();
        rt::GUILayout::Label("hello", rt::GUI::skin().label());
        rt::GUILayout::EndVertical();
      },
      "", rt::GUI::skin().box());
  EXPECT_EQ(rect, rt::Rect(10, 0, 100, 40));
  ASSERT_EQ(rt::GUI::windows().size(), 1u);
  const rt::GuiWindowRecord& window = rt::GUI::windows()[0];
  EXPECT_EQ(window.id, 3);
  EXPECT_EQ(window.styleName, "box");
  ASSERT_EQ(window.labels.size(), 1u);
  EXPECT_EQ(window.labels[0].text, "hello");
  EXPECT_EQ(window.labels[0].color, rt::Color::red());
  player.Step(0.1f);
  EXPECT_TRUE(rt::GUI::windows().empty()) << "a new frame draws anew";
}

TEST_F(GuiTest, ADragMovesOnlyAWindowThatCanBeDragged) {
  rt::GUI::SimulateDrag(0, {5, 7});
  rt::GUI::SimulateDrag(1, {5, 7});
  const rt::Rect fixed = rt::GUI::Window(0, {0, 0, 10, 10}, nullptr, "", rt::GUI::skin().box());
  const rt::Rect moved = rt::GUI::Window(
      1, {0, 0, 10, 10}, [](int) { rt::GUI::DragWindow(); }, "", rt::GUI::skin().box());
  EXPECT_EQ(fixed, rt::Rect(0, 0, 10, 10));
  EXPECT_EQ(moved, rt::Rect(5, 7, 10, 10));
  EXPECT_EQ(rt::GUI::Window(
                1, moved, [](int) { rt::GUI::DragWindow(); }, "", rt::GUI::skin().box()),
            moved)
      << "a drag is seen once";
}

TEST_F(GuiTest, TypingAndPressesReachTheirWindowsNextPassOnly) {
  std::string typed;
  bool pressed = false;
  auto draw = [&](int id, bool enabled) {
    rt::GUI::Window(
        id, {0, 0, 100, 40},
        [&](int) {
          typed = rt::GUILayout::TextField("7");
          rt::GUI::SetEnabled(enabled);
          pressed = rt::GUILayout::Button("Go");
          rt::GUI::SetEnabled(true);
        },
        "", rt::GUI::skin().window());
  };
  rt::GUI::SimulateTyping(1, "42");
  rt::GUI::SimulateClick(1, "Go");
  draw(2, true);
  EXPECT_EQ(typed, "7") << "another window's input";
  EXPECT_FALSE(pressed);
  draw(1, false);
  EXPECT_EQ(typed, "42");
  EXPECT_FALSE(pressed) << "a disabled button is not pressed";
  const rt::GuiWindowRecord& window = rt::GUI::windows().back();
  EXPECT_EQ(window.textFields, std::vector<std::string>{"7"});
  ASSERT_EQ(window.buttons.size(), 1u);
  EXPECT_FALSE(window.buttons[0].enabled);
  draw(1, true);
  EXPECT_EQ(typed, "7") << "the input was used by the last pass";
  EXPECT_FALSE(pressed);
  rt::GUI::SimulateClick(1, "Stop");
  draw(1, true);
  EXPECT_FALSE(pressed) << "a press on another button";
  rt::GUI::SimulateClick(1, "Go");
  draw(1, true);
  EXPECT_TRUE(pressed);
}

}  // namespace
