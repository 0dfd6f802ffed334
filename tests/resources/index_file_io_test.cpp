/*
 * Checks how records are merged into an index file, compacted and read back. The helpers turn
 * tab-separated lines into records and records into lines, so that the tests can compare content
 * and order as text. Tests on files merge into one path and read it again with
 * ReadFileIndicesFile. The last two break merges off, by failing file operations or by killing the
 * process, and accept only an index that holds whole merges.
 */
#include "resources/index_file_io.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/io/faulty_file_system.h"
#include "runtime/io/real_file_system.h"
#include "temp_dir.h"

namespace {

using Tessary::CompactRecords;
using Tessary::MergeIntoFileIndices;
using Tessary::FileIndices;
using Tessary::ReadFileIndicesFile;

FileIndices RecordsNamed(std::initializer_list<const char*> names) {
  FileIndices indices;
  // Six fields, the last two empty. The closing tabs matter, since a line with four or five fields
  // counts as cut short.
  for (const char* name : names) indices.AddLine(std::string(name) + "\th\tM\t1\t\t");
  return indices;
}

std::size_t CountOf(const std::string& path) {
  auto read = ReadFileIndicesFile(path);
  // An unreadable file counts as 0, just like an empty index.
  return read ? read->FileList().size() : 0;
}

class IndexFileIoTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // The "Version" folder doesn't exist at first: a merge makes it, while tests that write the file
  // themselves must create it.
  std::string Path() const { return (dir.path() / "Version" / "FileIndex.bytes").string(); }
};

FileIndices Lines(std::initializer_list<const char*> lines) {
  FileIndices indices;
  for (const char* line : lines) indices.AddLine(line);
  return indices;
}

std::vector<std::string> CsvOf(const FileIndices::Records& records) {
  std::vector<std::string> lines;
  for (const auto& record : records) lines.push_back(record->ToCsv());
  return lines;
}

TEST_F(IndexFileIoTest, MergeKeepsOneRecordPerNameInFirstPlaceAndOneMark) {
  auto first = Lines({"a.x\th1\tM\t1\tp\t", "b.x\th\tM\t1\t\t"});
  auto second = Lines({"c.x\th\tM\t1\t\t", "a.x\th2\tM\t2\tq\t"});
  ASSERT_TRUE(MergeIntoFileIndices(Path(), &first).success);
  ASSERT_TRUE(MergeIntoFileIndices(Path(), &second).success);
  // Merging the same records again must change nothing.
  ASSERT_TRUE(MergeIntoFileIndices(Path(), &second).success);

  auto content = rt::FileSystem::Current().ReadFile(Path());
  ASSERT_TRUE(content);
  // a.x takes its new values but stays first, and c.x goes to the end although it came first in
  // its batch. The literal is split after \xBF because the "a" that follows would be read as
  // another hexadecimal digit.
  EXPECT_EQ(content.value(),
            "\xEF\xBB\xBF" "a.x\th2\tM\t2\tq\t\nb.x\th\tM\t1\t\t\nc.x\th\tM\t1\t\t\n");
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Path() + ".tmp"));
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Path() + ".bak"));
}

TEST(CompactRecordsTest, ResourcesRecordsBecomeOneListingAllTheirNames) {
  auto earlier = Lines({"Resources\t\t\t0\tp;s\t", "a.x\th\tM\t1\t\t"});
  auto added = Lines({"Resources\t\t\t0\ts;t\td.x", "a.x\th2\tM\t1\t\t", "Resources\tR\tN\t3\tu;p\t"});
  // The fifth field joins p;s, s;t and u;p in order of first appearance to p;s;t;u. R, N and 3
  // come from the last record, and d.x from the middle one survives the empty field after it.
  EXPECT_EQ(CsvOf(CompactRecords(earlier.FileList(), added.FileList())),
            (std::vector<std::string>{"Resources\tR\tN\t3\tp;s;t;u\td.x", "a.x\th2\tM\t1\t\t"}));

  // A single "Resources" record is kept as it is, and unnamed records are dropped.
  auto one = Lines({"Resources\t\t\t0\tp\t"});
  FileIndices::Records withNull = one.FileList();
  withNull.push_back(nullptr);
  const auto compact = CompactRecords({}, withNull);
  ASSERT_EQ(compact.size(), 1u);
  // Compares pointers: the record itself is handed back, not an equal copy.
  EXPECT_EQ(compact[0], one.FileList()[0]);
}

TEST_F(IndexFileIoTest, AppendToMissingIndexStartsFromBackup) {
  auto old = RecordsNamed({"old.x"});
  ASSERT_TRUE(MergeIntoFileIndices(Path(), &old).success);
  // Leaves only the backup, the state in which a merge has to take its old records from there.
  ASSERT_TRUE(rt::FileSystem::Current().Rename(Path(), Path() + ".bak"));

  auto added = RecordsNamed({"new.x"});
  ASSERT_TRUE(MergeIntoFileIndices(Path(), &added).success);
  auto read = ReadFileIndicesFile(Path());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->FileList().size(), 2u);
  EXPECT_EQ(read->FileList()[0]->FileName(), "old.x");
  EXPECT_EQ(read->FileList()[1]->FileName(), "new.x");
}

