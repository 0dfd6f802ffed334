/*
 * Checks how the load tasks combine a file shipped in the streaming folder with a local one in the
 * data folder. The fixtures write or remove the two files, run a task to its end and compare what
 * it loaded and logged. The version tests also cover writing the local version file, including
 * with injected faults. The engine's versions and the current file system are shared by the whole
 * process, so whatever changes them puts them back.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/file_util.h"
#include "engine_fixture.h"
#include "resources/index_file_io.h"
#include "resources/load_file_indices_task.h"
#include "resources/load_version_task.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/faulty_file_system.h"
#include "runtime/io/real_file_system.h"

namespace {

using test::EngineEnvironment;
using namespace Tessary;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

// A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
// without the file.
void Write(const std::filesystem::path& path, const std::string& content) {
  ASSERT_TRUE(FileUtil::CreateDirectory(path.string()));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, content, false));
}

// The status is dropped because the file may not be there, as after a case that wrote none.
void Remove(const std::filesystem::path& path) {
  (void)rt::FileSystem::Current().RemoveFile(path);
}

// Returns nothing because ASSERT_TRUE needs a void function. After a timeout the caller still goes
// on and looks at an unfinished task.
template <class T>
void RunToEnd(const std::shared_ptr<T>& task) {
  bool finished = false;
  task->FinishedEvent.AddListener([&](const std::shared_ptr<rt::SystemObject>&) { finished = true; });
  task->Run();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return finished; }));
}

class LoadVersionTaskTest : public ::testing::Test {
 protected:
  // Both paths are asked for when the fixture is built, which GoogleTest does for each test after
  // the global environment's SetUp.
  const std::filesystem::path shipped = EngineEnvironment::StreamingFolder() / "Version/Version.bytes";
  const std::filesystem::path local = EngineEnvironment::DataFolder() / "Version/Version.bytes";

  // The shipped file is given as a URL and the local one as a plain path. Success is expected in
  // each case, since a missing or unreadable version file counts as 0.0.0 and not as a failure.
  std::shared_ptr<LoadVersionTask> Load() {
    auto task = std::make_shared<LoadVersionTask>(
        EngineEnvironment::engine->StreamAssetsUrl() + "/Version/Version.bytes", local.string());
    RunToEnd(task);
    EXPECT_TRUE(task->Success());
    return task;
  }
  void TearDown() override {
    Remove(shipped);
    Remove(local);
  }
};

TEST_F(LoadVersionTaskTest, ReadsShippedAndLocalVersions) {
  struct Case {
    const char* shipped;  // nullptr: no shipped file
    const char* local;    // nullptr: no local file
    std::string app;
    std::string dynamic;
    const char* logged;
  };
  // The second case shows that a leading byte order mark is skipped and only the first line
  // counts, giving 7.1.5. Its literal is split after the mark because a hex escape takes every hex
  // digit that follows, so a joined 7 would become part of the escape.
  const Case cases[] = {
      {"7.1.0\n", nullptr, "7.1.0", "0.0.0", "No Dynamic Version File"},
      {"7.1.0\n", "\xEF\xBB\xBF" "7.1.5\nrest\n", "7.1.0", "7.1.5", "DynamicUpdate Version is 7.1.5"},
      {"not a version", "junk\n", "0.0.0", "0.0.0", "AppBundle Version is 0.0.0"},
      {nullptr, nullptr, "0.0.0", "0.0.0", "Load AppVersion Failed:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Clears the files of the previous case, which would otherwise stand in where this case has
    // nullptr.
    TearDown();
    if (c.shipped) Write(shipped, c.shipped);
    if (c.local) Write(local, c.local);
    rt::LogCapture log;
    auto task = Load();
    EXPECT_EQ(task->AppBundleVersion()->ToString(), c.app);
    EXPECT_EQ(task->DynamicUpdateVersion()->ToString(), c.dynamic);
    bool found = false;
    // Looks through entries of every log type, because the expected messages are not all logged
    // with the same one.
    for (const auto& entry : log.Entries()) found |= entry.message.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found);
    // Only an absent shipped file warns. Text that is no version, in either file, and an absent
    // local file do not.
    EXPECT_EQ(log.Count(rt::LogType::Warning), c.shipped ? 0u : 1u);
  }
}

TEST_F(LoadVersionTaskTest, WriteLeavesSevenBytesAndNoTempOrBackup) {
  ASSERT_TRUE(LoadVersionTask::WriteDynamicVersionFile(Version::FromString("7.1.12"), local.string()));
  // Six characters and the newline make the seven bytes.
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(local).value(), "7.1.12\n");
  EXPECT_FALSE(rt::FileSystem::Current().Exists(local.string() + ".tmp"));
  EXPECT_FALSE(rt::FileSystem::Current().Exists(local.string() + ".bak"));

  rt::LogCapture log;
  EXPECT_FALSE(LoadVersionTask::WriteDynamicVersionFile(nullptr, local.string()));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Null Dynamic Version"));
}

// A failure at every file operation of a version write leaves the old version or the new one.
TEST_F(LoadVersionTaskTest, FaultAtEveryWriteStepLeavesOldOrNewVersion) {
  rt::RealFileSystem real;
  // Each round starts from 7.1.1 and makes a later file operation of the write to 7.1.2 fail. The
  // loop ends with the first round whose write finishes before the failing step is reached.
  for (std::uint64_t step = 1;; ++step) {
    ASSERT_TRUE(LoadVersionTask::WriteDynamicVersionFile(Version::FromString("7.1.1"), local.string()));
    rt::FaultyFileSystem faulty(real);
    faulty.FailAt(step, /*sticky=*/true);
    rt::FileSystem::SetCurrent(&faulty);
    bool written = LoadVersionTask::WriteDynamicVersionFile(Version::FromString("7.1.2"), local.string());
    // Back to the default file system before the check, so the read meets no fault, and before
    // faulty goes out of scope at the end of the round.
    rt::FileSystem::SetCurrent(nullptr);

    std::string seen = LoadVersionTask::ReadDynamicVersionFile(local.string())->ToString();
    EXPECT_TRUE(seen == "7.1.1" || seen == "7.1.2") << "step " << step << " left " << seen;
    // Success promises the new version. A failed write may leave either one, since the fault can
    // come after the new file is in place.
    if (written) {
      EXPECT_EQ(seen, "7.1.2");
    }
    if (!faulty.failed()) {
      // Ending above step 3 proves that faults were met at steps 1 to 3, so the loop did test an
      // interrupted write.
      EXPECT_GT(step, 3u);
      break;
    }
  }
}

