/*
 * Checks that replacing a file through a temporary and a backup file leaves a reader with the
 * complete old or the complete new content, whatever stops the writer. Plain tests cover the swap,
 * the backup fallback and the fill callback. The fault tests then fail a write at each of its file
 * operations in turn, and the last test kills a writing process at arbitrary moments. Setup and
 * checks go through the real file system, so they are neither counted nor failed.
 */
#include "runtime/io/safe_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "runtime/io/faulty_file_system.h"
#include "runtime/io/real_file_system.h"
#include "temp_dir.h"

namespace {

class SafeWriteTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return dir_.path() / "Version.bytes"; }
  // Reads as a user of the file would, with the fallback to the backup. An error becomes text in
  // angle brackets, which matches no expected content and shows up in the failure message.
  std::string Read() {
    auto read = rt::SafeReadFile(File(), real_);
    return read ? read.value() : "<" + read.error() + ">";
  }

  test::TempDir dir_;
  rt::RealFileSystem real_;
};

TEST_F(SafeWriteTest, WritesAndLeavesNoTempOrBackup) {
  ASSERT_TRUE(rt::SafeWriteFile(File(), "7.1.12\n", real_));
  EXPECT_EQ(real_.ReadFile(File()).value(), "7.1.12\n");
  // The first write found no file; this one has an old file to replace, and must clear away its
  // backup as well.
  ASSERT_TRUE(rt::SafeWriteFile(File(), "7.1.13\n", real_));
  EXPECT_EQ(Read(), "7.1.13\n");
  EXPECT_FALSE(real_.Exists(rt::SafeTempPath(File())));
  EXPECT_FALSE(real_.Exists(rt::SafeBackupPath(File())));
  EXPECT_EQ(rt::SafeTempPath(File()).filename(), "Version.bytes.tmp");
  EXPECT_EQ(rt::SafeBackupPath(File()).filename(), "Version.bytes.bak");
}

TEST_F(SafeWriteTest, ReaderFallsBackToBackupOnlyWhenTheFileIsMissing) {
  EXPECT_TRUE(rt::SafeReadFile(File(), real_).status().IsNotFound());
  ASSERT_TRUE(real_.WriteFile(rt::SafeBackupPath(File()), "old", false));
  EXPECT_EQ(Read(), "old");
  // The backup is still there, but no longer counts once the file itself exists.
  ASSERT_TRUE(real_.WriteFile(File(), "current", false));
  EXPECT_EQ(Read(), "current");
}

TEST_F(SafeWriteTest, AppendStartsFromTheFileOrItsBackup) {
  ASSERT_TRUE(rt::SafeAppendFile(File(), "a\n", real_));
  ASSERT_TRUE(rt::SafeAppendFile(File(), "b\n", real_));
  EXPECT_EQ(Read(), "a\nb\n");

  // A swap stopped after the old file was removed: the backup holds the records.
  ASSERT_TRUE(real_.Rename(File(), rt::SafeBackupPath(File())));
  ASSERT_TRUE(rt::SafeAppendFile(File(), "c\n", real_));
  // Read directly, without the fallback, to show that the append rebuilt the file itself.
  EXPECT_EQ(real_.ReadFile(File()).value(), "a\nb\nc\n");
  EXPECT_FALSE(real_.Exists(rt::SafeBackupPath(File())));
}

TEST_F(SafeWriteTest, FillSeesTheOffsetItWritesAt) {
  // Starts at 99 so that a fill that was never called cannot pass for offset 0.
  std::uint64_t first = 99, second = 99;
  // Makes a fill that notes the position in the given variable. The variable is captured by
  // reference and has to outlive the update.
  auto fill = [](std::uint64_t& seen) {
    return [&seen](rt::FileWriter& tmp) {
      seen = tmp.Position();
      return tmp.Write("rec\n");
    };
  };
  ASSERT_TRUE(rt::SafeUpdateFile(File(), rt::SafeStart::OldContent, fill(first), real_));
  ASSERT_TRUE(rt::SafeUpdateFile(File(), rt::SafeStart::OldContent, fill(second), real_));
  EXPECT_EQ(first, 0u);
  // The second update starts behind the old content, which is the 4 bytes of "rec\n".
  EXPECT_EQ(second, 4u);
}

TEST_F(SafeWriteTest, FailedFillLeavesTheOldContent) {
  ASSERT_TRUE(rt::SafeWriteFile(File(), "old", real_));
  rt::Status status = rt::SafeUpdateFile(
      File(), rt::SafeStart::OldContent,
      [](rt::FileWriter& tmp) {
        (void)tmp.Write("half");
        // The half written text went to the temporary file only, so an error here costs no more
        // than that file. The message has to reach the caller unchanged.
        return rt::Status::Error("encoder failed");
      },
      real_);
  EXPECT_EQ(status.message(), "encoder failed");
  EXPECT_EQ(Read(), "old");
  EXPECT_FALSE(real_.Exists(rt::SafeTempPath(File())));
}

// Runs `write` once cleanly to count its operations, then once failing at each of them (and
// from each of them on, as a crash would), from the same starting state every time, and
// checks that a reader sees exactly the old or the new content and that a later clean write
// recovers. A failure after the swap (folder sync, backup removal) is reported although the new
// content is already in place.
struct FaultCase {
  const char* name;
  rt::FaultyFileSystem::Counting counting;
  // When true, the operations after the chosen one fail as well, so the writer gets no chance to
  // clean up.
  bool sticky;
  // gtest finds this by argument lookup and prints the name instead of the raw bytes of the
  // struct.
  friend void PrintTo(const FaultCase& fault, std::ostream* os) { *os << fault.name; }
};

