/*
 * Loads texts by name from a folder through DevTextFileCache and checks three outcomes: the file's
 * exact bytes, no value for a name it won't serve, and an exception when the read fails. The
 * fixture writes a new folder tree per test through the current file system. The error test swaps
 * in a failing file system only after that set-up, and puts the default back at its end.
 */
#include "resources/dev_text_file_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/io/faulty_file_system.h"
#include "runtime/io/file_system.h"
#include "runtime/io/real_file_system.h"
#include "temp_dir.h"

namespace {

using Tessary::DevTextFileCache;

class DevTextFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(folder() / "Items.bytes", kItems);
    Write(folder() / "deep/Quest.bytes", "quest");
    Write(dir_.path() / "outside.bytes", "escaped");
    std::filesystem::create_directories(folder() / "sub");
  }

  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, bytes, false).ok()) << path;
  }
  std::filesystem::path folder() const { return dir_.path() / "Localization/en"; }

  static constexpr const char* kItems = "\xEF\xBB\xBFsword=Sword\r\n";
  test::TempDir dir_;
};

TEST_F(DevTextFileCacheTest, GivesTheExactBytesOfTheFileNamedAsGiven) {
  DevTextFileCache cache(folder().string());
  EXPECT_EQ(cache.LoadFileContent("Items.bytes"), kItems) << "byte-order mark and CRLF kept";
  EXPECT_EQ(cache.LoadFileContent("deep/Quest.bytes"), "quest");
  // No extension is added, and the name is found as the file system finds it: exactly, here.
  for (const char* name : {"Items", "items.bytes", "ITEMS.BYTES", "missing.bytes", "sub"}) {
    EXPECT_EQ(cache.LoadFileContent(name), std::nullopt) << name;
  }
}

TEST_F(DevTextFileCacheTest, NamesThatLeaveTheFolderGiveNothing) {
  std::filesystem::create_symlink(dir_.path() / "outside.bytes", folder() / "link.bytes");
  DevTextFileCache cache(folder().string());
  // The first two names climb from Localization/en to the real outside.bytes, so an empty result
  // means refusal, not absence.
  for (const char* name : {"../../outside.bytes", "deep/../../../outside.bytes", "/etc/hostname",
                           "deep\\Quest.bytes", "", "link.bytes", "deep//Quest.bytes"}) {
    EXPECT_EQ(cache.LoadFileContent(name), std::nullopt) << name;
  }
}

TEST_F(DevTextFileCacheTest, AReadErrorOfAnExistingFileReachesTheCaller) {
  rt::RealFileSystem real;
  rt::FaultyFileSystem faulty(real, rt::FaultyFileSystem::Counting::All);
  rt::FileSystem::SetCurrent(&faulty);
  DevTextFileCache cache(folder().string());
  bool thrown = false;
  // Which operation is the read isn't assumed: each pass fails a later one, until one throws.
  for (std::uint64_t n = 1; n <= 8 && !thrown; ++n) {
    faulty.FailAt(n);
    try {
      const std::optional<std::string> bytes = cache.LoadFileContent("Items.bytes");
      // A failure before the read may look like a missing file, but altered or partial bytes are
      // not accepted.
      EXPECT_TRUE(bytes == std::nullopt || bytes == kItems) << n;
    } catch (const std::runtime_error&) {
      thrown = true;
    }
  }
  // The current file system is global and points at a local here, so it is reset before that local
  // goes away.
  rt::FileSystem::SetCurrent(nullptr);
  EXPECT_TRUE(thrown) << "failing the read itself throws";
}

}  // namespace
