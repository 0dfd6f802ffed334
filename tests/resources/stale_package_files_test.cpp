/*
 * Checks which files in a package folder count as stale against a local index, and that removal
 * deletes only those. Each test fills a temporary folder, and the index is built in memory or, for
 * removal, written to disk. Files that the index cannot account for must stay.
 */
#include "resources/stale_package_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

using Tessary::FileIndices;
using Tessary::RemoveStalePackageFiles;
using Tessary::StalePackageFiles;

// Covers a name with an extension, one in a subfolder, one without a dot, and a Resources record
// that stands for no package file.
FileIndices Local() {
  FileIndices local;
  local.AddLine("bin.x\tH2\tM\t1\t\t");
  local.AddLine("ui/panel.x\tP2\tM\t1\t\t");
  local.AddLine("nodot\tN2\tM\t1\t\t");
  local.AddLine("Resources\t\t\t0\tp\t");
  return local;
}

class StalePackageFilesTest : public ::testing::Test {
 protected:
  void Put(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
      const auto path = dir.path() / file;
      ASSERT_TRUE(rt::FileSystem::Current().CreateDirectories(path.parent_path()));
      ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, "bytes", false));
    }
  }
  std::vector<std::string> Stale(bool hashed) {
    auto stale = StalePackageFiles(dir.path().string(), Local(), hashed);
    // Sorted so that the comparison does not depend on the order in which files are found.
    std::sort(stale.begin(), stale.end());
    return stale;
  }
  test::TempDir dir;
};

// The hash sits before the extension, or at the end without one: bin.x with H2 is bin.H2.x, and
// nodot with N2 is nodot.N2. Another hash makes a file stale, and so does .tmp even with the
// current hash. The file save/bin.H1.x stays because the index has bin.x only at the top.
TEST_F(StalePackageFilesTest, HashBearingNames) {
  Put({"bin.H2.x", "bin.H1.x", "bin.H0.x.tmp", "bin.H2.x.tmp", "ui/panel.P2.x", "ui/panel.P1.x",
       "nodot.N2", "nodot.N1", "Version/FileIndex.bytes", "Version/bin.H1.x", "save/bin.H1.x",
       "other.H1.x", "bin.x", "progress.json", "bin.x.backup", "Resources.R.x"});
  EXPECT_EQ(Stale(true), (std::vector<std::string>{"bin.H0.x.tmp", "bin.H1.x", "bin.H2.x.tmp",
                                                   "nodot.N1", "ui/panel.P1.x"}));
}

// Without hashes in names, ui/panel.H.x is just an unknown file and stays, as does other.x.tmp,
// whose package is not in the index.
TEST_F(StalePackageFilesTest, PlainNamesLoseOnlyPartialDownloads) {
  Put({"bin.x", "bin.x.tmp", "ui/panel.x", "ui/panel.H.x", "other.x.tmp", "Version/x.tmp"});
  EXPECT_EQ(Stale(false), (std::vector<std::string>{"bin.x.tmp"}));
}

TEST_F(StalePackageFilesTest, RemovalNeedsAReadableIndex) {
  Put({"bin.H1.x", "bin.H2.x"});
  const std::string index = (dir.path() / "Version/FileIndex.bytes").string();
  // The index does not exist yet, so even bin.H1.x must stay. The same call removes it once the
  // index is written.
  EXPECT_TRUE(RemoveStalePackageFiles(dir.path().string(), index, true).removed.empty());
  EXPECT_TRUE(rt::FileSystem::Current().Exists(dir.path() / "bin.H1.x"));

  ASSERT_TRUE(rt::FileSystem::Current().CreateDirectories(dir.path() / "Version"));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(index, Local().ToText(true), false));
  auto removal = RemoveStalePackageFiles(dir.path().string(), index, true);
  EXPECT_EQ(removal.removed, std::vector<std::string>{"bin.H1.x"});
  EXPECT_TRUE(removal.errors.empty());
  EXPECT_FALSE(rt::FileSystem::Current().Exists(dir.path() / "bin.H1.x"));
  EXPECT_TRUE(rt::FileSystem::Current().Exists(dir.path() / "bin.H2.x"));
}

}  // namespace
