/*
 * Runs UpdateFilesTask against a test HTTP server and a real data folder, and checks which files
 * it asks for, writes or refuses. A test builds an index out of Line rows, writes it to
 * Version/U.bytes and lets StepUntil drive the task until FinishedEvent fires. The outcome is read
 * back from three places: the task's counters and lists, the files on disk and the requests the
 * server recorded. The data folder is shared between tests, so the fixture removes it before and
 * after a test.
 */
#include "resources/update_files_task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/file_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/net/web_settings.h"
#include "temp_dir.h"
#include "test_http_server.h"
#include "update_environment.h"

// Package names carry their content hash, as on devices.
namespace {

using test::EngineEnvironment;
using namespace Tessary;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Registered while statics are initialized, because GoogleTest wants its environments added before
// the tests start. GoogleTest owns the object and deletes it, so nothing here may.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::UpdateEnvironment(true));

std::string Md5(const std::string& bytes) { return FileUtil::StringMD5(bytes); }

// Builds one index row: name, hash, MD5 of the body, size and two empty fields, parted by tabs. A
// size of -2 means "use the body's length", which leaves -1 free as a really negative size.
// Line("a.x", "h1", "ay") has size 2, while passing 10 with a 5000-byte body makes a row that lies
// about its size.
std::string Line(const std::string& name, const std::string& hash, const std::string& body,
                 int size = -2) {
  return name + "\t" + hash + "\t" + Md5(body) + "\t" +
         std::to_string(size == -2 ? static_cast<int>(body.size()) : size) + "\t\t\n";
}

std::shared_ptr<BundleFileInfo> Record(const std::string& name, const std::string& hash) {
  return BundleFileInfo::FromCsv(name + "\t" + hash + "\tMD5\t1\t\t");
}

std::filesystem::path Data(const std::string& name) {
  return EngineEnvironment::DataFolder() / name;
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper but not the
// test that called it.
void Write(const std::filesystem::path& path, const std::string& content) {
  // Takes the path of the file itself, which WriteFile then writes to, so the call must make the
  // folders above it and not a folder of that name.
  ASSERT_TRUE(FileUtil::CreateDirectory(path.string()));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, content, false));
}

class UpdateFilesTaskTest : public ::testing::Test {
 protected:
  // remove_all accepts a path that does not exist, and it removes a symbolic link without
  // following it, so a linked directory keeps its contents.
  void SetUp() override { std::filesystem::remove_all(EngineEnvironment::DataFolder()); }
  void TearDown() override { SetUp(); }

  std::shared_ptr<UpdateFilesTask> Run(const std::string& index,
                                       FilterDownloadCallback filter = nullptr) {
    Write(Data("Version/U.bytes"), index);
    auto update = std::make_shared<UpdateFilesTask>(server.Url("/c"),
                                                    EngineEnvironment::DataFolder().string(),
                                                    Data("Version/U.bytes").string(), "", filter);
    bool finished = false;
    // Captures by reference: a shared_ptr copy held by the task's own event would keep the task
    // alive for good. In return, the locals must still exist when the event fires.
    update->FinishedEvent.AddListener([&](const std::shared_ptr<rt::SystemObject>& sender) {
      EXPECT_EQ(sender.get(), update.get());
      finished = true;
    });
    update->Run();
    // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(EngineEnvironment::StepUntil([&] { return finished; }));
    return update;
  }

  // GoogleTest makes a new fixture object for each test, so replies and recorded requests do not
  // carry over from one to the next.
  test::TestHttpServer server;
};

// The hash goes between stem and extension, so bin.x with ab12 becomes bin.ab12.x; a name without
// an extension gets it at the end. With an empty hash the two sides differ: the remote name stays
// bin.x, the local one keeps both dots, bin..x.
TEST_F(UpdateFilesTaskTest, HashBearingNamesOnTheDeviceAndTheServer) {
  struct Case {
    const char* name;
    const char* hash;
    const char* remote;
    const char* local;
  };
  const Case cases[] = {
      {"bin.x", "ab12", "https://h/base/bin.ab12.x", "/data/Android/bin.ab12.x"},
      {"bin.x", "", "https://h/base/bin.x", "/data/Android/bin..x"},
      {"ui/panel.x", "cd", "https://h/base/ui/panel.cd.x", "/data/Android/ui/panel.cd.x"},
      {"README", "ab12", "https://h/base/README.ab12", "/data/Android/README.ab12"},
  };
  UpdateFilesTask update("https://h/base", "/data/Android", "/data/Android/i.bytes", "", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(update.BuildRemote(*Record(c.name, c.hash)), c.remote);
    EXPECT_EQ(update.BuildLocal(*Record(c.name, c.hash)), c.local);
  }
}

