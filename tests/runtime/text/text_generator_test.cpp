#include "runtime/text/text_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/text/font_face.h"
#include "test_font.h"

namespace {

class TextGeneratorTest : public testing::Test {
 protected:
  rt::TextGenerationSettings Settings(float width, float height) {
    rt::TextGenerationSettings s;
    s.font = font->face();
    s.fontSize = 20;
    s.generationExtents = {width, height};
    s.pivot = {0.0f, 1.0f};  // origin at the top-left corner
    return s;
  }
  float Advance(char32_t c, int size = 20) {
    return font->face()->AtSize(size, rt::FontStyle::Normal).Glyph(c).advance;
  }
  float Width(std::u32string_view s, int size = 20) {
    float sum = 0;
    for (char32_t c : s) sum += Advance(c, size);
    return sum;
  }
  float LineHeight(int size = 20) {
    return font->face()->AtSize(size, rt::FontStyle::Normal).lineHeight();
  }
  // The pen x of character i.
  float PenX(int i) const {
    return generator.characters()[static_cast<std::size_t>(i)].cursorPos.x;
  }

  rt::Ref<rt::Font> font = test::DejaVuSans();
  rt::TextGenerator generator;
};

TEST_F(TextGeneratorTest, FaceGivesWholePixelAdvancesThatGrowWithSizeAndBold) {
  auto& face = font->face()->AtSize(20, rt::FontStyle::Normal);
  float w = face.Glyph(U'W').advance;
  EXPECT_GT(w, face.Glyph(U'i').advance);
  EXPECT_EQ(w, std::round(w));
  EXPECT_GT(Advance(U'W', 40), w);
  EXPECT_GT(font->face()->AtSize(20, rt::FontStyle::Bold).Glyph(U'W').advance, w);
  EXPECT_EQ(face.Glyph(U'\n').advance, 0.0f);
  EXPECT_GT(face.Glyph(0x4E2D).advance, 0.0f);  // 中: DejaVu lacks it, the missing-glyph box
  EXPECT_EQ(rt::FontFace::Load("not a font"), nullptr);
}

TEST_F(TextGeneratorTest, WrapsAtWordsAndBreaksAWordTooLongForTheLine) {
  // "aaa bbb" fits exactly; "ccc" goes to the next line, its space hanging on the first.
  auto s = Settings(Width(U"aaa bbb"), 200);
  ASSERT_TRUE(generator.Populate("aaa bbb ccc", s));
  ASSERT_EQ(generator.lines().size(), 2u);
  EXPECT_EQ(generator.lines()[1].startCharIdx, 8);
  EXPECT_EQ(generator.characterCountVisible(), 11);
  EXPECT_EQ(generator.verts().size(), 11u * 4);

  // A word wider than the line breaks where it reaches the edge.
  s = Settings(Width(U"mmm") + 1, 200);
  generator.Populate("mmmmmmm", s);
  ASSERT_EQ(generator.lines().size(), 3u);
  EXPECT_EQ(generator.lines()[1].startCharIdx, 3);
  EXPECT_EQ(generator.lines()[2].startCharIdx, 6);

  // Ideographs break between any two.
  s = Settings(Advance(0x4F60) * 2, 200);
  generator.Populate("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", s);
  EXPECT_EQ(generator.lines().size(), 2u);

  // Newlines end lines and are characters of their own (a quad each).
  s = Settings(1000, 200);
  generator.Populate("ab\ncd\n", s);
  ASSERT_EQ(generator.lines().size(), 3u);
  EXPECT_EQ(generator.lines()[1].startCharIdx, 3);
  EXPECT_EQ(generator.verts().size(), 6u * 4);

  // Without wrapping a line runs past the rectangle.
  s = Settings(10, 200);
  s.horizontalOverflow = rt::HorizontalWrapMode::Overflow;
  generator.Populate("aaa bbb ccc", s);
  EXPECT_EQ(generator.lines().size(), 1u);
}

TEST_F(TextGeneratorTest, AlignsEachLineAndTheBlock) {
  const float width = 300, height = 200;
  float ab = Width(U"ab");
  float lh = LineHeight();
  struct Case {
    rt::TextAnchor anchor;
    float x;
    float top;
  };
  const Case cases[] = {
      {rt::TextAnchor::UpperLeft, 0, 0},
      {rt::TextAnchor::UpperCenter, (width - ab) / 2, 0},
      {rt::TextAnchor::UpperRight, width - ab, 0},
      {rt::TextAnchor::MiddleLeft, 0, -(height - lh) / 2},
      {rt::TextAnchor::LowerRight, width - ab, -(height - lh)},
  };
  for (const Case& c : cases) {
    auto s = Settings(width, height);
    s.textAnchor = c.anchor;
    generator.Populate("ab", s);
    EXPECT_FLOAT_EQ(PenX(0), c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(generator.lines()[0].topY, c.top) << static_cast<int>(c.anchor);
  }
  // Positions are relative to the pivot: a centred pivot moves everything by half the size.
  auto s = Settings(width, height);
  s.pivot = {0.5f, 0.5f};
  generator.Populate("ab", s);
  EXPECT_FLOAT_EQ(PenX(0), -width / 2);
  EXPECT_FLOAT_EQ(generator.lines()[0].topY, height / 2);
}

TEST_F(TextGeneratorTest, LineSpacingAndTruncationDecideWhatIsVisible) {
  float lh = LineHeight();
  auto s = Settings(1000, lh * 2);
  s.lineSpacing = 1.5f;
  generator.Populate("a\nb\nc", s);
  // Two lines need lh + 1.5 lh: only the first fits.
  ASSERT_EQ(generator.lines().size(), 1u);
  EXPECT_EQ(generator.characterCountVisible(), 2);
  EXPECT_EQ(generator.characterCount(), 5);

  s.generationExtents.y = lh * 2.5f;
  generator.Populate("a\nb\nc", s);
  ASSERT_EQ(generator.lines().size(), 2u);
  EXPECT_FLOAT_EQ(generator.lines()[1].topY, -1.5f * lh);

  s.verticalOverflow = rt::VerticalWrapMode::Overflow;
  generator.Populate("a\nb\nc", s);
  EXPECT_EQ(generator.characterCountVisible(), 5);

  s = Settings(1000, lh - 1);
  generator.Populate("a", s);
  EXPECT_EQ(generator.characterCountVisible(), 0);
  EXPECT_TRUE(generator.verts().empty());
}

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeShowingEveryCharacter) {
  struct Case {
    std::string text;
    float width;
    float height;
  };
  const Case cases[] = {
      {"Hello", 400, 100},
      {"The quick brown fox jumps over the lazy dog", 200, 120},
      {"The quick brown fox jumps over the lazy dog", 120, 300},
      {"one\ntwo\nthree\nfour", 500, 90},
      {"nothing fits here at any size at all, not even the smallest one", 20, 10},
  };
  for (const Case& c : cases) {
    auto s = Settings(c.width, c.height);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 40;
    generator.Populate(c.text, s);
    int chosen = generator.fontSizeUsedForBestFit();
    ASSERT_GE(chosen, 10);
    ASSERT_LE(chosen, 40);
    // Checked size by size without best fit.
    auto plain = s;
    plain.resizeTextForBestFit = false;
    rt::TextGenerator check;
    int largest = 10;
    for (int size = 40; size > 10; --size) {
      plain.fontSize = size;
      check.Populate(c.text, plain);
      if (check.characterCountVisible() == check.characterCount()) {
        largest = size;
        break;
      }
    }
    EXPECT_EQ(chosen, largest) << c.text;
  }
}

TEST_F(TextGeneratorTest, PreferredSizes) {
  auto s = Settings(0, 0);
  // The widest line, trailing spaces left out.
  EXPECT_FLOAT_EQ(generator.GetPreferredWidth("ab\nabcd  ", s), Width(U"abcd"));
  s.generationExtents.x = Width(U"aaa bbb");
  EXPECT_FLOAT_EQ(generator.GetPreferredHeight("aaa bbb ccc", s), 2 * LineHeight());
  EXPECT_EQ(generator.GetPreferredHeight("", s), 0.0f);
  // On a canvas scaled by 2 the glyphs are measured at twice the size, in the same units.
  s.scaleFactor = 2;
  EXPECT_NEAR(generator.GetPreferredWidth("abcd", s), Width(U"abcd", 40) / 2, 0.01f);
  s.font = nullptr;
  EXPECT_EQ(generator.GetPreferredWidth("abcd", s), 0.0f);
  EXPECT_FALSE(generator.Populate("abcd", s));
}

TEST_F(TextGeneratorTest, QuadsSitOnTheBaselineInCharacterOrder) {
  auto s = Settings(500, 100);
  generator.Populate("Ta", s);
  const auto& v = generator.verts();
  ASSERT_EQ(v.size(), 8u);
  // Top-left, top-right, bottom-right, bottom-left; the second quad right of the first.
  EXPECT_LT(v[0].position.x, v[1].position.x);
  EXPECT_GT(v[0].position.y, v[3].position.y);
  EXPECT_FLOAT_EQ(v[1].position.y, v[0].position.y);
  EXPECT_GE(v[4].position.x, v[0].position.x + 1);
  EXPECT_FLOAT_EQ(PenX(1), Advance(U'T'));
  // "T" reaches higher than "a"; both stand on the baseline, at or below the top.
  EXPECT_GT(v[0].position.y, v[4].position.y);
  EXPECT_LE(v[0].position.y, 0.0f);
}

}  // namespace
