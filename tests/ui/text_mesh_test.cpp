/*
 * Checks a label's geometry and sizes against the font's own glyph advances and line height, and
 * with them two GameUtil helpers: one fits a label's width to its text, the other counts
 * characters as a reader sees them. The fixture builds one label with "abc" at size 20, and tests
 * change it and look again. mesh() and the preferred sizes show a change at once, while the
 * content size fitter resizes the rectangle during player.Step.
 */
#include <gtest/gtest.h>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/text/font_face.h"
#include "runtime/ui/content_size_fitter.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/shadow.h"
#include "runtime/ui/ui_components.h"
#include "test_font.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

class TextMeshTest : public testing::Test {
 protected:
  // The body runs after the member initialisers, so `font` and `label` already exist here. The
  // RectTransform is added and sized before the text.
  TextMeshTest() {
    rect = label->AddComponent<rt::RectTransform>();
    rect->SetSizeDelta({400, 100});
    text = label->AddComponent<rt::Text>();
    text->SetFont(font);
    text->SetFontSize(20);
    text->SetText("abc");
  }
  // Measures in the normal style, whatever style the label has; the bold case below relies on
  // this.
  float Advance(char32_t c, int size = 20) {
    return font->face()->AtSize(size, rt::FontStyle::Normal).Glyph(c).advance;
  }

  rt::Player player;
  rt::Ref<rt::Font> font = test::DejaVuSans();
  rt::Ref<rt::SceneObject> label = rt::SceneObject::Create("label");
  rt::Ref<rt::RectTransform> rect;
  rt::Ref<rt::Text> text;
};

TEST_F(TextMeshTest, MeshFollowsTheTextItsRectangleAndItsEffects) {
  // Three characters make three quads: 3 * 4 = 12 vertices and 3 * 6 = 18 indices.
  EXPECT_EQ(text->mesh().currentVertCount(), 12);
  EXPECT_EQ(text->mesh().currentIndexCount(), 18);
  text->SetText("abcd");
  EXPECT_EQ(text->mesh().currentVertCount(), 16);
  float x = text->mesh().vertices()[0].position.x;
  rect->SetSizeDelta({200, 100});  // left-aligned, centred pivot: the text moves with the edge
  // Halving the width from 400 to 200 around a centred pivot moves the left edge from -200 to
  // -100, so the first vertex moves right by 100.
  EXPECT_FLOAT_EQ(text->mesh().vertices()[0].position.x, x + 100);
  text->SetColor(rt::Color::red());
  EXPECT_EQ(text->mesh().vertices()[0].color.g, 0.0f);

  auto outline = label->AddComponent<rt::Outline>();
  // Effects work on separate triangles, six vertices per character instead of four: 4 characters
  // give 24, drawn five times.
  EXPECT_EQ(text->mesh().currentVertCount(), 24 * 5) << "four copies, then the text";
  const auto& v = text->mesh().vertices();
  EXPECT_EQ(v.back().color.r, 1.0f);
  EXPECT_EQ(v.front().color.r, 0.0f);
  EXPECT_FLOAT_EQ(v.front().color.a, 0.5f);
  // The copies come first so that the text is drawn over them. Index 24 * 4 = 96 is the first
  // vertex of the text itself, and the first copy lies one unit to its right.
  EXPECT_FLOAT_EQ(v.front().position.x - v[24 * 4].position.x, 1.0f);
  outline->SetEnabled(false);
  EXPECT_EQ(text->mesh().currentVertCount(), 16);

  auto shadow = label->AddComponent<rt::Shadow>();
  shadow->SetEffectDistance({2, -3});
  const auto& s = text->mesh().vertices();
  // A shadow adds a single copy: 24 vertices for it, then 24 for the text, so index 24 is the
  // text's first vertex.
  ASSERT_EQ(s.size(), 24u * 2);
  EXPECT_FLOAT_EQ(s[0].position.y - s[24].position.y, -3.0f);
}

