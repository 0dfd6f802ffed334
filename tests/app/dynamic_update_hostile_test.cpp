// The content update against a broken or hostile server, one misbehaviour at a time: each is
// refused or ended within its limit and logged, nothing outside the data folder is written, no
// ".tmp" file stays behind, the shipped game still starts, and a normal update afterwards
// succeeds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/content_service.h"
#include "hostile_replies.h"
#include "raw_tcp_server.h"
#include "resources/http_download_task.h"
#include "runtime/core/debug_log.h"
#include "runtime/net/web_settings.h"
#include "test_http_server.h"
#include "update_fixture.h"

namespace {

using namespace std::chrono_literals;
using Quillory::ContentService;
using Quillory::DynamicUpdateProcessorAsync;
using Tessary::HttpDownloadTask;
using test::EngineEnvironment;
using test::Hashed;
using test::PublishedUpdate;
using test::RawTcpServer;
using test::SourceFiles;
using test::TestHttpServer;

// Googletest takes ownership of the environment, so nothing here deletes it. The variable exists
// so that the registration runs during static initialisation, before the tests start.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::UpdateEnvironment);

// The largest body while the version service misbehaves (above the reply's own cap), and while
// the content host does (small, so that each capped attempt is quick).
constexpr std::uint64_t kBodyLimit = 2 << 20;
constexpr std::uint64_t kContentBodyLimit = 256 * 1024;
// Stays below kContentBodyLimit so that the oversized index meets its own cap first: the logged
// limit is then 65536, not 262144.
constexpr std::uint64_t kIndexLimit = 64 * 1024;
// The slow-drip cases spell these two numbers out in the message they expect, so change them
// together.
constexpr rt::MinTransferRate kMinRate{1024, 500ms};

SourceFiles Shipped() {
  return {{"bin/main.bytes", "print('shipped')"}, {"art/big.bytes", std::string(20000, 's')}};
}

// Same paths as Shipped() with other contents, so an update has to replace both packages, not add
// new ones.
SourceFiles Changed() {
  return {{"bin/main.bytes", "print('updated')"}, {"art/big.bytes", std::string(30000, 'u')}};
}

// The fields of a version row are JSON text, so a string value brings its own quotes. Nothing is
// escaped: the text must hold no quote or backslash.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A text shorter than the prefix compares unequal, so it needs no length check.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The persistent data folder (the platform folder is under it).
std::filesystem::path DataRoot() { return EngineEnvironment::DataFolder().parent_path(); }

// Lists every file operation outside the data folder; the update must make none.
class OutsideWrites : public test::HookedFileSystem {
 public:
  // Returns Ok for every path: the hook only takes notes and never fails an operation.
  rt::Status Before(const char* op, const std::filesystem::path& path) override {
    const std::string data = DataRoot().lexically_normal().string();
    const std::string file = path.lexically_normal().string();
    // Normalising first folds "..", so "data/../x" counts as outside. The added slash keeps a
    // sibling such as "data2" from passing as a path inside "data".
    if (!StartsWith(file, data + "/") && file != data) {
      std::lock_guard lock(mutex_);
      outside_.push_back(std::string(op) + " " + file);
    }
    return rt::Status::Ok();
  }
  std::vector<std::string> outside() const {
    std::lock_guard lock(mutex_);
    return outside_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> outside_;
};

// Every file the content server holds, answered as it is.
void ServeFolder(TestHttpServer& server, const std::filesystem::path& root) {
  // The names are relative to the root, so "/" plus the name gives the same paths as PackagePath
  // and IndexPath, which the cases use to replace single replies.
  for (const std::string& file : test::FilesUnder(root)) {
    auto bytes = rt::FileSystem::Current().ReadFile(root / file);
    ASSERT_TRUE(bytes.ok()) << file;
    server.SetReply("/" + file, {.body = bytes.value()});
  }
}

class DynamicUpdateHostile : public ::testing::Test {
 protected:
  // Packing and publishing run once for the suite; the tests only read the results. The service
  // holds the published folder at "/", so its own URL also works as a well-behaved content host.
  static void SetUpTestSuite() {
    shipped_ = test::PackTree(Shipped(), EngineEnvironment::StreamingFolder(), "7.1.0");
    root_ = std::make_unique<test::TempDir>();
    changed_ = test::PublishUpdate(Changed(), root_->path(), "Android", "7.1.12");
    service_ = std::make_unique<ContentService>();
    service_->Serve("/", root_->path());
  }
  static void TearDownTestSuite() {
    // The service goes before the folder it serves from.
    service_.reset();
    root_.reset();
  }

