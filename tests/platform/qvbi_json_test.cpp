// The attribution bridge's JSON writer: escaping and every kind of value, on one line.

#include "platform/qvbi_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using QVBISdk::Json;

TEST(QvbiJsonTest, StringsEscapeAsTheSdkReadsThem) {
  struct Case {
    std::string text;
    std::string written;
  };
  // Output is pure ASCII. Characters beyond it are written as UTF-16 units: C3 A9 is U+00E9, and
  // U+1F600 needs the pair d83d de00. A byte that is not valid UTF-8 becomes fffd, 7f is escaped
  // like a control character, and the slash stays as it is.
  const std::vector<Case> cases = {
      {"x\"y", R"("x\"y")"},
      {"\xC3\xA9", R"("\u00e9")"},
      {"a\\b/c", R"("a\\b/c")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"~\x7f", R"("~\u007f")"},
      {"\xE2\x82\xAC", R"("\u20ac")"},
      {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
      {"\xFF", R"("\ufffd")"},
      {"", R"("")"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json::Serialize(Json::Value{c.text}), c.written) << c.written;
}

TEST(QvbiJsonTest, ParameterDictionariesAreOneLineInTheirOrder) {
  // "b" stays ahead of "a": the dictionary keeps insertion order and is not sorted.
  EXPECT_EQ(Json::Serialize(EventParams{{"b", "x\"y"}, {"a", "\xC3\xA9"}}),
            R"({"b":"x\"y","a":"\u00e9"})");
  EXPECT_EQ(Json::Serialize(EventParams{}), "{}");
}

TEST(QvbiJsonTest, EveryKindOfValue) {
  // A float is written with the digits that identify it as a float, so 1.1f gives 1.1 and not its
  // longer double expansion. The unsigned value is the 64-bit maximum, which would be lost in a
  // signed or double conversion.
  const Json::Value nested{Json::Dictionary{
      {"none", {}},
      {"yes", {true}},
      {"char", {u'\n'}},
      {"float", {1.1f}},
      {"big", {1e20f}},
      {"int", {std::int64_t{-7}}},
      {"unsigned", {std::uint64_t{18446744073709551615u}}},
      {"double", {0.1}},
      {"list", {Json::List{{std::string("a")}, {false}, {Json::List{}}}}},
  }};
  EXPECT_EQ(Json::Serialize(nested),
            R"({"none":null,"yes":true,"char":"\n","float":1.1,"big":1E+20,"int":-7,)"
            R"("unsigned":18446744073709551615,"double":0.1,"list":["a",false,[]]})");
}

}  // namespace