// a.x is on disk with the right body, b.x with a wrong one, c.x is missing, and d.x is missing but
// dropped by the filter. So three records are selected, two are downloaded, and the total size is
// 3 + 3 = 6 bytes.
TEST_F(UpdateFilesTaskTest, DownloadsOnlyMissingOrDifferentFilesAfterOneContinueFrame) {
  server.SetReply("/c/b.h2.x", test::Reply{200, {}, "bee"});
  server.SetReply("/c/c.h3.x", test::Reply{200, {}, "sea"});
  Write(Data("a.h1.x"), "ay");
  Write(Data("b.h2.x"), "stale");
  const std::string index = Line("a.x", "h1", "ay") + Line("b.x", "h2", "bee") +
                            Line("c.x", "h3", "sea") + Line("d.x", "h4", "dee");

  Write(Data("Version/U.bytes"), index);
  // Done by hand and not through Run, because the extra listeners must be in place before the task
  // starts.
  auto update = std::make_shared<UpdateFilesTask>(
      server.Url("/c"), EngineEnvironment::DataFolder().string(), Data("Version/U.bytes").string(),
      "", [](const FileIndices::Records& remote) {
        return FileIndices::Records(remote.begin(), remote.begin() + 3);
      });
  int continued = 0;
  int progress = 0;
  bool finished = false;
  update->ContinueEvent.AddListener([&](const std::shared_ptr<rt::SystemObject>& sender) {
    EXPECT_EQ(sender.get(), update.get());
    // The event has to come before the first download, so the server must not have seen a request
    // yet.
    EXPECT_EQ(server.requests().size(), 0u);
    ++continued;
  });
  update->ProcessEvent.AddListener([&](const std::shared_ptr<rt::SystemObject>& sender) {
    EXPECT_EQ(sender.get(), update.get());
    ++progress;
  });
  update->FinishedEvent.AddListener(
      [&](const std::shared_ptr<rt::SystemObject>&) { finished = true; });
  update->Run();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return finished; }));

  EXPECT_TRUE(update->Success());
  EXPECT_EQ(continued, 1);
  EXPECT_GT(progress, 0);
  EXPECT_EQ(update->BundleFileInfo().size(), 3u);
  EXPECT_EQ(update->TotalFileCount(), 2);
  EXPECT_EQ(update->ProcessFileCount(), 2);
  EXPECT_EQ(update->TotalFileSize(), 6);
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(Data("b.h2.x")).value(), "bee");
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(Data("c.h3.x")).value(), "sea");
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Data("d.h4.x")));
  std::vector<std::string> paths;
  for (const auto& request : server.requests()) paths.push_back(request.path);
  // Sorted so that the check does not depend on which download was made first.
  std::sort(paths.begin(), paths.end());
  EXPECT_THAT(paths, ElementsAre("/c/b.h2.x", "/c/c.h3.x"));
}

TEST_F(UpdateFilesTaskTest, OneBadRecordRefusesTheWholeIndexBeforeAnyDownload) {
  test::TempDir outside;
  std::filesystem::create_directories(EngineEnvironment::DataFolder());
  // The text of "link/evil.x" looks harmless; it takes a look at the file system to see that it
  // leads out of the data folder. Run does not clear that folder, so the link lasts through all
  // the cases.
  std::filesystem::create_directory_symlink(outside.path(), Data("link"));
  struct Case {
    const char* what;
    std::string line;
  };
  // The hash becomes part of the file name, so it can climb out of the folder just as the name can
  // and gets cases of its own.
  const Case cases[] = {
      {"parent name", Line("../evil.x", "h", "x")},
      {"nested parent name", Line("ui/../../evil.x", "h", "x")},
      {"absolute name", Line("/tmp/evil.x", "h", "x")},
      {"backslash", Line("..\\evil.x", "h", "x")},
      {"colon", Line("c:evil.x", "h", "x")},
      {"empty part", Line("ui//evil.x", "h", "x")},
      {"dot part", Line("./evil.x", "h", "x")},
      {"control character", Line("evil\x01.x", "h", "x")},
      {"through a link", Line("link/evil.x", "h", "x")},
      {"parent hash", Line("evil.x", "../..", "x")},
      {"hash climbing out", Line("evil.x", "a/../../../b", "x")},
      {"hash with colon", Line("evil.x", "c:", "x")},
      {"negative size", Line("evil.x", "h", "x", -1)},
  };
  // With this reply in place good.x could be downloaded, so its absence shows that one bad row
  // stops the good row before it too.
  server.SetReply("/c/good.h.x", test::Reply{200, {}, "good"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture per case, so that the message of an earlier case cannot satisfy this one.
    rt::LogCapture log;
    auto update = Run(Line("good.x", "h", "good") + c.line);
    EXPECT_FALSE(update->Success());
    EXPECT_EQ(update->TotalFileCount(), 0);
    EXPECT_TRUE(update->BundleFileInfo().empty());
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "refused the update index"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(rt::FileSystem::Current().Exists(Data("good.h.x")));
  }
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));

  // The same index without the bad record goes ahead.
  EXPECT_TRUE(Run(Line("good.x", "h", "good"))->Success());
}

