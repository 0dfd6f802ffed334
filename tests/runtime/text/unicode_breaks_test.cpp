#include "runtime/text/unicode_breaks.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/text/code_points.h"

namespace {

TEST(Graphemes, CountUserPerceivedCharacters) {
  struct Case {
    std::string text;
    int graphemes;
    std::size_t codePoints;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"e\xCC\x81", 1, 2},  // e + combining acute
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1, 5},  // family
      {"\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 1, 2},  // flag: two regional letters
      {"\r\n", 1, 2},
      {"\xE4\xBD\xA0\xE5\xA5\xBD", 2, 2},  // 你好
      {"\xF0\x9F\x98\x80", 1, 1},          // one astral code point
      {"a\xFF"
       "b",
       3, 3},  // a stray byte is one character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::CountGraphemes(c.text), c.graphemes) << c.text;
    EXPECT_EQ(rt::CountCodePoints(c.text), c.codePoints) << c.text;
  }
}

TEST(LineBreaks, OpportunitiesFollowWordsAndIdeographs) {
  std::string text = "ab cd\xE4\xBD\xA0\xE5\xA5\xBD";  // "ab cd你好"
  auto chars = rt::CodePoints::Decode(text);
  auto breaks = rt::LineBreakOpportunities(text, chars);
  ASSERT_EQ(breaks.size(), 7u);
  // A line may start at "c" (after the space), at 你 and at 好, nowhere else.
  std::vector<bool> expected = {false, false, false, true, false, true, true};
  EXPECT_EQ(breaks, expected);
}

}  // namespace
