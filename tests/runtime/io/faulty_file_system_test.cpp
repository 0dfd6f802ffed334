/*
 * Pins down how the fault-injecting file system numbers operations and fails a chosen one. It
 * wraps a real file system on a temporary folder, so a test can compare what the wrapper reports
 * with what is really on disk. FailAt chooses the operation and also starts the count anew, which
 * lets one wrapper serve several rounds.
 */
#include "runtime/io/faulty_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "runtime/io/real_file_system.h"
#include "temp_dir.h"

namespace {

class FaultyFileSystemTest : public testing::Test {
 protected:
  std::filesystem::path Path(const char* name) const { return dir_.path() / name; }

  test::TempDir dir_;
  rt::RealFileSystem real_;
};

TEST_F(FaultyFileSystemTest, CountsMutatingOperationsOnly) {
  rt::FaultyFileSystem fs(real_);
  ASSERT_TRUE(fs.WriteFile(Path("f"), "data", true));  // open, write, sync, close
  EXPECT_EQ(fs.operations(), 4u);
  ASSERT_TRUE(fs.ReadFile(Path("f")));
  EXPECT_TRUE(fs.Exists(Path("f")));
  ASSERT_TRUE(fs.ListFolder(dir_.path()));
  EXPECT_EQ(fs.operations(), 4u);
  // Five more calls of one operation each: 4 + 5 = 9.
  ASSERT_TRUE(fs.Rename(Path("f"), Path("g")));
  ASSERT_TRUE(fs.CreateDirectories(Path("d")));
  ASSERT_TRUE(fs.SyncFolder(dir_.path()));
  ASSERT_TRUE(fs.RemoveTree(Path("d")));
  ASSERT_TRUE(fs.RemoveFile(Path("g")));
  EXPECT_EQ(fs.operations(), 9u);
  EXPECT_FALSE(fs.failed());
}

TEST_F(FaultyFileSystemTest, ReserveDataSyncAndTruncateAreCountedAndFailed) {
  rt::FaultyFileSystem fs(real_);
  for (std::uint64_t n = 2; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // The open is operation 1, so 2, 3 and 4 are Reserve, SyncData and Truncate. The count
    // restarts here, which is why it ends at 4 in each round.
    fs.FailAt(n);
    auto writer = fs.OpenWrite(Path("f"), rt::WriteMode::Truncate);
    ASSERT_TRUE(writer);
    const rt::Status reserved = writer.value()->Reserve(8);
    const rt::Status synced = writer.value()->SyncData();
    const rt::Status cut = writer.value()->Truncate(0);
    // The failed operation is counted too, and those after it still run.
    EXPECT_EQ(fs.operations(), 4u);
    EXPECT_EQ(reserved.ok(), n != 2);
    EXPECT_EQ(synced.ok(), n != 3);
    EXPECT_EQ(cut.ok(), n != 4);
    const rt::Status failed = n == 2 ? reserved : n == 3 ? synced : cut;
    EXPECT_EQ(failed.code(), EIO);
  }
}

TEST_F(FaultyFileSystemTest, CountingAllIncludesReads) {
  ASSERT_TRUE(real_.WriteFile(Path("f"), "data", false));
  rt::FaultyFileSystem fs(real_, rt::FaultyFileSystem::Counting::All);
  ASSERT_TRUE(fs.Stat(Path("f")));
  ASSERT_TRUE(fs.ReadFile(Path("f")));  // open, read, read (end)
  EXPECT_EQ(fs.operations(), 4u);
  // Counted from here, 3 is the read that would have found the end of the file. The data had been
  // read by then, yet the call has to fail as a whole.
  fs.FailAt(3);
  auto read = fs.ReadFile(Path("f"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.status().code(), EIO);
}

TEST_F(FaultyFileSystemTest, FailsExactlyTheNthOperation) {
  rt::FaultyFileSystem fs(real_);
  for (std::uint64_t n = 1; n <= 4; ++n) {
    // 1 to 4 are the open, write, sync and close of the WriteFile below, so even an error from
    // closing must reach the caller.
    fs.FailAt(n);
    rt::Status status = fs.WriteFile(Path("f"), "data", true);
    EXPECT_FALSE(status) << n;
    EXPECT_EQ(status.code(), EIO) << n;
    EXPECT_NE(status.message().find("injected"), std::string::npos);
    EXPECT_TRUE(fs.failed());
    // Only the n-th fails: later operations go through.
    EXPECT_TRUE(fs.WriteFile(Path("other"), "x", false)) << n;
  }
  // Zero matches no operation: it switches the fault off and clears failed().
  fs.FailAt(0);
  EXPECT_TRUE(fs.WriteFile(Path("f"), "data", true));
  EXPECT_FALSE(fs.failed());
}

TEST_F(FaultyFileSystemTest, StickyFailurePlaysACrash) {
  ASSERT_TRUE(real_.WriteFile(Path("keep"), "kept", false));
  rt::FaultyFileSystem fs(real_);
  // Operation 1 succeeds and 2 fails; being sticky, the fault then hits the counted operations
  // that follow as well.
  fs.FailAt(2, true);
  EXPECT_TRUE(fs.CreateDirectories(Path("d")));
  EXPECT_FALSE(fs.RemoveFile(Path("keep")));
  EXPECT_FALSE(fs.Rename(Path("keep"), Path("moved")));
  EXPECT_FALSE(fs.WriteFile(Path("f"), "x", false));
  // Asked of the real file system, because a call that failed must not have changed the disk.
  EXPECT_TRUE(real_.Exists(Path("keep")));
  EXPECT_FALSE(real_.Exists(Path("f")));
  EXPECT_TRUE(fs.ReadFile(Path("keep")));  // reads are not counted
}

TEST_F(FaultyFileSystemTest, FailingWriteLeavesATornHalf) {
  rt::FaultyFileSystem fs(real_);
  // Operation 2 is the write: 5 of its 10 bytes reach the file before the error.
  fs.FailAt(2);
  EXPECT_FALSE(fs.WriteFile(Path("f"), "0123456789", false));
  EXPECT_EQ(real_.ReadFile(Path("f")).value(), "01234");
}

}  // namespace
