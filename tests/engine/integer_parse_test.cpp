#include "engine/integer_parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(IntegerParseTest, LenientDecimalForm) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  const std::vector<Case> cases = {
      {"0", 0},
      {"42", 42},
      {" 7 ", 7},
      {"\t\r\n12\n", 12},
      {"+5", 5},
      {"-5", -5},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"+", std::nullopt},
      {"--1", std::nullopt},
      {"1 2", std::nullopt},
      {"1a", std::nullopt},
      {"0x10", std::nullopt},
      {"1.0", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const auto& c : cases) {
    int value = -99;
    bool ok = Tessary::TryParseInt32(c.text, value);
    EXPECT_EQ(ok, c.expected.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.expected.value_or(-99)) << '"' << c.text << '"';
  }
}

}  // namespace
