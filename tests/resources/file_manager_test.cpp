/*
 * Exercises the engine's FileManager over temporary folders: loading and installing indices,
 * choosing what to download, version files, downloads and index merges. The operations report
 * through callbacks, so a test starts one, steps frames until its callback has set a local, and
 * then checks the sender it was given. The engine is shared by the whole program while the folders
 * are emptied around each test. Indices installed by one test therefore stay live until another
 * load replaces them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/file_util.h"
#include "resources/http_download_single_task.h"
#include "resources/index_file_io.h"
#include "resources/load_file_indices_task.h"
#include "resources/merge_indices_task.h"
#include "runtime/core/debug_log.h"
#include "test_http_server.h"
#include "update_environment.h"

// Package names without their content hash (develop-style builds): this program leaves
// EngineConfig::PackagesNameWithGUID at its default, off.
namespace {

using test::EngineEnvironment;
using namespace Tessary;
using ::testing::ElementsAre;

// Registered during static initialisation, so it is known before the tests run. GoogleTest takes
// ownership of the object and deletes it.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::UpdateEnvironment(false));

// The engine pointer is null until the environment has been set up, so call this from fixtures and
// test bodies, not from static initialisers.
FileManager& Files() { return *EngineEnvironment::engine->FileManager(); }

void Write(const std::filesystem::path& path, const std::string& content) {
  // The path given is that of the file itself. Only the folders above it may be created, or the
  // write that follows would find a directory in its place.
  ASSERT_TRUE(FileUtil::CreateDirectory(path.string()));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, content, false));
}

std::shared_ptr<BundleFileInfo> Record(const std::string& name, const std::string& hash) {
  // The line ends in two empty lists, and their tabs are needed for it to parse. Size 1 and the
  // MD5 text are fillers: the filter tests below turn on name and hash alone.
  auto record = BundleFileInfo::FromCsv(name + "\t" + hash + "\tMD5\t1\t\t");
  EXPECT_TRUE(record);
  return record;
}

std::vector<std::string> Names(const FileIndices::Records& records) {
  std::vector<std::string> names;
  for (const auto& record : records) names.push_back(record->FileName());
  return names;
}

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // remove_all accepts a folder that doesn't exist, so this works before the first write and
    // again as tear-down.
    std::filesystem::remove_all(EngineEnvironment::DataFolder());
    std::filesystem::remove_all(EngineEnvironment::StreamingFolder());
  }
  void TearDown() override { SetUp(); }

  // Installs live indices of the shipped index text.
  void LoadShipped(const std::string& index) {
    // SetUp has emptied the persistent folder, so what gets installed comes from this shipped text
    // alone.
    Write(EngineEnvironment::StreamingFolder() / "Version/FileIndex.bytes", index);
    bool done = false;
    Files().LoadFileIndices([&](const std::shared_ptr<rt::SystemObject>&) { done = true; });
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return done; }));
  }
};

TEST_F(FileManagerTest, FileLocations) {
  const auto& engine = *EngineEnvironment::engine;
  // The shipped files are addressed by URL, while the updated ones are plain paths in the
  // persistent folder.
  EXPECT_EQ(Files().FullAppVersionUrl(), engine.StreamAssetsUrl() + "/Version/Version.bytes");
  EXPECT_EQ(Files().FullAppFileIndicesUrl(), engine.StreamAssetsUrl() + "/Version/FileIndex.bytes");
  EXPECT_EQ(Files().FullDynamicVersionPath(),
            (EngineEnvironment::DataFolder() / "Version/Version.bytes").string());
  EXPECT_EQ(Files().FullDynamicFileIndicesPath(),
            (EngineEnvironment::DataFolder() / "Version/FileIndex.bytes").string());
}

TEST_F(FileManagerTest, IndicesAreInstalledAndHandedOnBeforeTheCallerHears) {
  Write(EngineEnvironment::StreamingFolder() / "Version/FileIndex.bytes", "a.x\th1\tM\t1\tp\t\n");
  std::shared_ptr<ResBundleIndices> handedOver;
  Files().SetIndicesHandOver(
      [&](const std::shared_ptr<ResBundleIndices>& indices) { handedOver = indices; });
  bool done = false;
  Files().LoadFileIndices([&](const std::shared_ptr<rt::SystemObject>& sender) {
    auto loader = std::dynamic_pointer_cast<LoadFileIndicesTask>(sender);
    ASSERT_TRUE(loader);
    // Both checks run inside the callback, because the order is the point: by the time the caller
    // hears, the manager must already hold the loader's indices and the hand-over must have had
    // the same object.
    EXPECT_EQ(Files().ResIndices(), loader->ResIndices());
    EXPECT_EQ(handedOver, loader->ResIndices());
    done = true;
  });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return done; }));
  EXPECT_TRUE(Files().ResIndices()->HasBundleFileInfo("a.x"));
  // The handler refers to a local of this test and the manager outlives it, so it has to be
  // removed before the test returns.
  Files().SetIndicesHandOver(nullptr);

  // A loader that fails (no shipped index) still installs what it built.
  std::filesystem::remove_all(EngineEnvironment::StreamingFolder());
  done = false;
  Files().LoadFileIndices([&](const std::shared_ptr<rt::SystemObject>&) { done = true; });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return done; }));
  // The count falls from one record to none, so the failed load replaced the earlier indices
  // instead of leaving a.x in place.
  EXPECT_EQ(Files().ResIndices()->BundleCount(), 0);
}

TEST_F(FileManagerTest, DefaultFilterSelectsMissingAndChangedRecordsInRemoteOrder) {
  LoadShipped("same.x\tab12\tM\t1\t\t\ncased.x\tab12\tM\t1\t\t\nchanged.x\tab12\tM\t1\t\t\n");
  const FileIndices::Records remote = {Record("new.x", "ab12"), Record("same.x", "ab12"),
                                       Record("cased.x", "AB12"), Record("changed.x", "cd34")};
  rt::LogCapture log;
  // Only same.x drops out. new.x is not in the local index, changed.x has another hash, and
  // cased.x is selected because ab12 and AB12 are compared with regard to case. The result keeps
  // the remote order.
  EXPECT_THAT(Names(Files().DefaultFilterDownload(remote)),
              ElementsAre("new.x", "cased.x", "changed.x"));
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "FilterDownload:(local:3, remote:4, diff:3)"));
  // With no other filter set in this test, the callback in use makes the default selection.
  EXPECT_THAT(Names(Files().FilterDownload_CB()(remote)),
              ElementsAre("new.x", "cased.x", "changed.x"));
}

TEST_F(FileManagerTest, PlainNamesWhenPackagesCarryNoHash) {
  // The task is never run here; it is built only for its two naming methods. The hash ab12 must
  // appear in neither result.
  UpdateFilesTask update("https://h/base", "/data/Android", "/data/Android/i.bytes", "", nullptr);
  EXPECT_EQ(update.BuildRemote(*Record("bin.x", "ab12")), "https://h/base/bin.x");
  EXPECT_EQ(update.BuildLocal(*Record("bin.x", "ab12")), "/data/Android/bin.x");
  // The space is escaped in the URL only and the slash stays a separator. The local path keeps the
  // name as it is, since it goes to the file system.
  EXPECT_EQ(update.BuildRemote(*Record("ui/a b.x", "ab12")), "https://h/base/ui/a%20b.x");
  EXPECT_EQ(update.BuildLocal(*Record("ui/a b.x", "ab12")), "/data/Android/ui/a b.x");
}

TEST_F(FileManagerTest, UpdateWithoutIndexFileFinishesWithoutSuccessOrErrors) {
  std::shared_ptr<UpdateFilesTask> update;
  bool continued = false;
  Files().UpdateFilesFromFileIndices(
      "https://h/base", "Version/missing.bytes",
      [&](const std::shared_ptr<rt::SystemObject>& sender) {
        update = std::dynamic_pointer_cast<UpdateFilesTask>(sender);
      },
      nullptr, [&](const std::shared_ptr<rt::SystemObject>&) { continued = true; });
  // The pointer set by the finish callback doubles as the signal that the task has ended.
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return update != nullptr; }));
  EXPECT_FALSE(update->Success());
  // An empty error list does not mean success: a missing index file shows only in Success(), and
  // the last callback, which would continue the update, isn't called.
  EXPECT_TRUE(update->ErrorList().empty());
  EXPECT_EQ(update->TotalFileCount(), 0);
  EXPECT_FALSE(continued);
}

TEST_F(FileManagerTest, VersionFileRoundTrip) {
  // The shipped version ends in a line break, which must not spoil the parse. The two versions
  // differ so that a mix-up of the sources would show.
  Write(EngineEnvironment::StreamingFolder() / "Version/Version.bytes", "7.1.0\n");
  ASSERT_TRUE(Files().WriteLocalVersion(Version::FromString("7.1.9")));
  std::shared_ptr<LoadVersionTask> loaded;
  Files().LoadVersionFile([&](const std::shared_ptr<rt::SystemObject>& sender) {
    loaded = std::dynamic_pointer_cast<LoadVersionTask>(sender);
  });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return loaded != nullptr; }));
  EXPECT_EQ(loaded->AppBundleVersion()->ToString(), "7.1.0");
  EXPECT_EQ(loaded->DynamicUpdateVersion()->ToString(), "7.1.9");
}

TEST_F(FileManagerTest, RelativePathsLandUnderThePersistentPlatformFolder) {
  test::TestHttpServer server;
  server.SetReply("/f.bytes", test::Reply{200, {}, "abc"});
  std::shared_ptr<HttpDownloadSingleTask> download;
  int progress = 0;
  // The MD5 and the size of 3 both match the body "abc", so the download can succeed; the relative
  // path is then looked up under the data folder.
  Files().DownloadSingleFile(
      server.Url("/f.bytes"), "Version/f.bytes", FileUtil::StringMD5("abc"), 3,
      [&](const std::shared_ptr<rt::SystemObject>& sender) {
        download = std::dynamic_pointer_cast<HttpDownloadSingleTask>(sender);
      },
      [&](const std::shared_ptr<rt::SystemObject>&) { ++progress; });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return download != nullptr; }));
  EXPECT_TRUE(download->Success());
  EXPECT_EQ(rt::FileSystem::Current()
                .ReadFile(EngineEnvironment::DataFolder() / "Version/f.bytes")
                .value(),
            "abc");

  auto records = std::make_shared<FileIndices>();
  records->SetFileList({Record("a.x", "h1")});
  bool generated = false;
  Files().GenerateFileIndices("Version/Updated.bytes", records, Version::FromString("7.1.2"),
                              [&](const std::shared_ptr<rt::SystemObject>&) { generated = true; });
  // The merge reads the file that this step writes, so it may start only after the callback.
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return generated; }));
  std::shared_ptr<MergeIndicesTask> merge;
  Files().MergeToLocalFileIndices("Version/Updated.bytes", Version::FromString("7.1.2"),
                                  [&](const std::shared_ptr<rt::SystemObject>& sender) {
                                    merge = std::dynamic_pointer_cast<MergeIndicesTask>(sender);
                                  });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return merge != nullptr; }));
  EXPECT_TRUE(merge->Success());
  auto local = ReadFileIndicesFile(Files().FullDynamicFileIndicesPath());
  ASSERT_TRUE(local);
  // The local index did not exist before the merge, so it holds just the merged record.
  EXPECT_THAT(Names(local->FileList()), ElementsAre("a.x"));
}

}  // namespace
