// Develop mode's file indices: the scan of the project's localization folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/language.h"
#include "engine/resolution.h"
#include "engine_fixture.h"
#include "resources/file_manager.h"
#include "resources/load_file_indices_task.h"
#include "runtime/core/actions.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Tessary::DevLoadFileIndicesTask;

// The flag puts the engine in develop mode for the whole program, which the file manager test
// needs to be given the develop-mode task.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::EngineEnvironment(/*developMode=*/true));

// Steps frames until the task started by `start` has finished; what its callback got.
std::shared_ptr<rt::SystemObject> RunToEnd(
    const std::function<void(const ACTION_SYSOBJECT&)>& start) {
  // The callback stores its sender here and StepUntil runs frames until it is set. If that never
  // happens the result is null, which the callers' own assertions catch.
  std::shared_ptr<rt::SystemObject> finished;
  start([&](const std::shared_ptr<rt::SystemObject>& sender) { finished = sender; });
  EXPECT_TRUE(test::EngineEnvironment::StepUntil([&] { return finished != nullptr; }));
  return finished;
}

// The content does not matter, as the tests look only at the names in the index. The temporary
// stream closes at the end of its statement, so the file is complete before a scan.
void Write(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "bytes";
}

// Like every develop-mode reader, the file manager reads the project folder (the working
// folder), not the application's.
TEST(DevLoadFileIndicesTaskTest, TheFileManagerScansTheProjectsLocalizationFolder) {
  auto files = std::make_shared<Tessary::FileManager>();
  files->Init(*test::EngineEnvironment::engine);
  auto finished =
      RunToEnd([&](const ACTION_SYSOBJECT& callback) { files->LoadFileIndices(callback); });
  // The cast shows which task the file manager chose, as the callback itself gets only a base
  // object.
  auto task = std::dynamic_pointer_cast<DevLoadFileIndicesTask>(finished);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->LocalizationPath(), test::EngineEnvironment::engine->GetFullPath("Localization"));
  // The literal path pins the result, since the line above would still pass if GetFullPath and the
  // task changed together.
  EXPECT_EQ(task->LocalizationPath(), "Assets/Android/Localization");
}

// Links are followed, but a link back to a folder the scan is inside of ends there.
TEST(DevLoadFileIndicesTaskTest, SymbolicLinkLoopsAreNotFollowed) {
  test::TempDir project;
  const fs::path localization = project.path() / "Localization";
  // Asset names are relative to this folder, so en_US/ui/a.png is indexed as "ui/a.png".
  const fs::path language = localization / "en_US";
  Write(language / "ui" / "a.png");
  Write(language / "top.txt");
  Write(project.path() / "shared" / "b.png");
  // Relative targets resolve from the link's own folder: ".." in ui and "../.." in ui/deeper both
  // lead to en_US. "root" leads one level higher, to Localization. "shared" leads outside the tree
  // and is followed, but its "back" link returns to en_US, which the scan is still inside of.
  fs::create_directory_symlink("..", language / "ui" / "loop");
  fs::create_directories(language / "ui" / "deeper");
  fs::create_directory_symlink("../..", language / "ui" / "deeper" / "up");
  fs::create_directory_symlink(localization, language / "ui" / "root");
  fs::create_directory_symlink(project.path() / "shared", language / "shared");
  fs::create_directory_symlink(language, project.path() / "shared" / "back");

  auto task = std::make_shared<DevLoadFileIndicesTask>(localization.string(),
                                                       Tessary::Language::FromString("en_US"),
                                                       Tessary::Resolution::Autofit());
  auto finished = RunToEnd([&](const ACTION_SYSOBJECT& callback) {
    // The listener goes in before Run so that the finish cannot be missed.
    task->FinishedEvent.AddListener(callback);
    task->Run();
  });
  ASSERT_EQ(finished, task);
  EXPECT_TRUE(task->Success());
  const auto& indices = task->ResIndices();
  for (const char* asset : {"ui/a.png", "top.txt", "shared/b.png"}) {
    EXPECT_TRUE(indices->HasAssetInfo(asset)) << asset;
  }
  // Each of these names would reach a real file if its link were followed once: ui/loop/ui/a.png
  // is en_US/ui/a.png again. Their absence shows that the scan stops at the link itself, not after
  // one extra round.
  for (const char* asset : {"ui/loop/ui/a.png", "ui/deeper/up/top.txt", "shared/back/top.txt",
                            "ui/root/en_US/top.txt"}) {
    EXPECT_FALSE(indices->HasAssetInfo(asset)) << asset;
  }
}

}  // namespace
