/*
 * Runs the read, generate and merge index tasks on small index files in the environment's data
 * folder. The Run call only starts a task, so a test then steps the engine until the task reports
 * its end, and after that reads the task's result or the file it left. Index content comes from
 * Records and is put on disk by a task or by MergeIntoFileIndices. The tests use different file
 * names or subfolders, so none sees the files of another.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/file_util.h"
#include "engine_fixture.h"
#include "resources/generate_indices_task.h"
#include "resources/index_file_io.h"
#include "resources/merge_indices_task.h"
#include "resources/read_file_indices_task.h"
#include "runtime/core/debug_log.h"

namespace {

using test::EngineEnvironment;
using namespace Tessary;

// Initialising this constant registers the environment before RUN_ALL_TESTS starts, which is when
// GoogleTest sets environments up. GoogleTest owns the object and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

std::shared_ptr<FileIndices> Records(std::initializer_list<const char*> names) {
  auto indices = std::make_shared<FileIndices>();
  // The fifth field, the asset list, stays empty, so these records name packages without assets.
  for (const char* name : names) indices->AddLine(std::string(name) + "\th\tM\t1\t\t");
  return indices;
}

std::string Path(const char* name) { return (EngineEnvironment::DataFolder() / name).string(); }

// The listener is added before Run, so a task that finishes inside Run is noticed too. The result
// is false when StepUntil gives up first.
template <class T>
bool RunToEnd(const std::shared_ptr<T>& task) {
  bool finished = false;
  task->FinishedEvent.AddListener([&](const std::shared_ptr<rt::SystemObject>& sender) {
    EXPECT_EQ(sender.get(), task.get());
    finished = true;
  });
  task->Run();
  return EngineEnvironment::StepUntil([&] { return finished; });
}

TEST(IndexTasksTest, ReadOfOnlyMalformedLinesGivesNone) {
  ASSERT_TRUE(FileUtil::CreateDirectory(Path("bad.bytes")));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(Path("bad.bytes"), "x\ny\n", false));
  auto read = std::make_shared<ReadFileIndicesTask>(Path("bad.bytes"));
  read->Run();
  EXPECT_TRUE(EngineEnvironment::StepUntil([&] { return read->IsDone(); }));
  EXPECT_FALSE(read->FileIndices());
}

TEST(IndexTasksTest, GenerateTwiceKeepsOneRecordPerNameAndEmptyListTouchesNothing) {
  const std::string file = Path("FileIndex_Updated.bytes");
  auto empty = std::make_shared<GenerateIndicesTask>(file, Records({}), Version::FromString("7.1.1"));
  ASSERT_TRUE(RunToEnd(empty));
  EXPECT_TRUE(empty->Success());
  EXPECT_FALSE(rt::FileSystem::Current().Exists(file));

  // The second round repeats a.x, so four names in two rounds must leave three records: a.x at
  // index 0, c.x at index 2 and b.x between them.
  for (auto names : {Records({"a.x", "b.x"}), Records({"c.x", "a.x"})}) {
    auto task = std::make_shared<GenerateIndicesTask>(file, names, Version::FromString("7.1.1"));
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_TRUE(task->Success());
  }
  auto read = ReadFileIndicesFile(file);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->FileList().size(), 3u);
  EXPECT_EQ(read->FileList()[0]->FileName(), "a.x");
  EXPECT_EQ(read->FileList()[2]->FileName(), "c.x");
}

TEST(IndexTasksTest, MergeAppendsToBackupOfMissingMainIndex) {
  const std::string main = Path("merge/FileIndex.bytes");
  const std::string added = Path("merge/FileIndex_Updated.bytes");
  ASSERT_TRUE(MergeIntoFileIndices(main, Records({"old.x"}).get()).success);
  // From here old.x exists only in the .bak file, so finding it in the merged index proves that
  // the backup was read.
  ASSERT_TRUE(rt::FileSystem::Current().Rename(main, main + ".bak"));
  ASSERT_TRUE(MergeIntoFileIndices(added, Records({"new.x"}).get()).success);

  rt::LogCapture log;
  auto merge = std::make_shared<MergeIndicesTask>(main, added, Version::FromString("7.1.2"));
  ASSERT_TRUE(RunToEnd(merge));
  EXPECT_TRUE(merge->Success());
  // The logged count is that of the added file, 1, not the 2 records of the merged index.
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "MergeIndices: Read 1 Indices to Version 7.1.2 From "));
  auto read = ReadFileIndicesFile(main);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->FileList().size(), 2u);
  EXPECT_EQ(read->FileList()[0]->FileName(), "old.x");
  EXPECT_EQ(read->FileList()[1]->FileName(), "new.x");
}

TEST(IndexTasksTest, MergeOfMissingFileFailsAndLeavesMainIndex) {
  const std::string main = Path("missing/FileIndex.bytes");
  ASSERT_TRUE(MergeIntoFileIndices(main, Records({"keep.x"}).get()).success);
  auto before = rt::FileSystem::Current().ReadFile(main);

  auto merge = std::make_shared<MergeIndicesTask>(main, Path("missing/none.bytes"),
                                                  Version::FromString("7.1.2"));
  // A failing task must raise FinishedEvent as well; the failure shows only in Success and Error.
  ASSERT_TRUE(RunToEnd(merge));
  EXPECT_FALSE(merge->Success());
  EXPECT_EQ(merge->Error(), "MergeIndicesTask Read No AssetFileIndices In " +
                                Path("missing/none.bytes"));
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(main).value(), before.value());
}

}  // namespace
