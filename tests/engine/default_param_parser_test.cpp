/*
 * Checks that a parser replaces each {key} in a text with its value from a string map, both
 * directly and through the parser's interface. Most cases sit in one table of source, parameters
 * and exact output, and a longer text checks that nothing is lost over many replacements.
 */
#include "engine/default_param_parser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Params = std::map<std::string, std::string>;

TEST(DefaultParamParserTest, FillsPlaceholders) {
  struct Case {
    const char* source;
    Params params;
    const char* expected;
  };
  const Params bo = {{"name", "Bo"}};
  // A key missing from the map leaves its bare name without braces. A key runs from the first open
  // brace to the first unescaped closing one, so "{{name}}" looks up "{name", finds nothing, and
  // the last brace stays as text. Escapes keep their backslash in the output.
  const std::vector<Case> cases = {
      {"Hi {name}!", bo, "Hi Bo!"},
      {"Hi {name}!", {}, "Hi name!"},
      {R"(a\{b}c)", {}, R"(a\{b}c)"},
      {R"(a\{name}c)", bo, R"(a\{name}c)"},
      {"x{open", {}, "x{open"},
      {"x{open", bo, "x{open"},
      {"{a{b}", {}, "a{b"},
      {"{a{b}", {{"a{b", "AB"}}, "AB"},
      {"{name}{name}", bo, "BoBo"},
      {"{name}", bo, "Bo"},
      {"{}", {}, ""},
      {"{}", {{"", "E"}}, "E"},
      {"}", {}, "}"},
      {"a}b", bo, "a}b"},
      {R"({na\}me})", {}, R"(na\}me)"},
      {R"({name\})", bo, R"({name\})"},
      {"{br}", {{"br", "\n"}}, "\n"},
      {"Hi {$playername}{br}", {{"$playername", "Ann"}, {"br", "\n"}}, "Hi Ann\n"},
      {"{x} and {y", {{"x", "1"}, {"y", "2"}}, "1 and {y"},
      {"", bo, ""},
      {"plain", bo, "plain"},
      {"{{name}}", bo, "{name}"},
  };
  Quillory::DefaultParamParser parser;
  for (const Case& c : cases) {
    EXPECT_EQ(parser.Parse(c.source, c.params), c.expected) << c.source;
  }
}

TEST(DefaultParamParserTest, ParsesThroughTheInterface) {
  Quillory::DefaultParamParser parser;
  Quillory::IParamParser& any = parser;
  EXPECT_EQ(any.Parse("{a}+{b}", {{"a", "1"}, {"b", "2"}}), "1+2");
}

TEST(DefaultParamParserTest, LongTextsKeepEveryCharacter) {
  std::string source;
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    source += "word {v} ";
    expected += "word value ";
  }
  Quillory::DefaultParamParser parser;
  EXPECT_EQ(parser.Parse(source, {{"v", "value"}}), expected);
}

}  // namespace