class LoadFileIndicesTaskTest : public ::testing::Test {
 protected:
  const std::filesystem::path shipped = EngineEnvironment::StreamingFolder() / "Version/FileIndex.bytes";
  const std::filesystem::path local = EngineEnvironment::DataFolder() / "Version/FileIndex.bytes";

  // Success is left to the tests, as one of them expects a failure. PreFinishedEvent must fire in
  // both outcomes; its order relative to FinishedEvent is not checked.
  std::shared_ptr<LoadFileIndicesTask> Load() {
    auto task = std::make_shared<LoadFileIndicesTask>(
        EngineEnvironment::engine->StreamAssetsUrl() + "/Version/FileIndex.bytes", local.string());
    bool preFinished = false;
    task->PreFinishedEvent.AddListener([&](const auto&) { preFinished = true; });
    RunToEnd(task);
    EXPECT_TRUE(preFinished);
    return task;
  }
  void SetVersions(const char* app, const char* dynamic) {
    EngineEnvironment::engine->SetAppBundleVersion(Version::FromString(app));
    EngineEnvironment::engine->SetDynamicUpdatedVersion(Version::FromString(dynamic));
  }
  void SetUp() override {
    // The shipped a.x holds assets p and q, the local one only p under another hash, so hash and
    // asset list both tell which record won. The package b.x is only in the shipped index.
    Write(shipped, "\xEF\xBB\xBF" "a.x\th1\tM1\t10\tp;q\t\nb.x\thb\tMB\t5\tr\t\n");
    Write(local, "a.x\th2\tM2\t11\tp\t\n");
  }
  void TearDown() override {
    Remove(shipped);
    Remove(local);
    // The versions live in the shared engine and would otherwise decide whether the next test's
    // local index is used.
    SetVersions("0.0.0", "0.0.0");
  }
};