// 40000 rows arrive as 16384 + 16384 + 7232. The filter keeps the first of each batch, which
// selects rows 0, 16384 and 32768. No replies are set for those files, so the test checks the
// selection and not Success().
TEST_F(UpdateFilesTaskTest, ALargeIndexReachesTheFilterInBatchesInItsOrder) {
  constexpr int kRecords = 40000;
  std::string index;
  for (int i = 0; i < kRecords; ++i) index += Line("p" + std::to_string(i) + ".x", "h", "");
  std::vector<std::size_t> batches;
  std::vector<std::string> seen;
  auto update = Run(index, [&](const FileIndices::Records& remote) {
    batches.push_back(remote.size());
    for (const auto& record : remote) seen.push_back(record->FileName());
    return FileIndices::Records(remote.begin(), remote.begin() + 1);
  });
  EXPECT_THAT(batches, ElementsAre(16384u, 16384u, 7232u));
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kRecords));
  // Samples rows 0, 9999, 19998, 29997 and 39996, which between them fall in all three batches.
  for (int i = 0; i < kRecords; i += 9999) EXPECT_EQ(seen[i], "p" + std::to_string(i) + ".x");
  std::vector<std::string> selected;
  for (const auto& record : update->BundleFileInfo()) selected.push_back(record->FileName());
  EXPECT_THAT(selected, ElementsAre("p0.x", "p16384.x", "p32768.x"));
}

TEST_F(UpdateFilesTaskTest, AFileFailingThreeTimesIsListedAndTheOthersStay) {
  server.SetReply("/c/a.h1.x", test::Reply{200, {}, "ay"});
  server.SetReply("/c/b.h2.x", test::Reply{500, {}, "no"});
  auto update = Run(Line("a.x", "h1", "ay") + Line("b.x", "h2", "bee"));
  EXPECT_FALSE(update->Success());
  EXPECT_EQ(update->ProcessFileCount(), 1);
  EXPECT_THAT(update->ErrorList(), ElementsAre(HasSubstr("Failed Download")));
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(Data("a.h1.x")).value(), "ay");
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Data("b.h2.x")));
  int attempts = 0;
  // Adds 1 for a request for b and 0 for others, so the download of a does not count as an
  // attempt.
  for (const auto& request : server.requests()) attempts += request.path == "/c/b.h2.x";
  EXPECT_EQ(attempts, 3);
}

// The cap acts at two points. A row that declares 5000 bytes against a cap of 1000 gets the index
// refused with no request made; a row that declares 10 passes that check, and the limit then
// applies to the body itself.
TEST_F(UpdateFilesTaskTest, DownloadsAreCappedAtTheLargestBodyAccepted) {
  const std::uint64_t cap = rt::WebSettings::MaxBodyBytes();
  rt::WebSettings::SetMaxBodyBytes(1000);
  server.SetReply("/c/a.h1.x", test::Reply{200, {}, std::string(5000, 'a')});
  {
    rt::LogCapture log;
    auto refused = Run(Line("a.x", "h1", std::string(5000, 'a')));
    EXPECT_FALSE(refused->Success());
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "refused the update index"));
    EXPECT_TRUE(server.requests().empty());
  }
  // A record that understates its size: the body is cut off at the cap.
  auto cut = Run(Line("a.x", "h1", std::string(5000, 'a'), 10));
  EXPECT_FALSE(cut->Success());
  EXPECT_EQ(cut->ErrorList().size(), 1u);
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Data("a.h1.x")));
  // The cap is static and would stay at 1000 for later tests. The checks above are EXPECTs, which
  // do not return early, so a failed one still reaches this line.
  rt::WebSettings::SetMaxBodyBytes(cap);
}

}  // namespace
