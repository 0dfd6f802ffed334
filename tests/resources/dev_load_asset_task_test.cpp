/*
 * Runs the develop-mode loader on small files in the application's Resources folder and steps the
 * player frame by frame to see what each step loads and raises. Start builds a task, hooks its
 * events to the shared events_ list and runs it; each Step then moves it on by one frame. The
 * tests compare that list with the task's counts, errors and loaded assets. The files are written
 * once for the suite, so tests should leave them unchanged.
 */
#include "resources/dev_load_asset_task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "engine_fixture.h"
#include "runtime/assets/prefab.h"
#include "runtime/assets/text_asset.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/file_system.h"

namespace {

using Tessary::DevLoadAssetTask;
using Tessary::ResBundleIndices;
using test::EngineEnvironment;
using ::testing::ElementsAre;

// Registered during static initialization, so it is in place before the tests run. GoogleTest
// takes ownership of the environment, so nothing here deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

// A task whose cancel can be asked for, as a subclass may.
class CancelableDevLoadAssetTask : public DevLoadAssetTask {
 public:
  // Only sets the flag; the task acts on it at its next step.
  void Cancel() { m_NeedCanceled = true; }
};

class DevLoadAssetTaskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto resources = EngineEnvironment::AppFolder() / "Resources";
    std::filesystem::create_directories(resources);
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(resources / "greeting.txt", "hello", false));
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(resources / "hero.prefab",
                                                    R"({"name": "Hero"})", false));
    // This file exists but is cut off after the brace, so it fails while being read, unlike
    // "ghost", which has no file.
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(resources / "broken.prefab", "{", false));
  }

  // The listeners are added before Run, so an event raised inside Run would be recorded too.
  std::shared_ptr<CancelableDevLoadAssetTask> Start(const std::vector<std::string>& names) {
    auto task = std::make_shared<CancelableDevLoadAssetTask>();
    task->Init(names, indices_, "Assets/WendMoor");
    task->PreFinishedEvent.AddListener([this](const auto&) { events_.push_back("pre"); });
    task->FinishedEvent.AddListener([this](const auto&) { events_.push_back("finished"); });
    task->PostFinishedEvent.AddListener([this](const auto&) { events_.push_back("post"); });
    // The task is captured as a raw pointer because a shared one, held by the task's own event,
    // would keep the task alive in a cycle.
    task->ProcessEvent.AddListener([this, raw = task.get()](const auto& sender) {
      EXPECT_EQ(sender.get(), raw);
      events_.push_back("process " + raw->CurLoadAssetName());
    });
    task->Run();
    return task;
  }
  void Step() { EngineEnvironment::player->Step(1.0f / 60.0f); }

  void SetUp() override {
    // The record names a Prefabs folder, but the file lies directly in Resources, so the load must
    // succeed without that folder.
    indices_->BuildAssetInfo("hero", "Prefabs/hero.prefab",
                             Tessary::AssetInfo::StorageMode::Native);
  }

  std::shared_ptr<ResBundleIndices> indices_ = std::make_shared<ResBundleIndices>();
  std::vector<std::string> events_;
};

