#include "resources/index_file_io.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/io/faulty_file_system.h"
#include "runtime/io/real_file_system.h"
#include "temp_dir.h"

namespace {

using Tessary::AppendFileIndices;
using Tessary::FileIndices;
using Tessary::ReadFileIndicesFile;

FileIndices RecordsNamed(std::initializer_list<const char*> names) {
  FileIndices indices;
  for (const char* name : names) indices.AddLine(std::string(name) + "\th\tM\t1\t\t");
  return indices;
}

std::size_t CountOf(const std::string& path) {
  auto read = ReadFileIndicesFile(path);
  return read ? read->FileList().size() : 0;
}

class IndexFileIoTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::string Path() const { return (dir.path() / "Version" / "FileIndex.bytes").string(); }
};

TEST_F(IndexFileIoTest, AppendKeepsEarlierRecordsAndOneMark) {
  auto first = RecordsNamed({"a.x", "b.x"});
  auto second = RecordsNamed({"a.x"});
  ASSERT_TRUE(AppendFileIndices(Path(), &first).success);
  ASSERT_TRUE(AppendFileIndices(Path(), &second).success);

  auto content = rt::FileSystem::Current().ReadFile(Path());
  ASSERT_TRUE(content);
  EXPECT_EQ(content.value(), "\xEF\xBB\xBF" "a.x\th\tM\t1\t\t\nb.x\th\tM\t1\t\t\na.x\th\tM\t1\t\t\n");
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Path() + ".tmp"));
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Path() + ".bak"));
}

TEST_F(IndexFileIoTest, AppendToMissingIndexStartsFromBackup) {
  auto old = RecordsNamed({"old.x"});
  ASSERT_TRUE(AppendFileIndices(Path(), &old).success);
  ASSERT_TRUE(rt::FileSystem::Current().Rename(Path(), Path() + ".bak"));

  auto added = RecordsNamed({"new.x"});
  ASSERT_TRUE(AppendFileIndices(Path(), &added).success);
  auto read = ReadFileIndicesFile(Path());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->FileList().size(), 2u);
  EXPECT_EQ(read->FileList()[0]->FileName(), "old.x");
  EXPECT_EQ(read->FileList()[1]->FileName(), "new.x");
}

TEST_F(IndexFileIoTest, NullRecordsAndUnreadableFilesAreReported) {
  EXPECT_EQ(AppendFileIndices(Path(), nullptr).error, "Write Null AssetFileIndices");
  EXPECT_FALSE(ReadFileIndicesFile(Path()));
  ASSERT_TRUE(rt::FileSystem::Current().CreateDirectories(dir.path() / "Version"));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(Path(), "bad\nlines\n", false));
  EXPECT_FALSE(ReadFileIndicesFile(Path()));
}

// A failure at every file operation of an append leaves the old records or the new ones.
TEST_F(IndexFileIoTest, FaultAtEveryStepLeavesOldOrNew) {
  rt::RealFileSystem real;
  for (std::uint64_t step = 1;; ++step) {
    test::TempDir scratch;
    std::string path = (scratch.path() / "Version" / "FileIndex.bytes").string();
    auto old = RecordsNamed({"a.x", "b.x"});
    ASSERT_TRUE(AppendFileIndices(path, &old).success);

    rt::FaultyFileSystem faulty(real);
    faulty.FailAt(step, /*sticky=*/true);
    rt::FileSystem::SetCurrent(&faulty);
    auto added = RecordsNamed({"c.x"});
    auto result = AppendFileIndices(path, &added);
    rt::FileSystem::SetCurrent(nullptr);

    std::size_t count = CountOf(path);
    EXPECT_TRUE(count == 2 || count == 3) << "step " << step << " left " << count;
    if (!faulty.failed()) {
      EXPECT_TRUE(result.success);
      EXPECT_EQ(count, 3u);
      EXPECT_GT(step, 5u) << "an append makes more file operations than this";
      break;
    }
    auto again = RecordsNamed({"d.x"});
    EXPECT_TRUE(AppendFileIndices(path, &again).success) << "step " << step;
  }
}

TEST_F(IndexFileIoTest, KilledAppenderLeavesWholeIndex) {
  std::mt19937 random(7);
  for (int round = 0; round < 10; ++round) {
    test::TempDir scratch;
    std::string path = (scratch.path() / "FileIndex.bytes").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        FileIndices batch;
        for (int i = 0; i < 50; ++i) batch.AddLine("n" + std::to_string(i) + ".x\th\tM\t1\tp;q\t");
        if (!AppendFileIndices(path, &batch).success) _exit(1);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 60));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(CountOf(path) % 50, 0u) << "round " << round;
  }
}

}  // namespace