TEST_F(IndexFileIoTest, NullRecordsAndUnreadableFilesAreReported) {
  EXPECT_EQ(MergeIntoFileIndices(Path(), nullptr).error, "Write Null AssetFileIndices");
  EXPECT_FALSE(ReadFileIndicesFile(Path()));
  ASSERT_TRUE(rt::FileSystem::Current().CreateDirectories(dir.path() / "Version"));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(Path(), "bad\nlines\n", false));
  // Neither line has the fields of a record, and the file is reported as unreadable instead of as
  // an empty index.
  EXPECT_FALSE(ReadFileIndicesFile(Path()));
}

// Records after a record cut short (4 or 5 fields) are never read; a merge keeps the records
// before it, and the new ones become visible.
TEST_F(IndexFileIoTest, MergeAfterATruncatedRecordKeepsWhatWasRead) {
  ASSERT_TRUE(rt::FileSystem::Current().CreateDirectories(dir.path() / "Version"));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(
      Path(), "a.x\th\tM\t1\t\t\ncut.x\th\tM\t1\nhidden.x\th\tM\t1\t\t\n", false));
  auto added = RecordsNamed({"new.x"});
  ASSERT_TRUE(MergeIntoFileIndices(Path(), &added).success);
  auto read = ReadFileIndicesFile(Path());
  ASSERT_TRUE(read);
  // hidden.x is complete but follows the cut record, so the merge drops it together with cut.x.
  EXPECT_EQ(CsvOf(read->FileList()),
            (std::vector<std::string>{"a.x\th\tM\t1\t\t", "new.x\th\tM\t1\t\t"}));
}

// A failure at every file operation of a merge leaves the old records or the new ones, and the
// next merge succeeds.
TEST_F(IndexFileIoTest, FaultAtEveryStepLeavesOldOrNew) {
  rt::RealFileSystem real;
  for (std::uint64_t step = 1;; ++step) {
    // A new folder for each step, so that nothing left by the last broken merge affects this one.
    test::TempDir scratch;
    std::string path = (scratch.path() / "Version" / "FileIndex.bytes").string();
    auto old = RecordsNamed({"a.x", "b.x"});
    ASSERT_TRUE(MergeIntoFileIndices(path, &old).success);

    rt::FaultyFileSystem faulty(real);
    faulty.FailAt(step, /*sticky=*/true);
    rt::FileSystem::SetCurrent(&faulty);
    auto added = Lines({"c.x\th\tM\t1\t\t", "a.x\tnew\tM\t1\t\t"});
    auto result = MergeIntoFileIndices(path, &added);
    rt::FileSystem::SetCurrent(nullptr);

    auto read = ReadFileIndicesFile(path);
    ASSERT_TRUE(read) << "step " << step;
    const auto lines = CsvOf(read->FileList());
    const std::vector<std::string> before = {"a.x\th\tM\t1\t\t", "b.x\th\tM\t1\t\t"};
    const std::vector<std::string> after = {"a.x\tnew\tM\t1\t\t", "b.x\th\tM\t1\t\t",
                                            "c.x\th\tM\t1\t\t"};
    // Whole lists are compared, so a mixture such as c.x added while a.x still has its old value
    // fails.
    EXPECT_TRUE(lines == before || lines == after) << "step " << step;
    if (!faulty.failed()) {
      EXPECT_TRUE(result.success);
      EXPECT_EQ(lines, after);
      // Guards against the loop ending early because hardly any operation was counted.
      EXPECT_GT(step, 5u) << "a merge makes more file operations than this";
      break;
    }
    auto again = RecordsNamed({"d.x"});
    EXPECT_TRUE(MergeIntoFileIndices(path, &again).success) << "step " << step;
    // Whatever the broken merge left behind, the next adds exactly one record: 2 become 3, or 3
    // become 4.
    EXPECT_EQ(CountOf(path), lines.size() + 1) << "step " << step;
  }
}

// Killed at any moment of its merges (each of 25 names out of 100), the writer leaves a whole
// index: whole rounds of names, each name once.
TEST_F(IndexFileIoTest, KilledMergerLeavesWholeIndex) {
  std::mt19937 random(7);
  for (int round = 0; round < 10; ++round) {
    test::TempDir scratch;
    std::string path = (scratch.path() / "FileIndex.bytes").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int written = 0;; ++written) {
        FileIndices batch;
        for (int i = 0; i < 50; ++i) {
          // Each name occurs twice in a batch, as i % 25 runs through 0 to 24 twice. Batch 5 gives
          // 5 % 4 * 25 = 25, so n25 to n49; after four batches all 100 names exist.
          batch.AddLine("n" + std::to_string(i % 25 + written % 4 * 25) + ".x\t" +
                        std::to_string(written) + "\tM\t1\tp;q\t");
        }
        // _exit skips the exit handlers and static destructors copied from the parent test
        // process.
        if (!MergeIntoFileIndices(path, &batch).success) _exit(1);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 60));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that nothing writes to the index while it is read.
    waitpid(child, nullptr, 0);
    auto read = ReadFileIndicesFile(path);
    // The child may have been killed before its first merge was complete, and then there is no
    // index to check.
    if (!read) continue;
    std::set<std::string> names;
    for (const auto& record : read->FileList()) {
      names.insert(record->FileName());
    }
    EXPECT_EQ(names.size(), read->FileList().size()) << "round " << round;
    EXPECT_LE(names.size(), 100u) << "round " << round;
    // A merge adds its 25 names at once, so 50 is possible but 60 would mean half a merge.
    EXPECT_TRUE(names.size() % 25 == 0) << "round " << round;
  }
}

}  // namespace
