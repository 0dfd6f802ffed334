/*
 * Runs colour strings, valid and malformed, through the HTML parser and checks both its result and
 * the colour it writes.
 */
#include "runtime/math/color_utility.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorUtilityTest, HtmlColoursParseOrGiveOpaqueBlack) {
  struct Case {
    const char* text;
    bool parses;
    rt::Color color;
  };
  // Short forms double each digit: 8 becomes 88 hex, or 136. Four digits include alpha, so #FF80
  // ends with alpha 0.
  const Case cases[] = {
      {"#FF8000", true, rt::Color(1.0f, 128 / 255.0f, 0.0f, 1.0f)},
      {"#ff800040", true, rt::Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f)},
      {"#F80", true, rt::Color(1.0f, 136 / 255.0f, 0.0f, 1.0f)},
      {"#F808", true, rt::Color(1.0f, 136 / 255.0f, 0.0f, 136 / 255.0f)},
      {"Teal", true, rt::Color(0.0f, 128 / 255.0f, 128 / 255.0f, 1.0f)},
      {"#FF80", true, rt::Color(1.0f, 1.0f, 136 / 255.0f, 0.0f)},
      {"FF8000", false, rt::Color::black()},
      {"#FF800", false, rt::Color::black()},
      {"#GG0000", false, rt::Color::black()},
      {"#", false, rt::Color::black()},
      {"", false, rt::Color::black()},
      {"reddish", false, rt::Color::black()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from a grey that no case expects proves that a failed parse still overwrites the
    // colour.
    rt::Color color(0.2f, 0.2f, 0.2f, 0.2f);
    EXPECT_EQ(rt::ColorUtility::TryParseHtmlString(c.text, color), c.parses);
    EXPECT_EQ(color, c.color);
  }
}

}  // namespace