TEST_F(DevLoadAssetTaskTest, LoadsOneBuiltInResourcePerFrameAndNamesWhatIsMissing) {
  rt::LogCapture log;
  const auto task = Start({"greeting", "", "ghost", "hero", "broken"});
  EXPECT_EQ(task->TotalRequestAssetCount(), 4) << "the empty name is dropped";
  EXPECT_TRUE(task->NeedCache());
  EXPECT_TRUE(events_.empty()) << "nothing within Run";

  Step();
  EXPECT_THAT(events_, ElementsAre("process greeting"));
  // The missing "ghost" uses up a frame of its own, but raises no process event and leaves the
  // count at 1.
  Step();
  EXPECT_EQ(task->CurAssetCount(), 1);
  EXPECT_THAT(task->ErrorList(), ElementsAre("ghost"));
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Can't Load Asset in Assets/WendMoor/ghost"));
  Step();
  EXPECT_EQ(task->CurLoadAssetName(), "hero");
  EXPECT_FALSE(task->Finished());
  // The last name fails, and the task still finishes on this step with pre, finished and post in
  // that order. Failed names are reported through ErrorList and do not hold back the finish.
  Step();
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Can't Load Asset in Assets/WendMoor/broken"));
  EXPECT_TRUE(task->Finished()) << "done on the step that empties the queue";
  EXPECT_THAT(events_, ElementsAre("process greeting", "process hero", "pre", "finished", "post"));
  EXPECT_THAT(task->ErrorList(), ElementsAre("ghost", "broken"));

  const auto& loaded = task->LoadedAssetList();
  ASSERT_EQ(loaded.GetCount(), 2);
  const auto* greeting = dynamic_cast<const rt::TextAsset*>(loaded.GetValue("greeting").get());
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(greeting->bytes(), "hello");
  EXPECT_NE(dynamic_cast<const rt::Prefab*>(loaded.GetValue("hero").get()), nullptr);
  // "broken" came after "hero", so a failed load leaves the last loaded asset in place.
  EXPECT_TRUE(task->CurLoadAsset() == loaded.GetValue("hero"));

  // The project path of a registered asset comes from its record.
  log.Clear();
  // "lost" has a record but no file, so its warning shows the record's path. "ghost" had no record
  // and was reported by its bare name.
  indices_->BuildAssetInfo("lost", "Prefabs/lost.prefab", Tessary::AssetInfo::StorageMode::Native);
  const auto lost = Start({"lost"});
  Step();
  EXPECT_TRUE(log.Contains(rt::LogType::Warning,
                           "Can't Load Asset in Assets/WendMoor/Prefabs/lost.prefab"));
}

TEST_F(DevLoadAssetTaskTest, RepeatedNamesLoadOnceAndNothingAtAllFinishesOnTheFirstStep) {
  const auto task = Start({"greeting", "greeting"});
  Step();
  Step();
  EXPECT_TRUE(task->Finished());
  EXPECT_EQ(task->CurAssetCount(), 1);
  EXPECT_TRUE(task->ErrorList().empty()) << "a repeated name is no error";
  EXPECT_THAT(events_, ElementsAre("process greeting", "pre", "finished", "post"));

  events_.clear();
  // With no names there is nothing to process, but listeners still get the full finishing
  // sequence, so a caller waiting for it is not left hanging.
  const auto empty = Start({});
  EXPECT_EQ(empty->TotalRequestAssetCount(), 0);
  Step();
  EXPECT_TRUE(empty->Finished());
  EXPECT_THAT(events_, ElementsAre("pre", "finished", "post"));
}

TEST_F(DevLoadAssetTaskTest, ACancelRaisesNoFinishAndForgetsTheRest) {
  const auto task = Start({"greeting", "hero"});
  Step();
  // The cancel falls between two frames, after "greeting" has loaded. The next step ends the task
  // with pre and post but no finished, and "hero" is never loaded.
  task->Cancel();
  Step();
  EXPECT_TRUE(task->Finished());
  EXPECT_THAT(events_, ElementsAre("process greeting", "pre", "post"));
  EXPECT_EQ(task->CurAssetCount(), 1);
  // One more frame shows that the ended task does not pick up "hero" later.
  Step();
  EXPECT_EQ(task->CurAssetCount(), 1);
}

TEST(LoadTaskTest, ErrorsAndCountsFollowTheirRules) {
  DevLoadAssetTask task;
  rt::LogCapture log;
  task.AddtoError("");
  // The empty names are neither listed nor logged: four names are passed in over two calls, and
  // two errors come out.
  task.AddtoErrorRange(std::vector<std::string>{"a", "", "b"});
  EXPECT_THAT(task.ErrorList(), ElementsAre("a", "b"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "b"));
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
  // A negative total is clamped to zero.
  task.SetTotalRequestAssetCount(-3);
  EXPECT_EQ(task.TotalRequestAssetCount(), 0);
  task.SetNeedCache(false);
  EXPECT_FALSE(task.NeedCache());
  EXPECT_EQ(task.MaxLoadingSession(), 6);
  // An empty name list is not what is refused here, since Start({}) gets through Init above; what
  // differs is the null indices and the empty path.
  EXPECT_THROW(task.Init({}, nullptr, ""), Tessary::ArgumentException);
}

}  // namespace
