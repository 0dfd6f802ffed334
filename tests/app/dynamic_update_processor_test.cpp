/*
 * Runs the version check against scripted replies and pins down what it reports, sends, logs and
 * leaves on disk. Check() starts a processor and steps the shared engine until its callback fires;
 * the tests of replies and failures go through it, while those of package selection and
 * constructor arguments use the processor directly. Engine, versions, user id and data folder are
 * shared by the whole process, so the fixture resets the folder and versions around each test, and
 * a test that changes the user id sets a usable one again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../resources/update_environment.h"
#include "app/content_service.h"
#include "engine/exceptions.h"
#include "engine/logic_context.h"
#include "raw_tcp_server.h"
#include "resources/dynamic_update_processor_async.h"
#include "runtime/core/debug_log.h"
#include "runtime/device/device_info.h"

namespace {

using Quillory::DynamicUpdateProcessorAsync;
using Quillory::ContentService;
using test::EngineEnvironment;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::UpdateEnvironment(true));

// Runs one check against the URL; its result, or none when it never reported.
std::optional<bool> Check(const std::string& url) {
  std::optional<bool> result;
  int reports = 0;
  auto check = std::make_shared<DynamicUpdateProcessorAsync>(
      url, *EngineEnvironment::engine,
      [&](bool success) {
        result = success;
        ++reports;
      },
      [](float, const std::string&) {});
  check->Start();
  // The second Start must change nothing: another report would break the count below, and another
  // request the counts kept by the tests.
  check->Start();
  EngineEnvironment::StepUntil([&] { return result.has_value(); });
  // Five more frames give a late second report time to arrive while the captured locals still
  // exist.
  for (int i = 0; i < 5; ++i) EngineEnvironment::player->Step(1.0f / 60.0f);
  // Zero reports pass here on purpose: the empty result then fails the caller's comparison with
  // true or false.
  EXPECT_LE(reports, 1);
  return result;
}

class DynamicUpdateProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(EngineEnvironment::DataFolder());
    // The header test expects these values: 7.1.0 as the application version, and 5, the last part
    // of 7.1.5, as the resource version.
    Quillory::GameConst::s_versionApp = "7.1.0";
    EngineEnvironment::engine->SetAppBundleVersion(Tessary::Version::FromString("7.1.0"));
    EngineEnvironment::engine->SetRequiredVersion(Tessary::Version::FromString("7.1.5"));
  }
  // Tests overwrite the static application version, so the same reset also runs afterwards.
  void TearDown() override { SetUp(); }
};

TEST_F(DynamicUpdateProcessorTest, PostsAnEmptyFormWithItsHeadersInOrder) {
  LogicContext::Instance().SetUID("user-42");
  test::RawTcpServer service(test::RawTcpServer::Behaviour::Answer,
                             test::RawTcpServer::HttpAnswer(200, R"({"update":false})"));
  test::RecordedEvents events;
  EXPECT_EQ(Check(service.Url(ContentService::kVersionPath)), true);

  const auto requests = service.requests();
  // Has to stop the test on a wrong count, because front() on an empty vector is undefined.
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests.front();
  EXPECT_EQ(request.request_line, "POST /BI/open/getVersion.do HTTP/1.1");
  EXPECT_EQ(request.body, "");
  // Keeps only the check's own fields, in the order received, and leaves out those the HTTP client
  // adds. ElementsAre then fails on a changed order as well as on a missing or repeated field.
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& [name, value] : request.headers) {
    for (const char* field : {"uid", "udid", "platform", "appversion", "resversion", "env"}) {
      if (name == field) ours.emplace_back(name, value);
    }
  }
  EXPECT_THAT(ours,
              ElementsAre(Pair("uid", "user-42"), Pair("udid", rt::DeviceInfo::UniqueIdentifier()),
                          Pair("platform", "Android"), Pair("appversion", "7.1.0"),
                          Pair("resversion", "5"), Pair("env", "tag")));
  EXPECT_THAT(events.events, IsEmpty());
}

TEST_F(DynamicUpdateProcessorTest, RepliesThatEndTheCheckBeforeAnyDownload) {
  ContentService service;
  const std::string host = "\"" + service.Url("/content") + "\"";
  // 32 hex digits in mixed case, a well-formed value, so a row that uses it is refused for its
  // other field.
  const std::string md5 = "\"0123456789abcdef0123456789ABCDEF\"";
  struct Row {
    const char* what;
    ContentService::VersionRow reply;
    bool result;
    const char* logged;  // an error the row logs, or nullptr
  };
  // Arguments are JSON text: "5" puts a number in the reply, while a string needs its own escaped
  // quotes.
  const auto offer = [&](std::string hostField, std::string md5Field, std::string version) {
    ContentService::VersionRow row;
    row.host = std::move(hostField);
    row.md5 = std::move(md5Field);
    row.version = std::move(version);
    return row;
  };
  const auto raw = [](std::string body, int status = 200) {
    ContentService::VersionRow row;
    row.raw = std::move(body);
    row.status = status;
    return row;
  };
  // Replies without a usable offer end in true, nothing to update; this includes "update":1, since
  // only the JSON value true counts. An offer with a bad field ends in false. The md5 with a path
  // is exactly 32 characters long (18 for the six "../", 14 for the rest), so a length check alone
  // would let it through.
  const Row rows[] = {
      {"status 500", raw(R"({"update":true})", 500), true, nullptr},
      {"not JSON", raw("<html>"), true, "refused the version reply: it is not JSON (JSON parse"},
      {"JSON array", raw("[true]"), true, "refused the version reply: it is not a JSON object"},
      {"nested too deep", raw(std::string(300000, '[')), true, "JSON nesting deeper than 128"},
      {"update false", raw(R"({"update":false})"), true, nullptr},
      {"update missing", raw(R"({"host":"https://h"})"), true, nullptr},
      {"update as a number", raw(R"({"update":1})"), true, nullptr},
      {"ftp host", offer("\"ftp://127.0.0.1/x\"", md5, "\"7.1.12\""), false, "refused"},
      {"http host off loopback", offer("\"http://example.com\"", md5, "\"7.1.12\""), false,
       "refused"},
      {"host with credentials", offer("\"https://u:p@example.com\"", md5, "\"7.1.12\""), false,
       "refused"},
      {"host with a query", offer("\"https://example.com/?a=../\"", md5, "\"7.1.12\""), false,
       "refused"},
      {"host as a number", offer("5", md5, "\"7.1.12\""), false, "refused"},
      {"md5 missing", offer(host, "", "\"7.1.12\""), false, "refused"},
      {"md5 too short", offer(host, "\"abc\"", "\"7.1.12\""), false, "refused"},
      {"md5 with a path", offer(host, "\"../../../../../../etc/passwd0000\"", "\"7.1.12\""), false,
       "refused"},
      {"md5 as a number", offer(host, "12", "\"7.1.12\""), false, "refused"},
      {"version not a version", offer(host, md5, "\"7.1\""), false, "refused"},
      {"version as a number", offer(host, md5, "12"), false, "refused"},
      {"version negative", offer(host, md5, "\"7.1.-3\""), false, "refused"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    service.SetDefaultRow(row.reply);
    test::RecordedEvents events;
    rt::LogCapture log;
    // The rows share one service, so the count is taken as a difference. The valid host is this
    // same service, so a difference of one also shows that no download was tried there.
    const std::size_t before = service.requests().size();
    EXPECT_EQ(Check(service.VersionUrl()), row.result);
    EXPECT_EQ(service.requests().size(), before + 1);
    EXPECT_THAT(events.events, IsEmpty());
    if (row.logged) {
      EXPECT_TRUE(log.Contains(rt::LogType::Error, row.logged));
    }
    // A check that ends this early must not have begun to store an index.
    EXPECT_FALSE(std::filesystem::exists(EngineEnvironment::DataFolder() / "Version"));
  }
}

TEST_F(DynamicUpdateProcessorTest, EveryOtherEndReportsOnce) {
  // Unreachable service: nothing to update.
  {
    rt::LogCapture log;
    EXPECT_EQ(Check("http://127.0.0.1:" + std::to_string(test::RawTcpServer::ClosedPort()) +
                    ContentService::kVersionPath),
              true);
    EXPECT_GT(log.Count(rt::LogType::Error), 0u);
  }
  // A header value the request refuses: nothing to update.
  LogicContext::Instance().SetUID("bad\nuid");
  ContentService service;
  // A line feed would end the header line early, so the request is refused before anything is sent
  // and the service sees none.
  EXPECT_EQ(Check(service.VersionUrl()), true);
  EXPECT_TRUE(service.requests().empty());
  LogicContext::Instance().SetUID("user-42");

  // A built-in application version that is not one: the offered update fails.
  ContentService::VersionRow row;
  // The other fields keep their defaults, which already form an offer, so the check gets as far as
  // comparing versions.
  row.md5 = "\"0123456789abcdef0123456789abcdef\"";
  service.SetDefaultRow(row);
  Quillory::GameConst::s_versionApp = "seven";
  rt::LogCapture log;
  EXPECT_EQ(Check(service.VersionUrl()), false);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "not a version: seven"));
  // The refused request above never arrived, so the one counted here belongs to this check.
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(DynamicUpdateProcessorTest, SelectsWhatTheLiveIndicesLackOrHoldWithAnotherHash) {
  const auto shipped = EngineEnvironment::StreamingFolder() / "Version/FileIndex.bytes";
  std::filesystem::create_directories(shipped.parent_path());
  // Tab-separated records, name first and hash second: the live side holds a.x with h1 and b.x
  // with h2.
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(shipped, "a.x\th1\tM\t1\t\t\nb.x\th2\tM\t1\t\t\n",
                                                  false));
  bool loaded = false;
  EngineEnvironment::engine->FileManager()->LoadFileIndices(
      [&](const std::shared_ptr<rt::SystemObject>&) { loaded = true; });
  // Loading finishes on a later frame, and the selection below compares with the loaded indices,
  // so the test cannot go on without them.
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return loaded; }));
  // The fixture clears only the data folder, so this shipped index would otherwise stay for later
  // tests.
  std::filesystem::remove(shipped);

  DynamicUpdateProcessorAsync check(
      "https://h", *EngineEnvironment::engine, [](bool) {}, [](float, const std::string&) {});
  Tessary::FileIndices remote;
  // c.x is unknown to the live indices, a.x matches, and b.x differs only in case (H2 against h2),
  // which counts as another hash. The result keeps the remote order: c.x, then b.x.
  remote.Load("c.x\th3\tM\t1\t\t\na.x\th1\tM\t1\t\t\nb.x\tH2\tM\t1\t\t\n");
  std::vector<std::string> names;
  for (const auto& record : check.FilterDownload(remote.FileList())) {
    names.push_back(record->FileName());
  }
  EXPECT_THAT(names, ElementsAre("c.x", "b.x"));
}

// Each call leaves out one callback, so each is shown to be required by itself. The constructor
// throws, before anything is started.
TEST_F(DynamicUpdateProcessorTest, BothCallbacksAreRequired) {
  auto& engine = *EngineEnvironment::engine;
  EXPECT_THROW(
      DynamicUpdateProcessorAsync("https://h", engine, nullptr, [](float, const std::string&) {}),
      Tessary::ArgumentException);
  EXPECT_THROW(DynamicUpdateProcessorAsync(
                   "https://h", engine, [](bool) {}, nullptr),
               Tessary::ArgumentException);
}

}  // namespace
