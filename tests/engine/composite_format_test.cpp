#include "engine/composite_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Tessary::FormatArg;
using Tessary::FormatComposite;
using Tessary::FormatException;

struct ValueCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

void ExpectCases(const std::vector<ValueCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToString(c.format), c.expected)
        << "format \"" << c.format << "\" expected " << c.expected;
  }
}

TEST(CompositeFormatTest, DefaultTextOfEachKind) {
  ExpectCases({
      {FormatArg(), "", ""},
      {nullptr, "", ""},
      {static_cast<const char*>(nullptr), "", ""},
      {true, "", "True"},
      {false, "", "False"},
      {"text", "", "text"},
      {std::string("owned"), "", "owned"},
      {0, "", "0"},
      {-1234, "", "-1234"},
      {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "", "18446744073709551615"},
  });
}

TEST(CompositeFormatTest, FloatingPointDefaultIsShortestRoundTrip) {
  ExpectCases({
      {0.1, "", "0.1"},
      {1.0, "", "1"},
      {-60.0, "", "-60"},
      {0.1 + 0.2, "", "0.30000000000000004"},
      {1e20, "", "1E+20"},
      {1e16, "", "10000000000000000"},
      {1e17, "", "1E+17"},
      {123456789012345680.0, "", "1.2345678901234568E+17"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {1.7976931348623157e308, "", "1.7976931348623157E+308"},
      {-0.0, "", "-0"},
      {std::nan(""), "", "NaN"},
      {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
      {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
      {0.1f, "", "0.1"},
      {1.0f / 3.0f, "", "0.33333334"},
      {1e8f, "", "100000000"},
      {1e9f, "", "1E+09"},
      {3.4028235e38f, "", "3.4028235E+38"},
      {0.1, "R", "0.1"},
      {0.1f, "G9", "0.100000001"},
  });
}

TEST(CompositeFormatTest, StandardNumericFormatsOfFloatingPoint) {
  ExpectCases({
      {3.14159, "F2", "3.14"},
      {123.456, "F10", "123.4560000000"},
      {1234.5, "F", "1234.50"},
      {2.5, "F0", "2"},  // exact ties round to even
      {3.5, "F0", "4"},
      {0.125, "F2", "0.12"},
      {1.005, "F2", "1.00"},  // 1.00499999999999989...
      {0.006, "f2", "0.01"},
      {-0.001, "F2", "-0.00"},
      {0.0, "F1", "0.0"},
      {1234.5, "N", "1,234.50"},
      {1234567.891, "N1", "1,234,567.9"},
      {-1234.5, "n0", "-1,234"},
      {1e20, "N0", "100,000,000,000,000,000,000"},
      {0.5, "N3", "0.500"},
      {1234.5678, "E2", "1.23E+003"},
      {1234.5678, "e", "1.234568e+003"},
      {0.0, "E", "0.000000E+000"},
      {-0.00012, "E0", "-1E-004"},
      {1234.5678, "G3", "1.23E+03"},
      {1234.5678, "g6", "1234.57"},
      {0.000012345, "G", "1.2345E-05"},
      {0.5, "P", "50.00 %"},
      {0.1234, "P1", "12.3 %"},
      {-0.5, "P0", "-50 %"},
      {1234.5, "C",
       "\xC2\xA4"
       "1,234.50"},
      {-1234.5, "C0",
       "(\xC2\xA4"
       "1,234)"},
  });
}

TEST(CompositeFormatTest, StandardNumericFormatsOfIntegers) {
  ExpectCases({
      {1234, "D6", "001234"},
      {-5, "D3", "-005"},
      {5, "d", "5"},
      {7, "G0", "7"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
      {4294967295u, "X", "FFFFFFFF"},
      {1234567, "N", "1,234,567.00"},
      {-1234567, "N1", "-1,234,567.0"},
      {1234, "N0", "1,234"},
      {1234, "F2", "1234.00"},
      {1, "P", "100.00 %"},
      {12345, "E2", "1.23E+004"},
      {12345, "e", "1.234500e+004"},
      {12345, "G3", "1.23E+04"},
      {12355, "G3", "1.24E+04"},  // integers round half up
      {100, "G2", "1E+02"},
      {std::int64_t{12300000000}, "R", "12300000000"},
      {1234, "C",
       "\xC2\xA4"
       "1,234.00"},
      {5, "F002", "5.00"},
  });
}

TEST(CompositeFormatTest, FormatsThatDoNotFitTheValueThrow) {
  for (const auto& [value, format] : std::vector<std::pair<FormatArg, const char*>>{
           {1.5, "D"}, {255.0, "X"}, {5, "Z"}, {5, "0.00"}, {1.5, "#,##0"}, {5, "F100"}}) {
    EXPECT_THROW(value.ToString(format), FormatException) << format;
  }
  // Texts, bools and nothing ignore the format.
  EXPECT_EQ(FormatArg("abc").ToString("X"), "abc");
  EXPECT_EQ(FormatArg(true).ToString("0.00"), "True");
  EXPECT_EQ(FormatArg().ToString("F2"), "");
}

TEST(CompositeFormatTest, CompositeItemsEscapesAndAlignment) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"plain", {}, "plain"},
      {"{0}", {5}, "5"},
      {"{0}-{1}", {"a", 2}, "a-2"},
      {"{1}{0}{1}", {"x", "y"}, "yxy"},
      {"{{0}}", {}, "{0}"},
      {"a}}b{{c", {}, "a}b{c"},
      {"{{{0}}}", {7}, "{7}"},
      {"[{0,5}]", {42}, "[   42]"},
      {"[{0,-5}]", {42}, "[42   ]"},
      {"[{0, 5}]", {42}, "[   42]"},
      {"[{0 ,5 :D3}]", {42}, "[  042]"},
      {"[{0,3}]", {"abcdef"}, "[abcdef]"},
      {"[{0,5:F1}]", {3.14159}, "[  3.1]"},
      {"[{0}|{0,3}]", {nullptr}, "[|   ]"},
      {"[{0,4}]", {"\xE8\xBA\xAB\xE4\xB8\x8A"}, "[  \xE8\xBA\xAB\xE4\xB8\x8A]"},
      {"{0:}", {1.5}, "1.5"},
      {"\n{0:N1}:{1:N1}:{2:N1}", {1.25f, -2.0f, 1000.0f}, "\n1.2:-2.0:1,000.0"},
      {"bytes:{0}/{1}, FileCount:{2}/{3}", {0.5, 2.25, 3, 10}, "bytes:0.5/2.25, FileCount:3/10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatComposite(c.format, c.args), c.expected) << c.format;
  }
}

TEST(CompositeFormatTest, MalformedFormatsAndBadIndicesThrow) {
  const std::string bad_format = "Input string was not in a correct format.";
  const std::string bad_index =
      "Index (zero based) must be greater than or equal to zero and less than the size of the "
      "argument list.";
  struct Case {
    const char* format;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"{", bad_format},     {"}", bad_format},     {"a } b", bad_format},
      {"{0", bad_format},    {"{a}", bad_format},   {"{-1}", bad_format},
      {"{0,}", bad_format},  {"{0,-}", bad_format}, {"{0,x}", bad_format},
      {"{0 x}", bad_format}, {"{0:F2", bad_format}, {"{0:a{b}", bad_format},
      {"{0}{1}", bad_index}, {"{2}", bad_index},    {"{1000000}", bad_index},
      {"{5", bad_format},
  };
  const std::vector<FormatArg> one = {1};
  for (const auto& c : cases) {
    try {
      FormatComposite(c.format, one);
      ADD_FAILURE() << "no error for " << c.format;
    } catch (const FormatException& e) {
      EXPECT_EQ(e.what(), c.message) << c.format;
    }
  }
  EXPECT_THROW(FormatComposite("{0}", {}), FormatException);
  EXPECT_THROW(FormatComposite("{0:D}", {2.5}), FormatException);
}

}  // namespace
