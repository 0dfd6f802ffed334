/*
 * Feeds parsed index records into the bundle indices and checks which package and asset entries
 * can be looked up afterwards. Records go in first, and BuildAssetFromFile then derives the asset
 * entries from them. Two tests skip that step because they need only package lookups, and the
 * native path test enters its assets directly.
 */
#include "resources/res_bundle_indices.h"

#include <gtest/gtest.h>

#include "runtime/core/debug_log.h"

namespace {

using Tessary::AssetInfo;
using Tessary::BundleFileInfo;
using Tessary::ResBundleIndices;

std::shared_ptr<BundleFileInfo> Record(const std::string& line) {
  return BundleFileInfo::FromCsv(line);
}

// The second a.x takes over index 0 instead of being appended, so three records leave two
// packages. Asset q, listed only by the first a.x, must be gone.
TEST(ResBundleIndicesTest, LaterRecordReplacesEarlierInItsFirstPlace) {
  ResBundleIndices indices;
  indices.BuildBoundFileInfo(Record("a.x\th1\tM\t1\tp;q\t"));
  indices.BuildBoundFileInfo(Record("b.x\thb\tM\t1\tr\t"));
  indices.BuildBoundFileInfo(Record("a.x\th2\tM\t1\tp\t"));
  indices.BuildAssetFromFile();

  ASSERT_EQ(indices.BundleCount(), 2);
  EXPECT_EQ(indices.Bundles()[0]->ContentHash(), "h2");
  EXPECT_EQ(indices.GetAssetInfo("p")->VirtualPath(), "a.x");
  EXPECT_FALSE(indices.HasAssetInfo("q"));
  EXPECT_TRUE(indices.HasAssetInfo("r"));
}

// Records named Resources do not replace one another and are not counted as packages: two of them
// plus b.x give a BundleCount of 1. Asset p is in both kinds and resolves to the package.
TEST(ResBundleIndicesTest, PackageWinsOverBuiltInResourceAndResourcesRecordsAreKept) {
  ResBundleIndices indices;
  indices.BuildBoundFileInfo(Record("Resources\t\t\t0\tp;s\t"));
  indices.BuildBoundFileInfo(Record("Resources\t\t\t0\tt\t"));
  indices.BuildBoundFileInfo(Record("b.x\th\tM\t1\tp\t"));
  indices.BuildAssetFromFile();

  EXPECT_EQ(indices.BundleCount(), 1);
  EXPECT_EQ(indices.ResourceFileInfos().size(), 2u);
  EXPECT_EQ(indices.GetAssetInfo("p")->Storage(), AssetInfo::StorageMode::BundleFile);
  EXPECT_EQ(indices.GetAssetInfo("s")->Storage(), AssetInfo::StorageMode::Resources);
  EXPECT_EQ(indices.GetAssetInfo("t")->VirtualPath(), "Resources");
}

TEST(ResBundleIndicesTest, MissingNamesGiveNothing) {
  ResBundleIndices indices;
  indices.BuildBoundFileInfo(nullptr);
  // Starts non-empty to prove that a failed lookup clears the output string.
  std::string guid = "stale";
  EXPECT_EQ(indices.GetBundleURL("none.x", guid), "");
  EXPECT_EQ(guid, "");
  EXPECT_EQ(indices.GetBundleURL("none.x"), "");
  EXPECT_FALSE(indices.GetBundleFileInfo("none.x"));
  EXPECT_EQ(indices.BundleCount(), 0);
}

TEST(ResBundleIndicesTest, BundleUrlAndHash) {
  ResBundleIndices indices;
  auto record = Record("a.x\tH\tM\t1\t\t");
  record->SetLocationPath(std::string("file:///data/Android"));
  indices.BuildBoundFileInfo(record);
  std::string guid;
  // The result is the location alone, without the package name.
  EXPECT_EQ(indices.GetBundleURL("a.x", guid), "file:///data/Android");
  EXPECT_EQ(guid, "H");
  // Package names are matched by exact case.
  EXPECT_FALSE(indices.HasBundleFileInfo("A.X"));
}

TEST(ResBundleIndicesTest, NativeAssetPath) {
  ResBundleIndices indices;
  indices.BuildAssetInfo("ui/a.png", "Localization/zh_CN/ui/a.png", AssetInfo::StorageMode::Native);
  indices.BuildAssetInfo("ui/b.png", "b.x", AssetInfo::StorageMode::BundleFile);

  rt::LogCapture log;
  EXPECT_EQ(indices.GetNativeAssetPath("ui/a.png", "P"), "P/Localization/zh_CN/ui/a.png");
  // An unknown asset falls back to its own name under the prefix without logging. One stored in a
  // package gets the same fallback but logs an error, so the log is checked for emptiness before
  // that call.
  EXPECT_EQ(indices.GetNativeAssetPath("ui/c.png", "P"), "P/ui/c.png");
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(indices.GetNativeAssetPath("ui/b.png", "P"), "P/ui/b.png");
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Load Not Native. Use Origin: ui/b.png"));
}

}  // namespace
