#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scrollbar.h"
#include "runtime/ui/shadow.h"
#include "runtime/ui/ui_components.h"
#include "ui/fading_msg.h"
#include "ui/progress_bar_text_setter.h"
#include "ui/progress_handler.h"
#include "ui/ui_text_number_animation.h"

namespace {

class ProgressAndNumbersTest : public testing::Test {
 protected:
  rt::Player player;
};

TEST_F(ProgressAndNumbersTest, AnimatedFillTakesFifteenFramesThenCallsBack) {
  auto bar = rt::SceneObject::Create("bar");
  auto scrollbar = bar->AddComponent<rt::Scrollbar>();
  auto handler = bar->AddComponent<Quillory::ProgressHandler>();
  int called = 0;
  handler->AnimateToPercent(0, 1, [&] { ++called; });
  std::vector<float> sizes{scrollbar->size()};
  for (int frame = 0; frame < 14; ++frame) {
    player.Step(0.02f);
    sizes.push_back(scrollbar->size());
  }
  ASSERT_EQ(sizes.size(), 15u);
  for (std::size_t i = 0; i < sizes.size(); ++i)
    EXPECT_NEAR(sizes[i], static_cast<float>(i + 1) / 15.0f, 1e-6f);
  EXPECT_EQ(called, 0);
  player.Step(0.02f);
  EXPECT_EQ(called, 1);

  // A duration of 0 still fills the bar, in one step.
  handler->duration = 0;
  handler->AnimateToPercent(0.1f, 0.6f, [&] { ++called; });
  EXPECT_FLOAT_EQ(scrollbar->size(), 0.6f);
  player.Step(0.02f);
  EXPECT_EQ(called, 2);
  handler->SetToPercent(0.25f);
  EXPECT_FLOAT_EQ(scrollbar->size(), 0.25f);

  // Without a bar the callback comes at once.
  auto bare = rt::SceneObject::Create("bare")->AddComponent<Quillory::ProgressHandler>();
  bare->AnimateToPercent(0, 1, [&] { ++called; });
  EXPECT_EQ(called, 3);
}

TEST_F(ProgressAndNumbersTest, CompleteStyleColoursAndOutlinesTheReachedNumbers) {
  auto bar = rt::SceneObject::Create("bar");
  std::vector<rt::Ref<rt::Text>> texts;
  for (const char* name : {"text_current", "text_target", "text_symbol"}) {
    auto child = rt::SceneObject::Create(name);
    child->transform()->SetParent(bar->transform(), false);
    texts.push_back(child->AddComponent<rt::Text>());
    child->AddComponent<rt::Outline>()->SetEnabled(false);
  }
  auto setter = bar->AddComponent<Quillory::ProgressBarTextSetter>();
  setter->completeColor = rt::Color::green();
  auto styled = [&](int i) {
    return texts[static_cast<std::size_t>(i)]->color() == rt::Color::green() &&
           texts[static_cast<std::size_t>(i)]->gameObject()->GetComponent<rt::Outline>()->enabled();
  };
  setter->SetTextStyle(0, 10);
  EXPECT_EQ(texts[0]->text(), "0");
  EXPECT_EQ(texts[1]->text(), "10");
  EXPECT_FALSE(styled(0) || styled(1) || styled(2));
  setter->SetTextStyle(3, 10);
  EXPECT_TRUE(styled(0));
  EXPECT_FALSE(styled(1) || styled(2));
  setter->SetTextStyle(10, 10);
  EXPECT_TRUE(styled(0) && styled(1) && styled(2));
  setter->SetTextStyle(0, 10);
  EXPECT_TRUE(styled(0)) << "nothing takes the style off";
}

class NumberAnimationTest : public ProgressAndNumbersTest {
 protected:
  NumberAnimationTest() {
    text = label->AddComponent<rt::Text>();
    animation = label->AddComponent<UITextNumberAnimation>();
    animation->startNum = 0;
    animation->endNum = 5;
  }
  std::vector<std::string> Shown(int frames) {
    std::vector<std::string> shown{text->text()};
    for (int i = 0; i < frames; ++i) {
      player.Step(0.1f);
      if (shown.back() != text->text()) shown.push_back(text->text());
    }
    return shown;
  }

  rt::Ref<rt::SceneObject> label = rt::SceneObject::Create("label");
  rt::Ref<rt::Text> text;
  rt::Ref<UITextNumberAnimation> animation;
};

TEST_F(NumberAnimationTest, CountsUpStepByStepAndEndsOnTheTarget) {
  animation->deltaNum = 2;
  animation->PlayAddAnimation();
  EXPECT_EQ(Shown(5), (std::vector<std::string>{"2", "4", "6", "5"}));

  animation->deltaNum = 1;
  animation->PlayAddAnimation();
  EXPECT_EQ(text->text(), "1");
  std::vector<std::string> each;
  for (int i = 0; i < 5; ++i) {
    player.Step(0.1f);
    each.push_back(text->text());
  }
  EXPECT_EQ(each, (std::vector<std::string>{"2", "3", "4", "5", "5"}));
}

TEST_F(NumberAnimationTest, ASecondStartReplacesTheFirstAndDisablingShowsTheStart) {
  animation->PlayAddAnimation();
  player.Step(0.05f);
  animation->PlayAddAnimation();
  EXPECT_EQ(text->text(), "1");
  player.Step(0.06f);  // the first count would step here
  EXPECT_EQ(text->text(), "1");
  player.Step(0.05f);
  EXPECT_EQ(text->text(), "2");

  animation->SetEnabled(false);
  EXPECT_EQ(text->text(), "0");
  player.Step(0.1f);
  EXPECT_EQ(text->text(), "0");
}

TEST_F(ProgressAndNumbersTest, FadingMessageRisesHoldsAndFallsToZero) {
  auto label = rt::SceneObject::Create("caption");
  auto text = label->AddComponent<rt::Text>();
  auto fade = label->AddComponent<FadingMsg>();
  fade->Reset(3);
  std::vector<float> alpha;
  for (int i = 0; i < 35; ++i) {
    player.Step(0.1f);
    alpha.push_back(text->color().a);
  }
  EXPECT_NEAR(alpha[0], 0.6f, 1e-4f);   // 0.1 s
  EXPECT_NEAR(alpha[3], 0.9f, 1e-4f);   // 0.4 s
  EXPECT_NEAR(alpha[4], 0.9f, 1e-4f);   // 0.5 s: held at the last rise
  EXPECT_NEAR(alpha[24], 0.9f, 1e-4f);  // 2.5 s
  EXPECT_NEAR(alpha[25], 0.8f, 1e-3f);  // 2.6 s
  EXPECT_NEAR(alpha[29], 0.0f, 1e-3f);  // 3 s
  EXPECT_EQ(alpha[34], 0.0f);
}

}  // namespace
