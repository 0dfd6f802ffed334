// The text-table file reader and the UTF-16 measures the UI counts characters in.

#include "ui/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/utf16_text.h"

namespace {

using Quillory::TextTable;
using Quillory::Utf16Text;
using Entries = std::vector<std::pair<std::string, std::string>>;

// A failed parse is reported here and gives an empty list, so `value()` is not read without a
// result and the caller's comparison still runs.
Entries Read(const std::string& bytes) {
  rt::Result<std::vector<TextTable::Entry>> parsed = TextTable::Parse(bytes);
  EXPECT_TRUE(parsed.ok()) << parsed.error();
  Entries entries;
  if (parsed) {
    for (const TextTable::Entry& entry : parsed.value())
      entries.emplace_back(entry.key, entry.text);
  }
  return entries;
}

// The second field is the key and the fourth the text. "k1" keeps the first place it took,
// although its text comes from the third line.
TEST(TextTableTest, KeysInFirstLineOrderWithTheTextOfTheirLastLine) {
  struct Case {
    const char* name;
    std::string bytes;
    Entries entries;
  };
  // A line is skipped up to 3 characters, not bytes: "a|中" has 3 characters in 5 bytes. "x|k||"
  // has 5 characters and four fields, the last one empty.
  const Case cases[] = {
      {"a later line wins",
       "a|k1|x|Hello\na|k2|x|Two\na|k1|x|Bye\n",
       {{"k1", "Bye"}, {"k2", "Two"}}},
      {"short lines are skipped", "a|b\nx|k||\n\n\nabc\n", {{"k", ""}}},
      {"3 characters of several bytes are still short", "a|中\nz|键||文字", {{"键", "文字"}}},
      {"fields after the fourth are ignored", "a|k|c|text|more|", {{"k", "text"}}},
      {"no field is trimmed", " | k | c | t \n", {{" k ", " t "}}},
      {"CRLF loses one \\r per line", "a|k||v\r\nb|w||x\r\r\n", {{"k", "v"}, {"w", "x\r"}}},
      {"a byte-order mark stays in the first field", "\xEF\xBB\xBF|k||v", {{"k", "v"}}},
      {"a last line without a line break", "a|k||v", {{"k", "v"}}},
      {"ill-formed bytes become U+FFFD", "a|k||\xC3(\xFF", {{"k", "\xEF\xBF\xBD(\xEF\xBF\xBD"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.bytes), c.entries) << c.name;
}

// Lines count from 1 and empty ones count too, so the three-field line is number 3. "abcd" is one
// character too long to be skipped, so it is refused.
TEST(TextTableTest, ALineOfTooFewFieldsRefusesTheFileNamingTheLine) {
  const rt::Result<std::vector<TextTable::Entry>> parsed =
      TextTable::Parse("a|k||v\n\nonly|three|fields\na|w||x\n");
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error(), "line 3 has fewer than 4 fields");
  EXPECT_FALSE(TextTable::Parse("abcd").ok()) << "one field";
}

TEST(Utf16TextTest, IllFormedSequencesBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::string r = "\xEF\xBF\xBD";
  // The literal before "a" is split because a hex escape would take that letter as another digit.
  // A0 cannot follow ED, nor 90 follow F4, so there each byte is replaced by itself.
  for (const Case& c : {Case{"plain é 中 😀", "plain é 中 😀"}, Case{"\x80", r},
                        Case{"\xE4\xB8", r},  // a truncated character
                        Case{"\xE4\xB8"
                             "a",
                             r + "a"},                            // its longest valid start, once
                        Case{"\xED\xA0\x80", r + r + r},          // an encoded surrogate
                        Case{"\xC0\xAF", r + r},                  // an overlong form
                        Case{"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
                        Case{"\xF0\x9F\x98", r}}) {
    EXPECT_EQ(Utf16Text::DecodeUtf8(c.bytes), c.text) << c.bytes;
  }
}

// A limit inside a surrogate pair takes the whole character: 2 units give "a😀", which has 3. A
// limit past the end gives the whole text.
TEST(Utf16TextTest, APrefixNeverSplitsACharacterOrASurrogatePair) {
  const std::string text = "a😀中b";  // 1 + 2 + 1 + 1 units
  EXPECT_EQ(Utf16Text::Length(text), 5u);
  struct Case {
    std::size_t units;
    const char* prefix;
  };
  for (const Case c : {Case{0, ""}, Case{1, "a"}, Case{2, "a😀"}, Case{3, "a😀"}, Case{4, "a😀中"},
                       Case{5, "a😀中b"}, Case{9, "a😀中b"}}) {
    // The limit is in UTF-16 units but the result in bytes, as `substr` needs: 4 units of this
    // text are 1 + 4 + 3 = 8 bytes.
    EXPECT_EQ(text.substr(0, Utf16Text::PrefixBytes(text, c.units)), c.prefix) << c.units;
  }
}

}  // namespace
