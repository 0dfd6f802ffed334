/*
 * Measures what three text components do to layout: one spreads the characters of each line, one
 * searches for the largest font size that fits, and one makes a bubble grow with its text up to a
 * width and wrap beyond it. Expected values come from the same font or from a second label where
 * possible, not from fixed pixel numbers. Asking a text for mesh() brings its geometry up to date,
 * and its cached generator is read after that. The bubble's layout instead settles during
 * player.Step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/text/font_face.h"
#include "runtime/ui/content_size_fitter.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "test_font.h"
#include "ui/content_size_fitter_ctrl.h"
#include "ui/shrink_text.h"
#include "ui/text_spacing.h"

namespace {

class TextEffectsTest : public testing::Test {
 protected:
  // The type parameter lets ShrinkText get exactly the same setup as a plain text, so the sizes
  // found on the two are comparable.
  template <class TextType = rt::Text>
  rt::Ref<TextType> MakeText(const std::string& content, rt::Vector2 size = {400, 200}) {
    auto object = rt::SceneObject::Create("label");
    object->AddComponent<rt::RectTransform>()->SetSizeDelta(size);
    auto text = object->AddComponent<TextType>();
    text->SetFont(font);
    text->SetFontSize(20);
    text->SetText(content);
    return text;
  }
  // The x of every quad's first vertex.
  static std::vector<float> QuadX(const rt::Ref<rt::Text>& text) {
    std::vector<float> xs;
    const auto& v = text->mesh().vertices();
    // Each character is a quad of four vertices, hence the step of 4. Spaces and line breaks have
    // quads too.
    for (std::size_t i = 0; i < v.size(); i += 4) xs.push_back(v[i].position.x);
    return xs;
  }
  // How far spacing moved each quad, every vertex of a quad by the same amount.
  std::vector<float> Moves(const std::string& content, rt::TextAnchor anchor, float spacing) {
    auto text = MakeText(content);
    text->SetAlignment(anchor);
    // Copied before the effect is added, because the mesh read afterwards is already spaced.
    std::vector<float> before = QuadX(text);
    auto effect = text->gameObject()->AddComponent<TextSpacing>();
    effect->SetSpacing(spacing);
    const auto& v = text->mesh().vertices();
    std::vector<float> moves;
    for (std::size_t q = 0; q < before.size(); ++q) {
      float move = v[q * 4].position.x - before[q];
      // Compares the distances inside the quad with the generator's own vertices, which shows that
      // the character was shifted as a whole and not stretched.
      for (std::size_t k = 1; k < 4; ++k)
        EXPECT_NEAR(v[q * 4 + k].position.x - v[q * 4].position.x,
                    text->cachedTextGenerator().verts()[q * 4 + k].position.x -
                        text->cachedTextGenerator().verts()[q * 4].position.x,
                    1e-4f);
      moves.push_back(move);
    }
    return moves;
  }

  rt::Player player;
  rt::Ref<rt::Font> font = test::DejaVuSans();
};

TEST_F(TextEffectsTest, SpacingSpreadsEachLineKeepingItsAlignment) {
  struct Case {
    std::string text;
    rt::TextAnchor anchor;
    std::vector<float> moves;
  };
  // A line of n characters gains (n - 1) * spacing in width. Left alignment keeps the first
  // character in place, right alignment the last, and centring takes half of the gain off each
  // move. For "abcd" with spacing 2 the gain is 6, so the moves start at -3 and rise by 2: -3, -1,
  // 1, 3.
  const Case cases[] = {
      {"abc", rt::TextAnchor::UpperLeft, {0, 2, 4}},
      {"abc", rt::TextAnchor::MiddleRight, {-4, -2, 0}},
      {"abc", rt::TextAnchor::LowerCenter, {-2, 0, 2}},
      {"abcd", rt::TextAnchor::MiddleCenter, {-3, -1, 1, 3}},
      // Each line on its own; the newline's quad moves as the line's next character.
      {"ab\ncde", rt::TextAnchor::UpperLeft, {0, 2, 4, 0, 2, 4}},
      {"ab\ncde", rt::TextAnchor::UpperRight, {-2, 0, 2, -4, -2, 0}},
  };
  for (const Case& c : cases) {
    std::vector<float> moves = Moves(c.text, c.anchor, 2);
    ASSERT_EQ(moves.size(), c.moves.size()) << c.text;
    for (std::size_t i = 0; i < moves.size(); ++i)
      EXPECT_NEAR(moves[i], c.moves[i], 1e-4f) << c.text << " char " << i;
  }
}

TEST_F(TextEffectsTest, SpacingNeedsAnActiveEffectAndATextComponent) {
  auto text = MakeText("abc");
  std::vector<float> before = QuadX(text);
  auto effect = text->gameObject()->AddComponent<TextSpacing>();
  effect->SetEnabled(false);
  // A disabled effect must leave the geometry exactly as it was, hence the comparison without a
  // tolerance.
  EXPECT_EQ(QuadX(text), before);

  rt::LogCapture log;
  auto image = rt::SceneObject::Create("image");
  image->AddComponent<rt::RectTransform>();
  auto graphic = image->AddComponent<rt::Image>();
  image->AddComponent<TextSpacing>();
  // On an image there is no text to space: the four vertices stay, and the error names the
  // component.
  EXPECT_EQ(graphic->mesh().currentVertCount(), 4);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "TextSpacing"));
}

TEST_F(TextEffectsTest, ShrinkTextDrawsAtTheLargestSizeShowingEveryCharacter) {
  const std::string content = "The quick brown fox jumps over the lazy dog";
  // Find by hand the largest size from 40 down whose layout shows everything.
  auto probe = MakeText(content, {300, 120});
  // Stays at the minimum if no size fits. The assertions after the loop rule that out, along with
  // the maximum, so the search has to stop somewhere in between.
  int expected = 20;
  for (int size = 40; size >= 20; --size) {
    probe->SetFontSize(size);
    // Called for its side effect: the layout is redone at the new size, and the counts read next
    // belong to it.
    probe->mesh();
    if (probe->cachedTextGenerator().characterCountVisible() ==
        probe->cachedTextGenerator().characterCount()) {
      expected = size;
      break;
    }
  }
  ASSERT_GT(expected, 20);
  ASSERT_LT(expected, 40);

  auto shrink = MakeText<ShrinkText>(content, {300, 120});
  shrink->SetResizeTextForBestFit(true);
  shrink->SetResizeTextMinSize(20);
  shrink->SetResizeTextMaxSize(40);
  shrink->mesh();
  EXPECT_EQ(shrink->cachedTextGenerator().fontSizeUsedForBestFit(), expected);
  // All 43 characters of the sentence are drawn, spaces included, at 4 vertices each: 172.
  EXPECT_EQ(shrink->mesh().currentVertCount(), static_cast<int>(content.size()) * 4);

  // Nothing fits: the smallest size's layout stays, with what it shows.
  shrink->SetText(content + content + content + content + content);
  shrink->mesh();
  // Five copies are too long even at 20, so the search ends at the minimum size instead of going
  // below it or drawing nothing.
  EXPECT_EQ(shrink->cachedTextGenerator().fontSizeUsedForBestFit(), 20);
  // Without best fit the text's own size.
  shrink->SetResizeTextForBestFit(false);
  shrink->mesh();
  // This 20 is the font size set by MakeText, no longer the lower limit of the search.
  EXPECT_EQ(shrink->cachedTextGenerator().fontSizeUsedForBestFit(), 20);
  // A text without a font gives an empty mesh.
  shrink->SetFont(nullptr);
  EXPECT_EQ(shrink->mesh().currentVertCount(), 0);
}

// A bubble whose own size comes from its child text, as a layout group would report it.
class ChildTextSize : public rt::Behaviour, public rt::ILayoutElement {
 public:
  // Asks the child each time instead of storing a value, so a layout pass sees the size of the
  // current text.
  float preferredWidth() const override { return text()->preferredWidth(); }
  float preferredHeight() const override { return text()->preferredHeight(); }

 private:
  rt::Ref<rt::Text> text() const {
    // The child is looked up by name and used without a check, so it has to be called "Text" and
    // be parented to the bubble before any layout asks for a size. The test renames its label for
    // this reason.
    return transform()->Find("Text")->gameObject()->GetComponent<rt::Text>();
  }
};

TEST_F(TextEffectsTest, BubbleTextWrapsLeftAlignedPastTheMaximumWidth) {
  auto bubble = rt::SceneObject::Create("bubble");
  auto bubble_rect = bubble->AddComponent<rt::RectTransform>();
  bubble_rect->SetSizeDelta({199, 40});
  auto fitter = bubble->AddComponent<rt::ContentSizeFitter>();
  bubble->AddComponent<ChildTextSize>();
  auto text = MakeText("", {199, 40});
  text->gameObject()->SetName("Text");
  auto text_rect = text->gameObject()->GetComponent<rt::RectTransform>();
  text_rect->SetParent(bubble->transform(), false);
  // Stretched anchors with a zero size delta make the text exactly as large as the bubble, so the
  // bubble's width is the width at which the text wraps.
  text_rect->SetAnchorMin({0, 0});
  text_rect->SetAnchorMax({1, 1});
  text_rect->SetSizeDelta({0, 0});
  bubble->AddComponent<Quillory::ContentSizeFitterCtrl>();

  // About 150 pixels: one centred line, the bubble as wide as the text.
  text->SetText("Hello there, friend");
  // These bounds guard the example itself: with another font the sentence might cross 199, and the
  // test would then check the other branch.
  ASSERT_LT(text->preferredWidth(), 199);
  ASSERT_GT(text->preferredWidth(), 120);
  player.Step(0.02f);
  EXPECT_EQ(text->alignment(), rt::TextAnchor::MiddleCenter);
  EXPECT_EQ(fitter->horizontalFit(), rt::ContentSizeFitter::FitMode::PreferredSize);
  EXPECT_EQ(fitter->verticalFit(), rt::ContentSizeFitter::FitMode::Unconstrained);
  // The bubble shrinks from 199 to the text's preferred width, which is why the width is set back
  // before the longer sentence.
  EXPECT_FLOAT_EQ(bubble_rect->rect().width, text->preferredWidth());

  // About 250 pixels: wrapped left-aligned at the width it has, the height fitted.
  bubble_rect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, 199);
  text->SetText("Hello there, friend, how are you today");
  ASSERT_GT(text->preferredWidth(), 199);
  player.Step(0.02f);
  EXPECT_EQ(text->alignment(), rt::TextAnchor::MiddleLeft);
  EXPECT_EQ(fitter->horizontalFit(), rt::ContentSizeFitter::FitMode::Unconstrained);
  EXPECT_EQ(fitter->verticalFit(), rt::ContentSizeFitter::FitMode::PreferredSize);
  EXPECT_FLOAT_EQ(bubble_rect->rect().width, 199.0f);
  float line = font->face()->AtSize(20, rt::FontStyle::Normal).lineHeight();
  // About 250 pixels of text in a width of 199 need two lines, so the fitted height is twice the
  // line height.
  EXPECT_FLOAT_EQ(bubble_rect->rect().height, 2 * line);
}

}  // namespace
