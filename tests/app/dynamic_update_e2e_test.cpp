/*
 * Plays whole start-ups of the host against a local content service and checks the files, events,
 * version and package records an update leaves behind. The suite set-up packs the shipped content
 * once and publishes several updates into one served folder. A test then sets the service's
 * replies, runs PlayStartUp with the version URL to make the check and update, and often runs it
 * again with an empty URL to see what a plain start reads from disk. The data folder and the
 * replies are cleared before and after each test, while the service and the published files are
 * shared by the suite.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/content_service.h"
#include "runtime/core/debug_log.h"
#include "update_fixture.h"

namespace {

using Quillory::ContentService;
using test::EngineEnvironment;
using test::Hashed;
using test::PublishedUpdate;
using test::SourceFiles;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::UpdateEnvironment);

// The same size and seed give the same bytes on every call. Shipped() depends on this: it is
// packed once as 7.1.0 and again as 7.1.3, and the two must match for an update that selects
// nothing.
std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Shipped 7.1.0: packages bin.x, local.x, ui.x and art.x.
SourceFiles Shipped() {
  return {{"bin/main.bytes", "print('shipped')"},
          {"local/en.txt", "hello"},
          {"ui/panel.bytes", "panel"},
          {"art/big.bytes", Noise(1 << 20, 1)}};
}

// An update that changes bin.x and art.x and adds new.x.
SourceFiles Changed() {
  SourceFiles files = Shipped();
  files["bin/main.bytes"] = "print('updated')";
  // 5 << 19 is 2,621,440 bytes, or 2.5 MiB, against 1 MiB in the shipped content. The progress
  // test relies on this size when it expects a total of 2 whole MiB.
  files["art/big.bytes"] = Noise(5 << 19, 2);
  files["new/extra.bytes"] = "extra";
  return files;
}

// Row fields hold the literal text of the reply, so a string value needs its own quotes, while a
// bare false stays a boolean.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class DynamicUpdateEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shipped_ = std::make_unique<std::map<std::string, std::string>>();
    const Quillory::PackResult packed =
        test::PackTree(Shipped(), EngineEnvironment::StreamingFolder(), "7.1.0");
    for (const auto& record : packed.index.FileList()) {
      (*shipped_)[record->FileName()] = record->ContentHash();
    }
    root_ = std::make_unique<test::TempDir>();
    changed_ = test::PublishUpdate(Changed(), root_->path(), "Android", "7.1.12");
    same_ = test::PublishUpdate(Shipped(), root_->path(), "Android", "7.1.3");
    // The added line is a record whose name climbs two folders up. The table expects this index to
    // load and then be refused, with no package left in the data folder.
    hostile_ =
        test::PublishUpdate(Changed(), root_->path(), "Android", "7.1.13",
                            "\n../../evil.x\tab12\t0123456789ABCDEF0123456789ABCDEF\t5\t\t\n");
    // The index of 7.1.12 published under a name its digest does not match.
    std::filesystem::copy_file(
        root_->path() / changed_.IndexName("Android"),
        root_->path() / ("Android_7.1.12_" + std::string(kWrongMd5) + ".bytes"));
    std::filesystem::copy_file(
        root_->path() / changed_.IndexName("Android"),
        root_->path() / ("Android_7.1.12_" + Upper(changed_.md5) + ".bytes"));
    service_ = std::make_unique<ContentService>();
    service_->Serve("/", root_->path());
    // Served a second time below the version path for replies that name no host, whose files are
    // then looked for next to the version check.
    service_->Serve(std::string(ContentService::kVersionPath) + "/", root_->path());
  }
  static void TearDownTestSuite() {
    service_.reset();
    root_.reset();
  }
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // Deleting the data folder makes the next start a first start, which reads version 0.0.0 and
  // uses the shipped packages. The table test also calls this before each row.
  static void Reset() {
    std::filesystem::remove_all(EngineEnvironment::DataFolder());
    service_->ClearRows();
  }

  static ContentService::VersionRow Offer(const PublishedUpdate& update, bool withHost = true) {
    ContentService::VersionRow row;
    row.version = Quoted(update.version);
    row.md5 = Quoted(update.md5);
    if (withHost) row.host = Quoted(service_->Url(""));
    return row;
  }

  // The data-folder files a complete update to `update` leaves.
  static std::vector<std::string> UpdatedFiles(const PublishedUpdate& update) {
    // local.x and ui.x are the same in the update and are not downloaded, so three packages remain
    // next to the four version files.
    std::vector<std::string> files = {"Version/FileIndex.bytes", "Version/FileIndex_Update.bytes",
                                      "Version/FileIndex_Updated.bytes", "Version/Version.bytes"};
    for (const char* package : {"art.x", "bin.x", "new.x"}) {
      files.push_back(Hashed(package, update.hashes.at(package)));
    }
    std::sort(files.begin(), files.end());
    return files;
  }
  // Must agree with the paths the client requests, because failures and request counts are kept by
  // path. For art.x of 7.1.12 it is /Android_7.1.12/ followed by the hashed file name.
  static std::string PackagePath(const PublishedUpdate& update, const std::string& package) {
    return "/Android_" + update.version + "/" + Hashed(package, update.hashes.at(package));
  }

  // Has the 32 hex digits of a real MD5, so only its value is wrong.
  static constexpr const char* kWrongMd5 = "0123456789abcdef0123456789abcdef";
  static inline std::unique_ptr<std::map<std::string, std::string>> shipped_;
  static inline std::unique_ptr<test::TempDir> root_;
  static inline PublishedUpdate changed_;
  static inline PublishedUpdate same_;
  static inline PublishedUpdate hostile_;
  static inline std::unique_ptr<ContentService> service_;
};

TEST_F(DynamicUpdateEndToEnd, VersionServiceRepliesTable) {
  // One reply of the service with everything expected after it. files and events are complete
  // lists, so an extra file or event fails the row as much as a missing one.
  struct Row {
    std::string name;
    ContentService::VersionRow reply;
    std::function<std::unique_ptr<test::HookedFileSystem>()> fault;
    bool result;
    std::vector<std::string> files;
    std::string version;  // what the next start reads
    std::vector<std::string> events;
    std::string logged;  // an error the row must log, if any
  };
  const std::vector<std::string> indexOnly = {"Version/FileIndex_Update.bytes"};
  const std::vector<std::string> done = UpdatedFiles(changed_);
  const std::vector<std::string> doneEvents = {"DFileIndices=true", "DynamicUpdateSuccess=7.1.12"};
  const auto without = [](std::vector<std::string> files, const std::vector<std::string>& gone) {
    for (const std::string& name : gone) std::erase(files, name);
    return files;
  };
  const std::string art = Hashed("art.x", changed_.hashes.at("art.x"));
  const auto failArt = [&](int times) {
    return [times] {
      service_->FailNext(PackagePath(changed_, "art.x"), times);
      return std::unique_ptr<test::HookedFileSystem>();
    };
  };

  ContentService::VersionRow noUpdate;
  noUpdate.update = "false";
  ContentService::VersionRow stringTrue = Offer(changed_);
  stringTrue.update = Quoted("true");
  ContentService::VersionRow upper = Offer(changed_);
  upper.md5 = Quoted(Upper(changed_.md5));
  ContentService::VersionRow wrongMd5 = Offer(changed_);
  wrongMd5.md5 = Quoted(kWrongMd5);
  ContentService::VersionRow serviceDown = Offer(changed_);
  serviceDown.status = 500;

  // A reply without an offer, and even status 500, counts as a successful check with nothing to
  // do. A package gets three attempts, so three failures end the update and two do not; after a
  // failed one the index and the packages already fetched stay for the next check. The two
  // write-failure rows expect result false together with the success event, so that event does not
  // show that the version was saved. They also fix the order of writes: losing
  // FileIndex_Updated.bytes leaves FileIndex.bytes and Version.bytes unwritten too, while losing
  // Version.bytes affects it alone.
  const std::vector<Row> rows = {
      {"no update", noUpdate, nullptr, true, {}, "0.0.0", {}, ""},
      {"service answers 500", serviceDown, nullptr, true, {}, "0.0.0", {}, ""},
      {"update with host", Offer(changed_), nullptr, true, done, "7.1.12", doneEvents, ""},
      {"update without host", Offer(changed_, false), nullptr, true, done, "7.1.12", doneEvents,
       ""},
      {"update as the string true", stringTrue, nullptr, true, {}, "0.0.0", {}, ""},
      {"md5 in upper case", upper, nullptr, true, done, "7.1.12", doneEvents, ""},
      {"wrong index md5",
       wrongMd5,
       nullptr,
       false,
       {},
       "0.0.0",
       {"DFileIndices=false"},
       "Error Load FileIndex Failed."},
      {"index with a hostile name",
       Offer(hostile_),
       nullptr,
       false,
       indexOnly,
       "0.0.0",
       {"DFileIndices=true", "DynamicUpdateFailed=7.1.13"},
       "refused the update index"},
      {"download fails on all three attempts",
       Offer(changed_),
       failArt(3),
       false,
       without(done, {art, "Version/FileIndex.bytes", "Version/FileIndex_Updated.bytes",
                      "Version/Version.bytes"}),
       "0.0.0",
       {"DFileIndices=true", "DynamicUpdateFailed=7.1.12"},
       "Failed Download"},
      {"download succeeds on its third attempt", Offer(changed_), failArt(2), true, done, "7.1.12",
       doneEvents, ""},
      {"nothing selected",
       Offer(same_),
       nullptr,
       true,
       indexOnly,
       "0.0.0",
       {"DFileIndices=true", "DynamicUpdateSuccess=7.1.3"},
       ""},
      {"version write fails", Offer(changed_),
       [] { return std::make_unique<test::FailingWrites>("Version.bytes.tmp"); }, false,
       without(done, {"Version/Version.bytes"}), "0.0.0", doneEvents,
       "could not write the local version 7.1.12"},
      {"record write fails", Offer(changed_),
       [] { return std::make_unique<test::FailingWrites>("FileIndex_Updated.bytes.tmp"); }, false,
       without(done, {"Version/FileIndex.bytes", "Version/FileIndex_Updated.bytes",
                      "Version/Version.bytes"}),
       "0.0.0", doneEvents, ""},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    service_->SetDefaultRow(row.reply);
    test::RecordedEvents events;
    rt::LogCapture log;
    test::StartOutcome first;
    {
      // The fault lives in this block, so it is gone before the second start reads the folder.
      std::unique_ptr<test::HookedFileSystem> fault = row.fault ? row.fault() : nullptr;
      first = test::PlayStartUp(service_->VersionUrl());
    }
    ASSERT_TRUE(first.updated.has_value());
    EXPECT_EQ(*first.updated, row.result);
    EXPECT_THAT(test::FilesUnder(EngineEnvironment::DataFolder()), ElementsAreArray(row.files));
    EXPECT_THAT(events.events, ElementsAreArray(row.events));
    if (!row.logged.empty()) {
      EXPECT_TRUE(log.Contains(rt::LogType::Error, row.logged));
    }

    service_->ClearRows();
    // An empty URL makes no check, so this start shows what the first one saved.
    const test::StartOutcome next = test::PlayStartUp("");
    EXPECT_EQ(next.dynamicVersion, row.version);
    // The version decides which records count. When the version write fails, the new packages and
    // FileIndex.bytes are already in the data folder, yet the next start must use the shipped
    // records from the streaming folder.
    const bool updated = row.version == "7.1.12";
    for (const char* package : {"bin.x", "art.x"}) {
      auto record = next.indices->GetBundleFileInfo(package);
      ASSERT_TRUE(record) << package;
      EXPECT_EQ(record->ContentHash(),
                updated ? changed_.hashes.at(package) : shipped_->at(package))
          << package;
      EXPECT_EQ(record->LocationPath(), updated ? EngineEnvironment::engine->PersisDataUrl()
                                                : EngineEnvironment::engine->StreamAssetsUrl());
    }
    EXPECT_EQ(next.indices->HasBundleFileInfo("new.x"), updated);
  }
  // Reset clears just the data folder between rows, so a file written outside it would still be
  // found here. The search starts at the environment's root because ../../ points above the folder
  // it is joined to.
  EXPECT_THAT(test::FilesUnder(EngineEnvironment::folders->path()),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("evil"))));
}

TEST_F(DynamicUpdateEndToEnd, ReportsDownloadProgressInWholeMiB) {
  service_->SetDefaultRow(Offer(changed_));
  const test::StartOutcome outcome = test::PlayStartUp(service_->VersionUrl());
  ASSERT_TRUE(outcome.updated.value_or(false));
  ASSERT_THAT(outcome.infos, ::testing::Not(IsEmpty()));
  for (const std::string& info : outcome.infos) {
    int done = -1, total = -1, files = -1, totalFiles = -1;
    ASSERT_EQ(std::sscanf(info.c_str(), "bytes:%d/%d, FileCount:%d/%d", &done, &total, &files,
                          &totalFiles),
              4)
        << info;
    // Rebuilding the text fixes both totals, 2 MiB and 3 files, and also catches text after the
    // last number, which sscanf ignores.
    EXPECT_EQ(info,
              "bytes:" + std::to_string(done) + "/2, FileCount:" + std::to_string(files) + "/3");
    EXPECT_LE(done, 2);
    EXPECT_LE(files, 3);
  }
}

TEST_F(DynamicUpdateEndToEnd, NextCheckFetchesOnlyTheFileThatFailed) {
  const auto gets = [](const char* package) {
    return service_->Gets(PackagePath(changed_, package));
  };
  // Earlier tests may have fetched the same path, so the counts below are taken relative to this
  // one.
  const int artBefore = gets("art.x");
  service_->SetDefaultRow(Offer(changed_));
  service_->FailNext(PackagePath(changed_, "art.x"), 3);
  ASSERT_FALSE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(true));
  EXPECT_EQ(gets("art.x"), artBefore + 3);
  const int binGets = gets("bin.x");
  const int newGets = gets("new.x");

  ASSERT_TRUE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(false));
  // Three failed requests and one more make four. bin.x and new.x are found in the data folder and
  // are not requested again.
  EXPECT_EQ(gets("art.x"), artBefore + 4);
  EXPECT_EQ(gets("bin.x"), binGets);
  EXPECT_EQ(gets("new.x"), newGets);
  EXPECT_EQ(test::PlayStartUp("").dynamicVersion, "7.1.12");
}

TEST_F(DynamicUpdateEndToEnd, LaterUpdatesAccumulateAndTheNewestRecordsWin) {
  SourceFiles later = Changed();
  later["bin/main.bytes"] = "print('later')";
  const PublishedUpdate next = test::PublishUpdate(later, root_->path(), "Android", "7.1.20");
  service_->Serve("/", root_->path());
  // Rows are keyed by the last part of the version the client has: 0 for a first start at 0.0.0,
  // 12 after 7.1.12. The first start therefore gets 7.1.12 and the second 7.1.20.
  service_->SetRow("0", Offer(changed_));
  service_->SetRow("12", Offer(next));

  ASSERT_TRUE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(false));
  const test::StartOutcome second = test::PlayStartUp(service_->VersionUrl());
  ASSERT_TRUE(second.updated.value_or(false));
  EXPECT_EQ(second.dynamicVersion, "7.1.20");
  EXPECT_EQ(second.indices->GetBundleFileInfo("bin.x")->ContentHash(), next.hashes.at("bin.x"));
  EXPECT_EQ(second.indices->GetBundleFileInfo("art.x")->ContentHash(), changed_.hashes.at("art.x"));
  // Only bin.x changed between the two updates.
  EXPECT_EQ(service_->Gets(PackagePath(next, "bin.x")), 1);
  EXPECT_EQ(service_->Gets(PackagePath(next, "art.x")), 0);
}

// After the version write of the second update the package it replaced and a partial download
// of another offer go; the scripts' files, files of unknown names and the index files stay.
TEST_F(DynamicUpdateEndToEnd, UpdateRemovesReplacedPackagesAndStaleDownloadsOnly) {
  SourceFiles later = Changed();
  later["bin/main.bytes"] = "print('later')";
  const PublishedUpdate next = test::PublishUpdate(later, root_->path(), "Android", "7.1.21");
  service_->Serve("/", root_->path());
  service_->SetRow("0", Offer(changed_));
  service_->SetRow("12", Offer(next));
  ASSERT_TRUE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(false));

  const std::filesystem::path data = EngineEnvironment::DataFolder();
  // notes.x has no hash in its name and art.x.backup does not end like a package, so they mark
  // where the clean-up has to stop. The fourth file written below, art.0badc0de.x.tmp, is left out
  // because it has to go.
  const std::vector<std::string> kept = {"save/progress.json", "notes.x", "art.x.backup"};
  for (const std::string& file : std::vector<std::string>{"save/progress.json", "notes.x",
                                                          "art.x.backup", "art.0badc0de.x.tmp"}) {
    std::filesystem::create_directories((data / file).parent_path());
    std::ofstream(data / file) << "kept?";
  }
  ASSERT_TRUE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(false));

  std::vector<std::string> expected = {"Version/FileIndex.bytes", "Version/FileIndex_Update.bytes",
                                       "Version/FileIndex_Updated.bytes", "Version/Version.bytes",
                                       Hashed("art.x", next.hashes.at("art.x")),
                                       Hashed("bin.x", next.hashes.at("bin.x")),
                                       Hashed("new.x", next.hashes.at("new.x"))};
  expected.insert(expected.end(), kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_THAT(test::FilesUnder(data), ElementsAreArray(expected));
  const test::StartOutcome restart = test::PlayStartUp("");
  EXPECT_EQ(restart.dynamicVersion, "7.1.21");
  EXPECT_EQ(restart.indices->GetBundleFileInfo("bin.x")->ContentHash(), next.hashes.at("bin.x"));
}

// An update stopped between its merge and its version write leaves the local index complete
// for the target and the version behind. The next check selects nothing and moves the version
// on, instead of leaving it behind for good.
TEST_F(DynamicUpdateEndToEnd, VersionLeftBehindMovesOnWhenNothingIsSelected) {
  service_->SetDefaultRow(Offer(changed_));
  ASSERT_TRUE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(false));
  const std::filesystem::path version = EngineEnvironment::DataFolder() / "Version/Version.bytes";
  // Stands in for the interruption: FileIndex.bytes already has the records of 7.1.12 but the
  // version says 7.1.1.
  std::ofstream(version, std::ios::trunc) << "7.1.1\n";
  ASSERT_EQ(test::PlayStartUp("").dynamicVersion, "7.1.1");

  const int indexGets = service_->Gets("/" + changed_.IndexName("Android"));
  test::RecordedEvents events;
  const test::StartOutcome check = test::PlayStartUp(service_->VersionUrl());
  ASSERT_TRUE(check.updated.value_or(false));
  EXPECT_EQ(check.dynamicVersion, "7.1.12");
  // The index is fetched once more, since comparing it is how the check learns that nothing is
  // left to download.
  EXPECT_EQ(service_->Gets("/" + changed_.IndexName("Android")), indexGets + 1);
  EXPECT_THAT(events.events, ElementsAreArray(std::vector<std::string>{
                                 "DFileIndices=true", "DynamicUpdateSuccess=7.1.12"}));
  EXPECT_EQ(test::PlayStartUp("").dynamicVersion, "7.1.12");
  for (const char* package : {"bin.x", "art.x", "new.x"}) {
    EXPECT_EQ(check.indices->GetBundleFileInfo(package)->ContentHash(), changed_.hashes.at(package));
  }

  // A clean-up stopped after the version write is done by the next check that finds the
  // content complete.
  const std::filesystem::path stale = EngineEnvironment::DataFolder() / Hashed("bin.x", "0ld");
  // The name looks like a hashed bin.x package but matches no current record, so the clean-up
  // treats it as replaced.
  std::ofstream(stale) << "replaced";
  ASSERT_TRUE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(false));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_EQ(test::PlayStartUp("").dynamicVersion, "7.1.12");
}

}  // namespace
