/*
 * Runs the real file system in a temporary folder and checks results through its own reads, sizes
 * and listings. Expected failures have to come back as a status and not as an exception, with "not
 * found" told apart from other errors. The writer tests follow the write position through
 * appending, reserving and cutting. The last test covers the process-wide current file system,
 * which has to be put back afterwards.
 */
#include "runtime/io/real_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "temp_dir.h"

namespace {

class RealFileSystemTest : public testing::Test {
 protected:
  // Keeps the files of a test inside its own temporary folder; gtest builds a new fixture, and
  // with it a new dir_, for each test.
  std::filesystem::path Path(const char* name) const { return dir_.path() / name; }

  test::TempDir dir_;
  rt::RealFileSystem fs_;
};

TEST_F(RealFileSystemTest, WritesReadsAndAppendsExactBytes) {
  // The length is given because the string would otherwise end at the zero byte. Zero, line ends
  // and 0xff have to come through unchanged, without any text conversion.
  const std::string binary("a\0b\r\n\xff", 6);
  ASSERT_TRUE(fs_.WriteFile(Path("f"), binary, true));
  ASSERT_TRUE(fs_.AppendFile(Path("f"), "tail", false));
  auto read = fs_.ReadFile(Path("f"));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), binary + "tail");
  // 6 bytes written and 4 appended.
  EXPECT_EQ(fs_.FileSize(Path("f")).value(), 10u);

  // Shorter than what is there, so a write that did not cut the file first would leave old bytes
  // behind "new".
  ASSERT_TRUE(fs_.WriteFile(Path("f"), "new", false));
  EXPECT_EQ(fs_.ReadFile(Path("f")).value(), "new");
}

TEST_F(RealFileSystemTest, WriterPositionStartsAtTheEndWhenAppending) {
  ASSERT_TRUE(fs_.WriteFile(Path("f"), "12345", false));
  auto writer = fs_.OpenWrite(Path("f"), rt::WriteMode::Append);
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer.value()->Position(), 5u);
  ASSERT_TRUE(writer.value()->Write("678"));
  EXPECT_EQ(writer.value()->Position(), 8u);
  ASSERT_TRUE(writer.value()->Sync());
  ASSERT_TRUE(writer.value()->Close());
  // A closed writer refuses further writes with a status.
  EXPECT_FALSE(writer.value()->Write("x"));

  auto truncating = fs_.OpenWrite(Path("f"), rt::WriteMode::Truncate);
  ASSERT_TRUE(truncating);
  EXPECT_EQ(truncating.value()->Position(), 0u);
}

// Reserved room gives the file its size at once, reads as zeros and is filled by later writes
// from where the writer stands; a cut brings the size back to what was written.
TEST_F(RealFileSystemTest, ReservedRoomIsFilledByWritesAndCutToSize) {
  auto writer = fs_.OpenWrite(Path("f"), rt::WriteMode::Truncate);
  ASSERT_TRUE(writer);
  rt::FileWriter& file = *writer.value();
  ASSERT_TRUE(file.Reserve(10));
  // Reserving moves the end of the file but not the position, so the next write starts at 0.
  EXPECT_EQ(file.Position(), 0u);
  EXPECT_EQ(fs_.FileSize(Path("f")).value(), 10u);
  EXPECT_EQ(fs_.ReadFile(Path("f")).value(), std::string(10, '\0'));
  ASSERT_TRUE(file.Write("abc"));
  ASSERT_TRUE(file.Sync());
  ASSERT_TRUE(file.Write("de"));
  ASSERT_TRUE(file.SyncData());
  // Five bytes written, five still reserved. The content is read while the writer is open, so
  // written bytes may not wait in the writer until it is closed.
  EXPECT_EQ(fs_.ReadFile(Path("f")).value(), std::string("abcde") + std::string(5, '\0'));
  ASSERT_TRUE(file.Reserve(4));  // never shrinks
  EXPECT_EQ(fs_.FileSize(Path("f")).value(), 10u);
  // The position is 5 here, so the cut drops the five zeros left over from the reservation.
  ASSERT_TRUE(file.Truncate(file.Position()));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(fs_.ReadFile(Path("f")).value(), "abcde");
  EXPECT_FALSE(file.SyncData());
  EXPECT_FALSE(file.Reserve(20));
  EXPECT_FALSE(file.Truncate(0));
}

TEST_F(RealFileSystemTest, RenameReplacesAndCopyDuplicates) {
  ASSERT_TRUE(fs_.WriteFile(Path("a"), "old", false));
  ASSERT_TRUE(fs_.WriteFile(Path("b"), "new content", false));
  // The copy is made before "b" is renamed away, and has to be independent of it.
  ASSERT_TRUE(fs_.CopyFile(Path("b"), Path("c")));
  ASSERT_TRUE(fs_.Rename(Path("b"), Path("a")));
  EXPECT_EQ(fs_.ReadFile(Path("a")).value(), "new content");
  EXPECT_EQ(fs_.ReadFile(Path("c")).value(), "new content");
  EXPECT_FALSE(fs_.Exists(Path("b")));
  ASSERT_TRUE(fs_.CopyFile(Path("a"), Path("c")));  // overwrites
  // 11 bytes is the length of "new content"; a copy that appended would give 22.
  EXPECT_EQ(fs_.FileSize(Path("c")).value(), 11u);
}