  void SetUp() override {
    std::filesystem::remove_all(EngineEnvironment::DataFolder());
    service_->ClearRows();
    rt::WebSettings::SetMaxBodyBytes(kBodyLimit);
    HttpDownloadTask::SetTimeouts({2000ms, 2000ms, kMinRate});
    DynamicUpdateProcessorAsync::SetLimits({.updateIndex = kIndexLimit});
  }
  // The limits are static settings shared by the whole process, so they go back to their defaults
  // for whatever test runs next.
  void TearDown() override {
    std::filesystem::remove_all(EngineEnvironment::DataFolder());
    rt::WebSettings::SetMaxBodyBytes(rt::WebSettings::kDefaultMaxBodyBytes);
    HttpDownloadTask::SetTimeouts({});
    DynamicUpdateProcessorAsync::SetLimits({});
  }

  static ContentService::VersionRow Offer(const std::string& host) {
    ContentService::VersionRow row;
    row.version = Quoted(changed_.version);
    row.md5 = Quoted(changed_.md5);
    row.host = Quoted(host);
    return row;
  }
  // Gives "/Android_7.1.12/" followed by the hashed file name. The package must be one that was
  // published, since at() throws on an unknown name.
  static std::string PackagePath(const std::string& package) {
    return "/Android_" + changed_.version + "/" + Hashed(package, changed_.hashes.at(package));
  }
  static std::string IndexPath() { return "/" + changed_.IndexName("Android"); }

  // The start after a refused update runs the shipped content, and a normal update then
  // succeeds.
  static void ExpectShippedThenNormalUpdate() {
    const test::StartOutcome shipped = test::PlayStartUp("");
    // Version 0.0.0 together with live hashes equal to the packed ones shows that nothing of the
    // refused update took effect.
    EXPECT_EQ(shipped.dynamicVersion, "0.0.0");
    for (const auto& record : shipped_.index.FileList()) {
      auto live = shipped.indices->GetBundleFileInfo(record->FileName());
      ASSERT_TRUE(live) << record->FileName();
      EXPECT_EQ(live->ContentHash(), record->ContentHash());
    }
    // The offer now points at the service itself, not at the case's content server. A body limit
    // lowered by the case still applies, so the real packages must fit under it.
    service_->SetDefaultRow(Offer(service_->Url("")));
    EXPECT_TRUE(test::PlayStartUp(service_->VersionUrl()).updated.value_or(false));
    // A second start has to find the new version and hash, which shows that the update was kept
    // and not just reported.
    const test::StartOutcome updated = test::PlayStartUp("");
    EXPECT_EQ(updated.dynamicVersion, "7.1.12");
    EXPECT_EQ(updated.indices->GetBundleFileInfo("bin.x")->ContentHash(),
              changed_.hashes.at("bin.x"));
    service_->ClearRows();
  }