class SafeWriteFaultTest : public SafeWriteTest, public testing::WithParamInterface<FaultCase> {
 protected:
  // `recovered(seen)`: what a clean write makes of the content a reader saw after the failure.
  template <typename Write, typename Recovered>
  void RunAtEveryStep(const std::string& old_content, const std::string& new_content, Write write,
                      Recovered recovered) {
    const FaultCase& fault = GetParam();
    rt::FaultyFileSystem fs(real_, fault.counting);
    // Wipes leftovers of the last round, because a stray temporary or backup file could change the
    // number of operations and shift what step n means.
    auto reset = [&] {
      ASSERT_TRUE(real_.RemoveTree(dir_.path()));
      ASSERT_TRUE(real_.CreateDirectories(dir_.path()));
      ASSERT_TRUE(rt::SafeWriteFile(File(), old_content, real_));
    };
    reset();
    // No fault in this run: it only counts the operations.
    fs.FailAt(0);
    ASSERT_TRUE(write(fs));
    const std::uint64_t steps = fs.operations();
    ASSERT_GT(steps, 4u);
    ASSERT_EQ(Read(), new_content);

    for (std::uint64_t n = 1; n <= steps; ++n) {
      reset();
      // Restarts the count, so n is relative to the write that follows.
      fs.FailAt(n, fault.sticky);
      rt::Status status = write(fs);
      // Makes sure that the fault was reached; otherwise the round would prove nothing.
      ASSERT_TRUE(fs.failed()) << n;
      EXPECT_FALSE(status) << "failure at step " << n << " reported as success";
      std::string seen = Read();
      EXPECT_TRUE(seen == old_content || seen == new_content)
          << "after a failure at step " << n << " of " << steps << " the reader sees \"" << seen
          << "\"";
      // There is no reset before this write: it has to cope with whatever the failed one left
      // behind.
      fs.FailAt(0);
      ASSERT_TRUE(write(fs)) << n;
      EXPECT_EQ(Read(), recovered(seen)) << n;
    }
  }
};

TEST_P(SafeWriteFaultTest, WriteLeavesOldOrNew) {
  RunAtEveryStep(
      "7.1.0\n", "7.1.12\n",
      [&](rt::FileSystem& fs) { return rt::SafeWriteFile(File(), "7.1.12\n", fs); },
      [](const std::string&) { return std::string("7.1.12\n"); });
}

// An append that failed after the swap has already added its record, so repeating it adds a second
// one. The expected content is therefore built from what the reader saw and not from the old
// records.
TEST_P(SafeWriteFaultTest, AppendLeavesOldOrNew) {
  const std::string old_records(100000, 'o');
  RunAtEveryStep(
      old_records, old_records + "new record\n",
      [&](rt::FileSystem& fs) { return rt::SafeAppendFile(File(), "new record\n", fs); },
      [](const std::string& seen) { return seen + "new record\n"; });
}

// The three cases are a single failure, a failure that lasts, and a single failure with reads
// counted too. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, SafeWriteFaultTest,
    testing::Values(FaultCase{"Once", rt::FaultyFileSystem::Counting::Mutating, false},
                    FaultCase{"Crash", rt::FaultyFileSystem::Counting::Mutating, true},
                    FaultCase{"OnceCountingReads", rt::FaultyFileSystem::Counting::All, false}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A content that tells whether it is whole: generation, length, body, end mark.
std::string Generation(int n) {
  // Length and letter depend on n, so neighbouring generations differ in both: 0 has 1000 times
  // 'a', 1 has 8919 times 'b'. The cast comes before the multiplication because n grows past two
  // million in the kill test, too much for an int product.
  std::string body(1000 + static_cast<std::size_t>(n) * 7919 % 60000,
                   static_cast<char>('a' + n % 26));
  return "gen " + std::to_string(n) + " " + std::to_string(body.size()) + "\n" + body + "\nend " +
         std::to_string(n) + "\n";
}

bool IsWholeGeneration(const std::string& content) {
  int n = -1;
  std::size_t size = 0;
  // Only the number is needed from the first line. The comparison with the rebuilt generation then
  // catches a cut, a mixture of two generations or a wrong length.
  if (std::sscanf(content.c_str(), "gen %d %zu\n", &n, &size) != 2 || n < 0) return false;
  return content == Generation(n);
}

TEST_F(SafeWriteTest, KilledWriterLeavesAWholeOldOrNewContent) {
  ASSERT_TRUE(rt::SafeWriteFile(File(), Generation(0), real_));
  std::mt19937 random(12345);
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rt::RealFileSystem fs;
      // The child never leaves this loop, so it cannot run on into the test code it shares with
      // the parent. Starting at round * 100000 gives the rounds separate numbers.
      for (int n = 1;; ++n) (void)rt::SafeWriteFile(File(), Generation(round * 100000 + n), fs);
    }
    // Up to 20 ms, so the kill lands at varying points of a write. What it leaves behind is the
    // starting state of the next round.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Once the child has been collected, nothing writes any more and the read below sees a settled
    // state.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string seen = Read();
    ASSERT_TRUE(IsWholeGeneration(seen))
        << "round " << round << ": torn content of " << seen.size() << " bytes";
  }
}

}  // namespace