TEST_F(LoadFileIndicesTaskTest, LocalRecordReplacesShippedWhenLocalVersionIsValid) {
  SetVersions("7.1.0", "7.1.3");
  auto task = Load();
  ASSERT_TRUE(task->Success());
  auto indices = task->ResIndices();
  auto a = indices->GetBundleFileInfo("a.x");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ContentHash(), "h2");
  EXPECT_EQ(a->LocationPath(), EngineEnvironment::engine->PersisDataUrl());
  // The local record carries 0.0.0 and not the dynamic version 7.1.3, while the shipped b.x gets
  // the application version.
  EXPECT_EQ(a->Version()->ToString(), "0.0.0");
  auto b = indices->GetBundleFileInfo("b.x");
  EXPECT_EQ(b->LocationPath(), EngineEnvironment::engine->StreamAssetsUrl());
  EXPECT_EQ(b->Version()->ToString(), "7.1.0");
  EXPECT_EQ(indices->GetAssetInfo("p")->VirtualPath(), "a.x");
  // Asset q was listed only by the shipped a.x, and that record is replaced as a whole, not
  // merged.
  EXPECT_FALSE(indices->HasAssetInfo("q"));
  ASSERT_TRUE(task->DynamicIndices());
  EXPECT_EQ(task->DynamicIndices()->FileList().size(), 1u);
}

// With 7.1.3 below 7.1.5 the local index is left out entirely. That is a warning, not a failure,
// and DynamicIndices stays null.
TEST_F(LoadFileIndicesTaskTest, LocalIndexIgnoredBelowShippedVersion) {
  SetVersions("7.1.5", "7.1.3");
  rt::LogCapture log;
  auto task = Load();
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(task->ResIndices()->GetBundleFileInfo("a.x")->ContentHash(), "h1");
  EXPECT_TRUE(task->ResIndices()->HasAssetInfo("q"));
  EXPECT_FALSE(task->DynamicIndices());
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "[Dyn] is voted by version"));
}

TEST_F(LoadFileIndicesTaskTest, UnreachableShippedIndexFailsButKeepsLocalRecords) {
  Remove(shipped);
  auto task = Load();
  EXPECT_FALSE(task->Success());
  // A result of 0 from rfind with start 0 means the error begins with this text.
  EXPECT_EQ(task->Error().rfind("Load App AssetFileIndices Failed:", 0), 0u);
  // The one package is the local a.x; b.x went away with the shipped index.
  EXPECT_EQ(task->ResIndices()->BundleCount(), 1);
  EXPECT_EQ(task->ResIndices()->GetBundleFileInfo("a.x")->ContentHash(), "h2");
}

}  // namespace

namespace {

TEST(DevLoadFileIndicesTaskTest, FixedLanguageAndResolutionRegisterNothing) {
  rt::LogCapture log;
  auto task = std::make_shared<DevLoadFileIndicesTask>(
      (EngineEnvironment::AppFolder() / "Localization").string());
  RunToEnd(task);
  EXPECT_TRUE(task->Success());
  // Having nothing to register still counts as success, and the log line tells this case apart.
  EXPECT_EQ(task->ResIndices()->BundleCount(), 0);
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "No Special Language and Resolution Set in Develop Mode "));
}

}  // namespace
