// A long random history of content updates applied to two forms of the local index: the form
// that appends (the updated-records file keeps every selected record, and each merge appends
// all of it to the local index) and the compacting merge the host uses. After every update the
// live indices built from the shipped and each local index must answer every lookup alike.

#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/index_file_io.h"
#include "resources/res_bundle_indices.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

using Tessary::FileIndices;
using Tessary::ResBundleIndices;

// The appending form, in memory: each text is what its file would hold.
struct AppendingForm {
  std::string updated;
  std::string local;

  void Generate(const FileIndices& selected) { updated += selected.ToText(updated.empty()); }
  void Merge() {
    FileIndices records;
    records.Load(updated);
    local += records.ToText(local.empty());
  }
};

FileIndices Parse(const std::string& text) {
  FileIndices records;
  records.Load(text);
  return records;
}

// The live indices as the index loader builds them.
ResBundleIndices Live(const FileIndices& shipped, const FileIndices& local) {
  ResBundleIndices live;
  for (const auto& record : shipped.FileList()) live.BuildBoundFileInfo(record);
  for (const auto& record : local.FileList()) live.BuildBoundFileInfo(record);
  live.BuildAssetFromFile();
  return live;
}

std::string Section(const std::string& dump, const std::string& from, const std::string& to) {
  const std::size_t start = dump.find(from);
  return dump.substr(start, dump.find(to, start) - start);
}

// Every built-in resource asset name, in first-seen order.
std::vector<std::string> ResourceAssets(const ResBundleIndices& live) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto& record : live.ResourceFileInfos()) {
    for (std::string_view name : record->AssetNames()) {
      if (seen.emplace(name).second) names.emplace_back(name);
    }
  }
  return names;
}

class History {
 public:
  explicit History(unsigned seed) : random_(seed) {}

  std::string Name() { return Pick(packages_) ? "Resources" : "pkg" + Number(packages_) + ".x"; }
  // A record line: a hash from few, so names come back with a hash seen before, and assets
  // and dependencies with empties and repeats.
  std::string Line(const std::string& name) {
    std::string line = name + "\th" + Number(4) + "\tM" + Number(4) + "\t" + Number(100) + "\t";
    for (int i = Count(5); i > 0; --i) line += (Pick(8) ? ";" : "") + ("a" + Number(60)) + ";";
    line += "\t";
    for (int i = Count(3); i > 0; --i) line += "pkg" + Number(packages_) + ".x;";
    return line;
  }
  FileIndices Update() {
    FileIndices selected;
    for (int i = Count(8) + 1; i > 0; --i) selected.AddLine(Line(Name()));
    return selected;
  }
  bool Chance(int outOf) { return Pick(outOf); }

 private:
  std::string Number(int below) {
    const int n = std::uniform_int_distribution<int>(0, below - 1)(random_);
    return std::to_string(n);
  }
  int Count(int upTo) { return std::uniform_int_distribution<int>(0, upTo)(random_); }
  bool Pick(int outOf) { return std::uniform_int_distribution<int>(0, outOf - 1)(random_) == 0; }

  std::mt19937 random_;
  int packages_ = 40;
};

TEST(FileIndicesDifferentialTest, CompactingMergeAnswersLikeAppending) {
  rt::Debug::SetConsoleEnabled(false);
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    History history(seed);
    FileIndices shipped;
    for (int i = 0; i < 20; ++i) shipped.AddLine(history.Line("pkg" + std::to_string(i * 2) + ".x"));
    shipped.AddLine("Resources\t\t\t0\ta1;a2;a3\t");

    test::TempDir dir;
    const std::string updatedPath = (dir.path() / "Version/FileIndex_Updated.bytes").string();
    const std::string localPath = (dir.path() / "Version/FileIndex.bytes").string();
    AppendingForm appending;

    for (int step = 0; step < 120; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const FileIndices selected = history.Update();
      appending.Generate(selected);
      ASSERT_TRUE(Tessary::MergeIntoFileIndices(updatedPath, &selected).success);
      // Now and then the update stops after writing the selected records, before the merge.
      if (!history.Chance(6)) {
        appending.Merge();
        auto updated = Tessary::ReadFileIndicesFile(updatedPath);
        ASSERT_TRUE(updated);
        ASSERT_TRUE(Tessary::MergeIntoFileIndices(localPath, updated.get()).success);
      }

      auto compactLocal = Tessary::ReadFileIndicesFile(localPath);
      const FileIndices compact = compactLocal ? std::move(*compactLocal) : FileIndices();
      const FileIndices appended = Parse(appending.local);
      const ResBundleIndices expected = Live(shipped, appended);
      const ResBundleIndices actual = Live(shipped, compact);

      ASSERT_EQ(actual.BundleCount(), expected.BundleCount());
      for (std::size_t i = 0; i < expected.Bundles().size(); ++i) {
        ASSERT_EQ(actual.Bundles()[i]->ToCsv(), expected.Bundles()[i]->ToCsv()) << i;
      }
      const std::string expectedDump = expected.ToString();
      const std::string actualDump = actual.ToString();
      ASSERT_EQ(Section(actualDump, "AssetInfo:", "Bundle AssetFileInfo:"),
                Section(expectedDump, "AssetInfo:", "Bundle AssetFileInfo:"));
      ASSERT_EQ(ResourceAssets(actual), ResourceAssets(expected));
      for (int i = 0; i < 42; ++i) {
        const std::string name = "pkg" + std::to_string(i) + ".x";
        std::string expectedHash, actualHash;
        ASSERT_EQ(actual.GetBundleURL(name, actualHash), expected.GetBundleURL(name, expectedHash));
        ASSERT_EQ(actualHash, expectedHash) << name;
      }
      for (int i = 0; i < 62; ++i) {
        const std::string asset = "a" + std::to_string(i);
        auto want = expected.GetAssetInfo(asset);
        auto got = actual.GetAssetInfo(asset);
        ASSERT_EQ(got != nullptr, want != nullptr) << asset;
        if (want) {
          ASSERT_EQ(got->ToString(), want->ToString()) << asset;
        }
      }

      // The compacting files hold one record per name.
      std::set<std::string> names;
      for (const auto& record : compact.FileList()) {
        ASSERT_TRUE(names.insert(record->FileName()).second) << record->FileName();
      }
    }
    EXPECT_GT(appending.local.size(), 20 * rt::FileSystem::Current().ReadFile(localPath)->size());
  }
}

}  // namespace
