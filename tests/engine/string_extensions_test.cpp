/*
 * Checks the text helpers through tables of input and expected result: splitting on a text or a
 * character, tests for null or empty, and formatting with numbered items in braces. Split and
 * FormatWith each have a main table, followed by calls in the shorter forms that callers use.
 * Malformed formats must raise a FormatException instead of giving partial text.
 */
#include "engine/string_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(StringExtensionsTest, SplitsOnASeparatorText) {
  struct Case {
    const char* text;
    const char* separator;
    StringSplitOptions options;
    Fields expected;
  };
  const StringSplitOptions keep = StringSplitOptions::None;
  const StringSplitOptions drop = StringSplitOptions::RemoveEmptyEntries;
  // Matches are taken from the left and do not overlap: "a|||b" on "||" uses the first two bars
  // and leaves "|b". An empty separator matches nothing, so the text stays one field. Empty text
  // is one empty field when empties are kept and no field when they are dropped.
  const std::vector<Case> cases = {
      {"a,,b", ",", keep, {"a", "", "b"}},
      {"a,,b", ",", drop, {"a", "b"}},
      {"abc", ",", keep, {"abc"}},
      {"", ",", keep, {""}},
      {"", ",", drop, {}},
      {",", ",", keep, {"", ""}},
      {",", ",", drop, {}},
      {",a,", ",", keep, {"", "a", ""}},
      {"a||b||", "||", keep, {"a", "b", ""}},
      {"a|||b", "||", keep, {"a", "|b"}},
      {"key=value=more", "=", keep, {"key", "value", "more"}},
      {"abc", "", keep, {"abc"}},
      {"", "", drop, {}},
      {"a\r\nb\r\n", "\r\n", drop, {"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtensions::Split(c.text, c.separator, c.options), c.expected)
        << "\"" << c.text << "\" on \"" << c.separator << "\"";
  }
  // Without options, empty fields are kept.
  EXPECT_EQ(StringExtensions::Split("a,,b", ","), (Fields{"a", "", "b"}));
  EXPECT_EQ(StringExtensions::Split("", ","), (Fields{""}));
}

TEST(StringExtensionsTest, SplitsOnACharacter) {
  EXPECT_EQ(StringExtensions::Split("a,,b", ',', StringSplitOptions::None), (Fields{"a", "", "b"}));
  EXPECT_EQ(StringExtensions::Split("a,,b", ',', StringSplitOptions::RemoveEmptyEntries),
            (Fields{"a", "b"}));
  EXPECT_EQ(StringExtensions::Split("1|2|3", '|', StringSplitOptions::None),
            (Fields{"1", "2", "3"}));
  EXPECT_EQ(StringExtensions::Split("", '|', StringSplitOptions::RemoveEmptyEntries), Fields{});
  // A NUL separator is a character like any other.
  EXPECT_EQ(StringExtensions::Split(std::string("a\0b", 3), '\0', StringSplitOptions::None),
            (Fields{"a", "b"}));
}

TEST(StringExtensionsTest, NullOrEmpty) {
  // std::nullopt plays the part of a null string; a single space counts as content.
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(std::nullopt));
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(""));
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(std::string()));
  EXPECT_FALSE(StringExtensions::IsNullOrEmpty(" "));
  EXPECT_FALSE(StringExtensions::IsNotNullOrEmpty(std::nullopt));
  EXPECT_FALSE(StringExtensions::IsNotNullOrEmpty(""));
  EXPECT_TRUE(StringExtensions::IsNotNullOrEmpty(std::string("x")));
}

// The shapes of the host's own "{0}"-style messages.
TEST(StringExtensionsTest, FormatWithFollowsCompositeFormatting) {
  struct Case {
    const char* format;
    std::vector<Tessary::FormatArg> args;
    const char* expected;
  };
  // A width pads to the left when positive and to the right when negative, and applies after the
  // number format: 2.26 under F1 is "2.3", which width 6 fills up with three spaces. Doubled
  // braces are read first, so "{{{0}}}" is a literal brace, the item and a literal brace, while
  // "{{0}}" contains no item. A null argument gives empty text, hence the trailing space after
  // "False". The float 0.1f must print as "0.1", without the extra digits that widening it to
  // double would bring out.
  const std::vector<Case> cases = {
      {"<color=red>SetLanguage: {0}</color>", {"sp"}, "<color=red>SetLanguage: sp</color>"},
      {"{0}/{1}", {"a", "b"}, "a/b"},
      {"{1}-{0}-{1}", {1, 2}, "2-1-2"},
      {"{0:F2}", {3.14159}, "3.14"},
      {"{0:N1}", {1234.56}, "1,234.6"},
      {"{0:N0} MB", {4096}, "4,096 MB"},
      {"{0:D3}", {7}, "007"},
      {"{0:X}", {255}, "FF"},
      {"{0:P0}", {0.25}, "25 %"},
      {"[{0,5}]", {"ab"}, "[   ab]"},
      {"[{0,-5}]", {"ab"}, "[ab   ]"},
      {"[{0,6:F1}]", {2.26}, "[   2.3]"},
      {"{{{0}}}", {"x"}, "{x}"},
      {"{{0}}", {"x"}, "{0}"},
      {"{0} {1} {2}", {true, false, nullptr}, "True False "},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {-60.0}, "-60"},
      {"no items", {}, "no items"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtensions::FormatWith(c.format, c.args), c.expected) << c.format;
  }
  EXPECT_EQ(StringExtensions::FormatWith("{0} of {1}", {3, 10}), "3 of 10");
}

TEST(StringExtensionsTest, FormatWithRefusesMalformedFormats) {
  // One argument is passed, so "{1}" is well formed but out of range; the others have an unclosed
  // or stray brace or an index that is not a plain number.
  for (const char* format : {"{1}", "{0", "{", "}", "{a}", "{0:F2", "{-1}"}) {
    EXPECT_THROW(StringExtensions::FormatWith(format, {"only"}), Tessary::FormatException)
        << format;
  }
}

}  // namespace
