/*
 * Checks text measuring, progress bars and the speech bubble through their Lua bindings.
 * Components are built in C++ and published as Lua globals; scripts then set properties or call
 * helpers, and the results are compared with the native state or with widths worked out from the
 * font itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/text/font_face.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scrollbar.h"
#include "runtime/ui/ui_components.h"
#include "test_font.h"
#include "ui/bubble_text.h"
#include "ui/progress_bar_text_setter.h"
#include "ui/progress_handler.h"

namespace {

class TextBindingsTest : public testing::Test {
 protected:
  void SetUp() override { Tessary::OpenBindings(L); }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  // Deduces the component type from the reference, so callers need not spell out the type of the
  // global.
  template <class T>
  void SetGlobal(const char* name, const rt::Ref<T>& value) {
    test::SetLuaGlobal<rt::Ref<T>>(L, name, value);
  }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
};

TEST_F(TextBindingsTest, TextMeasures) {
  auto label = rt::SceneObject::Create("label");
  auto rect = label->AddComponent<rt::RectTransform>();
  auto text = label->AddComponent<rt::Text>();
  auto font = test::DejaVuSans();
  text->SetFont(font);
  text->SetFontSize(20);
  text->SetText("Hi");
  SetGlobal("label", text);
  auto& face = font->face()->AtSize(20, rt::FontStyle::Normal);
  // The expected width is the sum of the two glyph advances at the font size set above.
  float width = face.Glyph(U'H').advance + face.Glyph(U'i').advance;
  // Lua prints a whole float with ".0", so the expected text is built from the whole number; this
  // relies on the advances adding up to a whole width.
  EXPECT_EQ(Eval("Quillory.GameUtil.FitTextContentSize(label)"),
            std::to_string(static_cast<int>(width)) + ".0");
  // Besides returning the width, the call has resized the label's rectangle to it.
  EXPECT_FLOAT_EQ(rect->rect().width, width);
  EXPECT_EQ(Eval("Quillory.GameUtil.FitTextContentSize(nil)"), "0.0");
  // Enum properties accept plain numbers from a script: 4 is MiddleCenter.
  ASSERT_EQ(Run("label.alignment = 4\nlabel.lineSpacing = 1.5\nlabel.color = Color(1, 0, 0, 1)"), "");
  EXPECT_EQ(text->alignment(), rt::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(text->lineSpacing(), 1.5f);
  EXPECT_EQ(text->color(), rt::Color::red());
  EXPECT_EQ(Eval("label.preferredWidth == " + std::to_string(static_cast<int>(width))), "true");
  // The backslashes are doubled so that Lua, not C++, decodes the escapes. The letter and its
  // combining accent count as one character and the ideograph as the second.
  EXPECT_EQ(Eval("Quillory.GameUtil.GetLocalizationCharCount('e\\u{301}\\u{4F60}')"), "2");
  EXPECT_EQ(Eval("Quillory.GameUtil.GetLocalizationCharCount(nil)"), "0");
}

TEST_F(TextBindingsTest, ProgressBarsAndTheBubble) {
  auto bar = rt::SceneObject::Create("bar");
  auto scrollbar = bar->AddComponent<rt::Scrollbar>();
  SetGlobal("handler", bar->AddComponent<Quillory::ProgressHandler>());
  // With a duration of 0 the bar reaches its target inside the call, before any step; the
  // completion callback is checked after the next one.
  ASSERT_EQ(Run("handler.duration = 0\n"
                "handler:AnimateToPercent(0, 0.75, function() done = true end)"),
            "");
  EXPECT_FLOAT_EQ(scrollbar->size(), 0.75f);
  player.Step(0.02f);
  EXPECT_EQ(Eval("done"), "true");
  EXPECT_EQ(Run("handler:SetToPercent(0.5)"), "");
  EXPECT_FLOAT_EQ(scrollbar->size(), 0.5f);

  // The setter is not handed this text; it is a child of the bar and is reached by its name.
  auto current = rt::SceneObject::Create("text_current");
  current->transform()->SetParent(bar->transform(), false);
  auto current_text = current->AddComponent<rt::Text>();
  SetGlobal("setter", bar->AddComponent<Quillory::ProgressBarTextSetter>());
  // SetTextStyle(3, 10) writes the first number into the child text and gives it the complete
  // colour.
  ASSERT_EQ(Run("setter.completeColor = Color(0, 1, 0, 1)\nsetter:SetTextStyle(3, 10)"), "");
  EXPECT_EQ(current_text->text(), "3");
  EXPECT_EQ(current_text->color(), rt::Color::green());

  auto bubble = rt::SceneObject::Create("bubble");
  bubble->AddComponent<rt::RectTransform>();
  SetGlobal("bubble", bubble->AddComponent<Quillory::BubbleText>());
  rt::LogCapture log;
  // The bubble has none of its expected children. The calls must then log an error naming the
  // missing locator, yet raise nothing in the script.
  ASSERT_EQ(Run("bubble:SetRenderTarget(nil)\nbubble:ShowText('hi', true)\nbubble:Hide()\n"
                "bubble:EnableDotsMode(true)"),
            "");
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "TalkMsgLocator"));
  EXPECT_EQ(Eval("bubble.talkMsgLocator"), "nil");
}

}  // namespace
