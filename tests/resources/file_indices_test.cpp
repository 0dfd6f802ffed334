/*
 * Pins down the text form of index records, both a single line through BundleFileInfo and a whole
 * file through FileIndices. Records are built by setters or parsed from text, then compared with
 * exact strings or name lists. Refused input is checked through the captured log, because the
 * reader reports bad lines there and carries on or stops instead of throwing to the test.
 */
#include "resources/file_indices.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/core/debug_log.h"

namespace {

using Tessary::BundleFileInfo;
using Tessary::FileIndices;
using Tessary::Version;

std::vector<std::string> Names(const FileIndices& indices) {
  std::vector<std::string> names;
  for (const auto& info : indices.FileList()) names.push_back(info->FileName());
  return names;
}

TEST(BundleFileInfoTest, WritesSixFieldsWithFiveTabs) {
  BundleFileInfo info("a.x");
  info.SetContentHash("h");
  info.SetFileMd5("M");
  info.SetSize(10);
  info.AddAssetName("p");
  info.AddAssetName("q");
  // The dependency list is empty, yet its tab is still written. A line that ends after the asset
  // list has only four tabs, and the file reader takes that for a truncated record.
  EXPECT_EQ(info.ToCsv(), "a.x\th\tM\t10\tp;q\t");

  auto back = BundleFileInfo::FromCsv(info.ToCsv());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToCsv(), info.ToCsv());
  EXPECT_EQ(back->Version(), Version::Empty());
}

TEST(BundleFileInfoTest, ReadsFieldsLeniently) {
  struct Case {
    std::string line;
    std::vector<std::string> assets;
    std::vector<std::string> deps;
    int size;
    std::string version;
  };
  // Empty list entries and repeats are dropped, so ";;a;;b;a" gives a and b. A size may have
  // spaces around it, and one that isn't a number reads as 0. A version that can't be parsed reads
  // as 0.0.0, and fields after the seventh are ignored.
  const std::vector<Case> cases = {
      {"a.x\th\tM\t10\t;;a;;b;a\t", {"a", "b"}, {}, 10, "0.0.0"},
      {"a.x\th\tM\t10\ta;b;\t;", {"a", "b"}, {}, 10, "0.0.0"},
      {"a.x\th\tM\t 12 \tp\tb.x;c.x;b.x", {"p"}, {"b.x", "c.x"}, 12, "0.0.0"},
      {"a.x\th\tM\tten\tp\t\t7.1.3", {"p"}, {}, 0, "7.1.3"},
      {"a.x\th\tM\t1\tp\t\tx", {"p"}, {}, 1, "0.0.0"},
      {"a.x\th\tM\t1\tp\t\t7.1.3\textra\tmore", {"p"}, {}, 1, "7.1.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto info = BundleFileInfo::FromCsv(c.line);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->AssetNames(), c.assets);
    EXPECT_EQ(info->Dependences(), c.deps);
    EXPECT_EQ(info->Size(), c.size);
    EXPECT_EQ(info->Version()->ToString(), c.version);
  }
}

// Names past the short scan go through a hash set: a record of many assets with repeats reads
// in linear time, each name once in first-seen order, whether read or added one by one.
TEST(BundleFileInfoTest, ManyNamesKeepFirstSeenOrderWithoutRepeats) {
  constexpr int kNames = 100000;
  std::string field;
  std::vector<std::string> expected;
  for (int i = 0; i < kNames; ++i) {
    expected.push_back("assets/ui/sprite_" + std::to_string(i) + ".png");
    field += expected.back() + ";";
    // Index i / 2 is never above i, so this repeats a name already in the field: at i = 6 it adds
    // sprite_3 again. The doubled semicolons put empty entries in between.
    if (i % 3 == 0) field += ";assets/ui/sprite_" + std::to_string(i / 2) + ".png;";
  }
  auto read = BundleFileInfo::FromCsv("big.x\th\tM\t1\t" + field + "\td.x;d.x");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->AssetNames().size(), static_cast<std::size_t>(kNames));
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print two lists of 100000 names.
  EXPECT_TRUE(read->AssetNames() == expected);
  EXPECT_EQ(read->Dependences().ToVector(), std::vector<std::string>{"d.x"});

  BundleFileInfo built("big.x");
  for (std::string_view name : read->AssetNames()) built.AddAssetName(name);
  // The second pass adds only names already held, so it must change nothing.
  for (std::string_view name : read->AssetNames()) built.AddAssetName(name);
  // A single added name is split at semicolons as well, with the same dropping of empties and
  // repeats: this call adds two names.
  built.AddAssetName("one;two;;one");
  expected.push_back("one");
  expected.push_back("two");
  EXPECT_TRUE(built.AssetNames() == expected);
}

TEST(BundleFileInfoTest, RefusesShortAndNamelessLines) {
  rt::LogCapture log;
  EXPECT_FALSE(BundleFileInfo::FromCsv(""));
  // An empty line is refused silently, while the short and the nameless line below each log an
  // error.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(BundleFileInfo::FromCsv("a.x\th\tM"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Error AssetFileInfo Small than Min_Property: a.x"));
  EXPECT_FALSE(BundleFileInfo::FromCsv("\th\tM\t1\t\t"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Error AssetFileInfo Empty or Null Name: "));
}

TEST(FileIndicesTest, ReaderSkipsBadLinesAndStopsAtTruncatedRecord) {
  rt::LogCapture log;
  FileIndices indices;
  indices.Load(
      "\xEF\xBB\xBF"
      "a.x\th\tM\t1\t\t\r\n"
      "short\tline\n"
      "b.x\th\tM\t1\t\t\r"
      "c.x\th\tM\t1\tp\n"
      "d.x\th\tM\t1\t\t\n");
  // All three line endings separate records. The two-field line is logged and skipped, but c.x,
  // with five fields and four tabs, logs an exception and ends the read, so the well-formed d.x
  // after it is not taken.
  EXPECT_EQ(Names(indices), (std::vector<std::string>{"a.x", "b.x"}));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Small than Min_Property: short\tline"));
  EXPECT_EQ(log.Count(rt::LogType::Exception), 1u);
}

TEST(FileIndicesTest, EmptyAndMarkOnlyFilesHoldNoRecords) {
  for (std::string content : {"", "\xEF\xBB\xBF", "\n\n"}) {
    FileIndices indices;
    indices.Load(content);
    EXPECT_TRUE(indices.FileList().empty());
  }
}

TEST(FileIndicesTest, ByteOrderMarkOnlyAtOffsetZero) {
  FileIndices indices;
  indices.AddLine("a.x\th\tM\t1\t\t");
  // The literal is in two parts because a hex escape runs on over following hex digits, and the
  // "a" of the name would be drawn into it.
  EXPECT_EQ(indices.ToText(true), "\xEF\xBB\xBF" "a.x\th\tM\t1\t\t\n");
  EXPECT_EQ(indices.ToText(false), "a.x\th\tM\t1\t\t\n");

  // A mark in the middle of a file is not skipped: it becomes part of the record's name.
  FileIndices reread;
  // Text added to a file that already has content must therefore come from ToText(false).
  reread.Load(indices.ToText(true) + indices.ToText(true));
  ASSERT_EQ(reread.FileList().size(), 2u);
  EXPECT_EQ(reread.FileList()[0]->FileName(), "a.x");
  EXPECT_EQ(reread.FileList()[1]->FileName(), "\xEF\xBB\xBF" "a.x");
}

}  // namespace