  static inline Quillory::PackResult shipped_;
  static inline std::unique_ptr<test::TempDir> root_;
  static inline PublishedUpdate changed_;
  static inline std::unique_ptr<ContentService> service_;
};

// The servers of one case: a hostile version service, a content host that serves the update
// as published unless a case changes a path, and a server that cuts its head short.
struct Servers {
  TestHttpServer version;
  TestHttpServer content;
  RawTcpServer cutHead{RawTcpServer::Behaviour::Answer, test::kHeadCutShort};
};

TEST_F(DynamicUpdateHostile, EachMisbehaviourIsRefusedWithinItsLimitAndLogged) {
  const std::string path = ContentService::kVersionPath;
  const std::string offer = ContentService::ReplyBody(Offer(service_->Url("")));
  struct Case {
    std::string name;
    // Sets the servers up; returns the version-check URL.
    std::function<std::string(Servers&)> arrange;
    // True when the misbehaving version reply means there is nothing to update; false when an
    // update was offered and then failed.
    bool result;
    std::string logged;
  };
  const auto versionReply = [path](test::Reply reply) {
    // Captures by value, because the returned function runs later, when the parameter is gone.
    return [path, reply](Servers& servers) {
      servers.version.SetReply(path, reply);
      return servers.version.Url(path);
    };
  };
  // The update offered from the content host, changed by `change`.
  const auto content = [](std::function<void(TestHttpServer&)> change) {
    return [change](Servers& servers) {
      // Set here, after the loop has restored kBodyLimit, so that only the content-host cases run
      // under the smaller limit.
      rt::WebSettings::SetMaxBodyBytes(kContentBodyLimit);
      change(servers.content);
      service_->SetDefaultRow(Offer(servers.content.Url("")));
      return service_->VersionUrl();
    };
  };
  const std::string art = PackagePath("art.x");
  // The gzip case expects the same message as the endless body, so the limit has to count the body
  // after unpacking.
  const std::string overBody =
      "Response body exceeds the limit of " + std::to_string(kContentBodyLimit);
  const std::vector<Case> cases = {
      {"deeply nested reply", versionReply(test::DeeplyNested(300000)), true,
       "JSON nesting deeper than 128 levels"},
      {"reply that is not JSON", versionReply(test::NotJson()), true,
       "refused the version reply: it is not JSON (JSON parse error at offset 0"},
      {"reply of 300 MB",
       [path](Servers& servers) {
         // 300 << 20 is 314572800 bytes. The expected message names 1048576, the reply's own cap,
         // which trips before the 2097152 of kBodyLimit.
         servers.version.SetHandler(path, test::HugeBody(std::uint64_t{300} << 20));
         return servers.version.Url(path);
       },
       true, "Response body exceeds the limit of 1048576 bytes"},
      {"reply in a slow drip", versionReply(test::SlowDrip(offer, 100ms)), true,
       "The transfer was too slow: fewer than 1024 bytes in 500 ms"},
      {"connection closed mid-headers",
       [path](Servers& servers) { return servers.cutHead.Url(path); }, true,
       "The connection closed before the response head was complete"},
      {"update index over its limit",
       content([](TestHttpServer& s) { s.SetHandler(IndexPath(), test::HugeBody(1 << 30)); }),
       false, "Response body exceeds the limit of " + std::to_string(kIndexLimit)},
      {"endless package body",
       content([art](TestHttpServer& s) { s.SetHandler(art, test::EndlessBody()); }), false,
       overBody},
      {"package as a gzip bomb",
       content([art](TestHttpServer& s) { s.SetReply(art, test::GzipBomb(8 << 20)); }), false,
       overBody},
      {"package in a slow drip",
       content([art](TestHttpServer& s) {
         // 30000 bytes fit under the body limit, so only the transfer rate can end this download.
         s.SetReply(art, test::SlowDrip(std::string(30000, 'u'), 100ms));
       }),
       false, "The transfer was too slow: fewer than 1024 bytes in 500 ms"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case clears the folder and restores the limit
    // itself.
    std::filesystem::remove_all(EngineEnvironment::DataFolder());
    rt::WebSettings::SetMaxBodyBytes(kBodyLimit);
    Servers servers;
    ServeFolder(servers.content, root_->path());
    // Must follow ServeFolder: the case's reply replaces the published one for the same path.
    const std::string url = c.arrange(servers);

    rt::LogCapture log;
    test::StartOutcome outcome;
    std::vector<std::string> outside;
    {
      // The scope confines the watch to the start under test. The list is copied out before the
      // watcher is destroyed, and the later normal update is not watched.
      OutsideWrites watch;
      outcome = test::PlayStartUp(url);
      outside = watch.outside();
    }
    // Ends the test here when no result came, since the next line dereferences it.
    ASSERT_TRUE(outcome.updated.has_value());
    EXPECT_EQ(*outcome.updated, c.result);
    bool logged = false;
    for (const rt::LogEntry& entry : log.Entries()) {
      logged = logged || entry.message.find(c.logged) != std::string::npos;
    }
    EXPECT_TRUE(logged) << c.logged;
    EXPECT_THAT(outside, ::testing::IsEmpty());
    EXPECT_THAT(test::FilesUnder(EngineEnvironment::DataFolder()),
                ::testing::Not(::testing::Contains(::testing::EndsWith(".tmp"))));
    service_->ClearRows();
    ExpectShippedThenNormalUpdate();
  }
}

}  // namespace