TEST_F(RealFileSystemTest, ExpectedFailuresComeBackAsStatusWithThePath) {
  auto missing = fs_.ReadFile(Path("missing"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.status().IsNotFound());
  EXPECT_NE(missing.error().find("missing"), std::string::npos);

  EXPECT_TRUE(fs_.RemoveFile(Path("missing")).IsNotFound());
  // Neither call has a source, and neither may leave an empty target behind, as the Exists check
  // below shows.
  EXPECT_FALSE(fs_.Rename(Path("missing"), Path("other")));
  EXPECT_FALSE(fs_.CopyFile(Path("missing"), Path("other")));
  EXPECT_FALSE(fs_.Exists(Path("other")));
  EXPECT_TRUE(fs_.FileSize(Path("missing")).status().IsNotFound());
  // Opening a file for writing does not create the folders above it.
  EXPECT_FALSE(fs_.OpenWrite(Path("no/such/folder/f"), rt::WriteMode::Truncate));

  ASSERT_TRUE(fs_.CreateDirectories(Path("folder")));
  // Linux lets a folder be opened for reading and fails only the read itself, so that later error
  // has to be passed on too.
  EXPECT_FALSE(fs_.ReadFile(Path("folder")));
  EXPECT_FALSE(fs_.OpenWrite(Path("folder"), rt::WriteMode::Append));
}

TEST_F(RealFileSystemTest, StatTellsKindsAndMissingIsNotAnError) {
  ASSERT_TRUE(fs_.WriteFile(Path("file"), "x", false));
  ASSERT_TRUE(fs_.CreateDirectories(Path("dir")));
  EXPECT_EQ(fs_.Stat(Path("file"))->kind, rt::FileKind::File);
  EXPECT_EQ(fs_.Stat(Path("dir"))->kind, rt::FileKind::Directory);
  auto missing = fs_.Stat(Path("missing"));
  // Stat succeeds for a missing path and says so through the kind, so callers can tell "not there"
  // from "could not look".
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->kind, rt::FileKind::None);
  // The parent is a plain file, for which the system gives ENOTDIR and not ENOENT. Both mean that
  // nothing is there.
  EXPECT_EQ(fs_.Stat(Path("file/below"))->kind, rt::FileKind::None);
  EXPECT_TRUE(fs_.IsFile(Path("file")));
  EXPECT_TRUE(fs_.IsDirectory(Path("dir")));
  EXPECT_FALSE(fs_.IsFile(Path("dir")));
}

TEST_F(RealFileSystemTest, CreatesAndRemovesFolderTrees) {
  ASSERT_TRUE(fs_.CreateDirectories(Path("a/b/c")));
  ASSERT_TRUE(fs_.CreateDirectories(Path("a/b/c")));  // already there
  ASSERT_TRUE(fs_.WriteFile(Path("a/b/c/f"), "x", false));
  ASSERT_TRUE(fs_.WriteFile(Path("a/g"), "y", false));
  // Deleting a file takes write permission on its folder, not on the file, so mode 0 must not stop
  // RemoveTree.
  ASSERT_TRUE(::chmod(Path("a/g").c_str(), 0) == 0);  // a read-only file goes too

  // "a/g" is a file, so no folder can be made below it.
  rt::Status over_file = fs_.CreateDirectories(Path("a/g/h"));
  EXPECT_FALSE(over_file);
  EXPECT_EQ(over_file.code(), ENOTDIR);

  ASSERT_TRUE(fs_.RemoveTree(Path("a")));
  EXPECT_FALSE(fs_.Exists(Path("a")));
  EXPECT_TRUE(fs_.RemoveTree(Path("a")));  // missing is fine
}

TEST_F(RealFileSystemTest, ListsAFolderSortedWithKinds) {
  // Written in reverse order, so that the sorted result cannot come from the order of creation.
  ASSERT_TRUE(fs_.WriteFile(Path("b.txt"), "", false));
  ASSERT_TRUE(fs_.WriteFile(Path("a.txt"), "", false));
  ASSERT_TRUE(fs_.CreateDirectories(Path("c")));
  auto entries = fs_.ListFolder(dir_.path());
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ(entries.value()[0].name, "a.txt");
  EXPECT_EQ(entries.value()[1].name, "b.txt");
  EXPECT_EQ(entries.value()[2].name, "c");
  EXPECT_EQ(entries.value()[2].kind, rt::FileKind::Directory);
  EXPECT_EQ(entries.value()[0].kind, rt::FileKind::File);
  EXPECT_TRUE(fs_.ListFolder(Path("missing")).status().IsNotFound());
}

TEST_F(RealFileSystemTest, SyncsFolders) {
  EXPECT_TRUE(fs_.SyncFolder(dir_.path()));
  // An empty path is what parent_path() gives for a bare file name, so it has to be accepted.
  EXPECT_TRUE(fs_.SyncFolder(""));
  EXPECT_TRUE(fs_.SyncFolder(Path("missing")).IsNotFound());
}

TEST(FileSystemCurrentTest, IsTheRealOneUnlessATestSetsAnother) {
  rt::FileSystem& real = rt::FileSystem::Current();
  // A cast of the pointer gives null for another type, where a cast of the reference would throw.
  EXPECT_NE(dynamic_cast<rt::RealFileSystem*>(&real), nullptr);
  rt::RealFileSystem other;
  rt::FileSystem::SetCurrent(&other);
  EXPECT_EQ(&rt::FileSystem::Current(), &other);
  // Null brings the real one back. It has to happen before "other" goes out of scope, or the
  // global pointer would be left dangling.
  rt::FileSystem::SetCurrent(nullptr);
  EXPECT_EQ(&rt::FileSystem::Current(), &real);
}

}  // namespace