TEST_F(TextMeshTest, PreferredSizesAndTheContentSizeFitter) {
  text->SetText("aaa bbb");
  float width = 0;
  // The preferred width is the plain sum of the advances, with the space counted like a letter.
  for (char32_t c : std::u32string_view(U"aaa bbb")) width += Advance(c);
  EXPECT_FLOAT_EQ(text->preferredWidth(), width);
  float line = font->face()->AtSize(20, rt::FontStyle::Normal).lineHeight();
  EXPECT_FLOAT_EQ(text->preferredHeight(), line);

  auto fitter = label->AddComponent<rt::ContentSizeFitter>();
  fitter->SetHorizontalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
  player.Step(0.02f);
  EXPECT_FLOAT_EQ(rect->rect().width, width);
  // Just the horizontal axis was set to fit, so the height keeps its 100.
  EXPECT_FLOAT_EQ(rect->rect().height, 100.0f);

  // Width fixed by hand, height fitted: wraps into two lines.
  fitter->SetHorizontalFit(rt::ContentSizeFitter::FitMode::Unconstrained);
  fitter->SetVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
  // One unit less than the text needs, so the line has to break at the space.
  rect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, width - 1);
  player.Step(0.02f);
  EXPECT_FLOAT_EQ(rect->rect().height, 2 * line);
  fitter->SetEnabled(false);
  rect->SetSizeDelta({50, 50});
  player.Step(0.02f);
  // A disabled fitter no longer overrides a size set by hand.
  EXPECT_FLOAT_EQ(rect->rect().height, 50.0f);
}

TEST_F(TextMeshTest, FitTextContentSizeSumsCodePointAdvancesIntoTheWidth) {
  struct Case {
    std::string text;
    std::u32string codePoints;
  };
  // The code points are written out beside the UTF-8 bytes, so a helper that added up bytes would
  // fail. The literal is split before "b" because a hex escape takes in every hex digit that
  // follows, and b is one. Empty text gives width 0.
  const Case cases[] = {
      {"Hello", U"Hello"},
      {"", U""},
      {"a\xF0\x9F\x98\x80"
       "b",
       U"a\U0001F600b"},  // an astral character counts once
      {"\xE4\xBD\xA0\xE5\xA5\xBD", U"\u4F60\u597D"},
  };
  for (const Case& c : cases) {
    text->SetText(c.text);
    float expected = 0;
    for (char32_t cp : c.codePoints) expected += Advance(cp);
    EXPECT_FLOAT_EQ(GameUtil::FitTextContentSize(text), expected) << c.text;
    EXPECT_FLOAT_EQ(rect->rect().width, expected);
    // The helper writes the width alone; the height stays as the fixture set it.
    EXPECT_FLOAT_EQ(rect->rect().height, 100.0f);
  }
  // The normal style at the text's own size, whatever its style.
  text->SetText("W");
  text->SetFontStyle(rt::FontStyle::Bold);
  EXPECT_FLOAT_EQ(GameUtil::FitTextContentSize(text), Advance(U'W'));

  EXPECT_EQ(GameUtil::FitTextContentSize(nullptr), 0.0f);
  rt::LogCapture log;
  text->SetFont(nullptr);
  // An unusual width, so that a rectangle left alone can be recognised: without a font the helper
  // logs, returns 0 and does not resize. A null text just returns 0.
  rect->SetSizeDelta({77, 10});
  EXPECT_EQ(GameUtil::FitTextContentSize(text), 0.0f);
  EXPECT_FLOAT_EQ(rect->rect().width, 77.0f);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "FitTextContentSize"));
}

// The last case separates user-perceived characters from code points. An accent joins its letter,
// and the joiner makes two emoji one, so the result is 8, where counting code points would give 6
// + 3 + 2 = 11. No string at all counts as 0, like an empty one.
TEST(GetLocalizationCharCount, CountsUserPerceivedCharacters) {
  EXPECT_EQ(GameUtil::GetLocalizationCharCount(std::nullopt), 0);
  EXPECT_EQ(GameUtil::GetLocalizationCharCount(""), 0);
  // "Héllo" with a combining accent, a family emoji and 你好: 5 + 1 + 2.
  EXPECT_EQ(
      GameUtil::GetLocalizationCharCount(
          "He\xCC\x81llo\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE4\xBD\xA0\xE5\xA5\xBD"),
      8);
}

}  // namespace
