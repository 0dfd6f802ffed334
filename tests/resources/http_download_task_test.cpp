/*
 * Runs HttpDownloadTask to its end against local HTTP, HTTPS and raw TCP servers and checks what
 * is left: the result, the stored error, the requests, the log and the files. Where a test starts
 * from a target holding "old", it then expects either the whole new body or "old" again. The
 * time-outs, CA file, body limit and current file system are shared by the process, so the fixture
 * puts them back after each test. Two tests install a file system of their own, one to record
 * writes and flushes, the other to make file operations fail.
 */
#include "resources/http_download_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_util.h"
#include "forwarding_file_system.h"
#include "raw_tcp_server.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/faulty_file_system.h"
#include "runtime/io/file_system.h"
#include "runtime/net/web_settings.h"
#include "temp_dir.h"
#include "test_http_server.h"

namespace {

using namespace std::chrono_literals;
using Tessary::FileUtil;
using Tessary::HttpDownloadTask;
using test::CertificateKind;
using test::RawTcpServer;
using test::Reply;
using test::TestHttpServer;

// The letters start a, h, o, v, c and repeat only after 26 bytes, because 7 and 26 share no
// factor. A piece lost, doubled or moved by anything but a multiple of 26 therefore shows up in a
// comparison.
std::string Body(std::size_t size) {
  std::string body;
  body.reserve(size);
  for (std::size_t i = 0; i < size; ++i) body += static_cast<char>('a' + (i * 7) % 26);
  return body;
}

std::string ReadAll(const std::filesystem::path& path) {
  auto content = rt::FileSystem::Current().ReadFile(path);
  // Body yields lower-case letters only, so this text can't be mistaken for a downloaded body, and
  // a lost file shows as a plain mismatch.
  return content ? content.value() : "<missing>";
}

// Runs the download on the pool and waits for its end; false after 20 s.
bool RunToDone(HttpDownloadTask& task) {
  task.Run();
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!task.IsDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  // Asked once more after the loop, so a task that ends just as the deadline passes still counts
  // as done.
  return task.IsDone();
}

class HttpDownloadTaskTest : public testing::Test {
 protected:
  void SetUp() override {
    HttpDownloadTask::SetTimeouts({300ms, 300ms});
    // The https servers present certificates made for the tests, so their CA has to be made known
    // before a download can accept one.
    rt::WebSettings::SetCaFile(test::TestCertificates::Instance().ca_file());
  }
  void TearDown() override {
    HttpDownloadTask::SetTimeouts({});
    rt::WebSettings::SetCaFile({});
    rt::WebSettings::SetMaxBodyBytes(rt::WebSettings::kDefaultMaxBodyBytes);
    // A failed ASSERT leaves a test at once, possibly while its own local file system is still
    // installed, so the pointer has to be dropped here too.
    rt::FileSystem::SetCurrent(nullptr);
  }

  // A target file that already holds "old".
  std::filesystem::path OldTarget(const char* name = "pkg/bin.H.x") {
    const std::filesystem::path target = dir_.path() / name;
    // CreateDirectory takes the path of the file and makes the folder around it, which the write
    // below needs. The checks are EXPECT because ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(FileUtil::CreateDirectory(target.string()));
    EXPECT_TRUE(rt::FileSystem::Current().WriteFile(target, "old", false));
    return target;
  }

  std::shared_ptr<HttpDownloadTask> Task(const std::string& url,
                                         const std::filesystem::path& target,
                                         const std::string& md5 = {}) {
    return std::make_shared<HttpDownloadTask>(url, target.string(), md5, 0, "");
  }

  test::TempDir dir_;
};

TEST_F(HttpDownloadTaskTest, ReplacesTheFileWithAVerifiedBody) {
  TestHttpServer server;
  const std::string body = Body(100000);
  server.SetReply("/bin.x", {.body = body});
  const auto target = OldTarget();
  // The capture has to exist before the task runs, or the "downloading" line would be missed.
  rt::LogCapture log;
  auto task = Task(server.Url("/bin.x"), target, FileUtil::StringMD5(body));

  ASSERT_TRUE(RunToDone(*task));
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(task->Error(), "");
  EXPECT_EQ(task->Processbytes(), 100000);
  EXPECT_EQ(ReadAll(target), body);
  // The body is first gathered under the target's name plus ".tmp"; after a success only the
  // target may remain.
  EXPECT_FALSE(rt::FileSystem::Current().Exists(target.string() + ".tmp"));
  EXPECT_EQ(server.requests().size(), 1u);
  const auto infos = log.Messages(rt::LogType::Log);
  EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [&](const std::string& line) {
    return line.find(" downloading " + server.Url("/bin.x")) != std::string::npos &&
           line.find(" T") != std::string::npos;
  }));
  EXPECT_EQ(log.Count(rt::LogType::Warning), 0u);
}

TEST_F(HttpDownloadTaskTest, AcceptedBodies) {
  TestHttpServer http;
  TestHttpServer https(TestHttpServer::Scheme::Https);
  const std::string body = Body(20000);
  http.SetReply("/plain", {.body = body});
  // The digest in the gzip and deflate cases is that of the plain body, so the check must run on
  // the decoded bytes, not on those sent.
  http.SetReply("/gzip", {.body = body, .encoding = test::BodyEncoding::Gzip});
  http.SetReply("/deflate", {.body = body, .encoding = test::BodyEncoding::Deflate});
  http.SetReply("/empty", {});
  https.SetReply("/secure", {.body = body});
  struct Case {
    std::string url;
    std::string md5;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {http.Url("/plain"), "", body},  // no MD5: anything is accepted
      {http.Url("/gzip"), FileUtil::StringMD5(body), body},
      {http.Url("/deflate"), FileUtil::StringMD5(body), body},
      {http.Url("/empty"), FileUtil::StringMD5(""), ""},
      {https.Url("/secure"), FileUtil::StringMD5(body), body},
  };
  for (const Case& c : cases) {
    // A folder that does not exist yet is made.
    const std::filesystem::path target = dir_.path() / "new" / "deep" / "file.bytes";
    // All cases share one path, so only the first finds the folder missing. The "/empty" case has
    // to replace the 20000 bytes left by "/deflate" with a file of no bytes.
    auto task = Task(c.url, target, c.md5);
    ASSERT_TRUE(RunToDone(*task)) << c.url;
    EXPECT_TRUE(task->Success()) << c.url << ": " << task->Error();
    EXPECT_EQ(ReadAll(target), c.expected) << c.url;
  }
}

// Every way a download can fail: three attempts (where a server answers), a warning per attempt
// with the stored error, the old file as it was and no tmp file left behind.
TEST_F(HttpDownloadTaskTest, FailuresLeaveTheOldFileAndNoTmp) {
  // The limit lies between the normal body of 20000 bytes and the 60000 of "/large", so only the
  // cases meant to exceed it do.
  rt::WebSettings::SetMaxBodyBytes(50000);
  TestHttpServer http;
  TestHttpServer https(TestHttpServer::Scheme::Https);
  TestHttpServer self_signed(TestHttpServer::Scheme::Https, CertificateKind::SelfSigned);
  TestHttpServer expired(TestHttpServer::Scheme::Https, CertificateKind::Expired);
  TestHttpServer wrong_host(TestHttpServer::Scheme::Https, CertificateKind::WrongHost);
  RawTcpServer silent(RawTcpServer::Behaviour::Silent);
  RawTcpServer reset(RawTcpServer::Behaviour::Reset);
  const std::string body = Body(20000);
  const std::string md5 = FileUtil::StringMD5(body);
  http.SetReply("/boom", {.status = 500, .body = "trouble"});
  // The connection ends after 5000 of the 20000 bytes, so a body that is merely short must count
  // as a failure.
  http.SetReply("/cut", {.body = body, .cut_after = 5000});
  // After a first piece of 8192 bytes comes a pause of 3000 ms, ten times the read time-out, so
  // the failure falls in the middle of the body.
  http.SetReply("/stalls", {.body = body, .piece_size = 8192, .piece_delay = 3000ms});
  http.SetReply("/body", {.body = body});
  http.SetReply("/large", {.body = Body(60000)});
  // 200000 equal letters shrink to far less than 50000 bytes in gzip, so this case fails only if
  // the limit counts decoded bytes.
  http.SetReply("/large-gzip",
                {.body = std::string(200000, 'z'), .encoding = test::BodyEncoding::Gzip});
  http.SetReply("/to-file", {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});
  // The redirect leads to a body with the right digest; following it would end in success, so only
  // the refusal of the step from https to http makes this case fail.
  https.SetReply("/to-http", {.status = 302, .headers = {{"Location", http.Url("/body")}}});
  for (TestHttpServer* server : {&self_signed, &expired, &wrong_host})
    server->SetReply("/body", {.body = body});

  const std::string closed =
      "http://127.0.0.1:" + std::to_string(RawTcpServer::ClosedPort()) + "/body";
  struct Case {
    std::string url;
    std::string md5;
    // The stored error: exactly this, or (when `exact` is false) starting with it.
    std::string error;
    // False where the test fixes only the start of the message and leaves the wording of the cause
    // open.
    bool exact;
    // Null where no TestHttpServer takes part: the closed port, the raw TCP servers and the file
    // URL.
    TestHttpServer* server;  // counts the attempts
  };
  const auto failed = [](const std::string& url, const std::string& text) {
    return "Http Download " + url + " Failed for " + text;
  };
  std::vector<Case> cases = {
      {http.Url("/missing"), md5,
       failed(http.Url("/missing"), "The server answered HTTP/1.1 404 Not Found"), true, &http},
      {http.Url("/boom"), md5,
       failed(http.Url("/boom"), "The server answered HTTP/1.1 500 Internal Server Error"), true,
       &http},
      {closed, md5, failed(closed, ""), false, nullptr},
      {reset.Url("/body"), md5, failed(reset.Url("/body"), ""), false, nullptr},
      {silent.Url("/body"), md5,
       failed(silent.Url("/body"), "The request timed out: no response within 300 ms"), true,
       nullptr},
      {http.Url("/cut"), md5, failed(http.Url("/cut"), ""), false, &http},
      {http.Url("/stalls"), md5,
       failed(http.Url("/stalls"), "The read timed out: no data for 300 ms"), true, &http},
      {http.Url("/large"), "",
       failed(http.Url("/large"), "Response body exceeds the limit of 50000 bytes"), true, &http},
      {http.Url("/large-gzip"), "",
       failed(http.Url("/large-gzip"), "Response body exceeds the limit of 50000 bytes"), true,
       &http},
      {http.Url("/to-file"), md5, failed(http.Url("/to-file"), "Refused redirect to file:"), false,
       &http},
      {https.Url("/to-http"), md5, failed(https.Url("/to-http"), "Refused redirect to http:"),
       false, &https},
      {self_signed.Url("/body"), md5, failed(self_signed.Url("/body"), ""), false, &self_signed},
      {expired.Url("/body"), md5, failed(expired.Url("/body"), ""), false, &expired},
      {wrong_host.Url("/body"), md5, failed(wrong_host.Url("/body"), ""), false, &wrong_host},
      {"file:///etc/hostname", "", failed("file:///etc/hostname", ""), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto target = OldTarget();
    // Several cases use the same server and its request list keeps growing, so each case counts
    // from where the last one stopped.
    const std::size_t served_before = c.server != nullptr ? c.server->requests().size() : 0;
    rt::LogCapture log;
    auto task = Task(c.url, target, c.md5);
    ASSERT_TRUE(RunToDone(*task));
    EXPECT_FALSE(task->Success());
    if (c.exact) {
      EXPECT_EQ(task->Error(), c.error);
    } else {
      EXPECT_TRUE(task->Error().starts_with(c.error)) << task->Error();
      // An empty cause would pass the prefix check above, so the message must also be longer than
      // the prefix.
      EXPECT_GT(task->Error().size(), c.error.size()) << "the cause is part of the error";
    }
    // Warnings count the attempts even where no server can, as for the closed port or the file
    // URL.
    EXPECT_EQ(log.Count(rt::LogType::Warning), 3u);
    EXPECT_TRUE(log.Contains(rt::LogType::Warning, task->Error()));
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_FALSE(rt::FileSystem::Current().Exists(target.string() + ".tmp"));
    // TLS refusals never reach the server's handler.
    const bool tls_refused =
        c.server == &self_signed || c.server == &expired || c.server == &wrong_host;
    if (c.server != nullptr && !tls_refused) {
      EXPECT_EQ(c.server->requests().size() - served_before, 3u);
    }
    if (tls_refused) {
      // The total will do here, because each of these three servers is used by a single case.
      EXPECT_EQ(c.server->requests().size(), 0u);
    }
  }
  // The redirect refused from https was never followed.
  for (const auto& request : http.requests()) EXPECT_NE(request.path, "/body");
}

// A drip that never falls silent long enough for the read time-out, and a body above the
// download's own cap: each attempt ends, and the attempt's tmp file goes with it.
TEST_F(HttpDownloadTaskTest, EachAttemptKeepsToTheMinimumRateAndTheDownloadsOwnCap) {
  // The added pair is the minimum rate: 1024 bytes in every 300 ms.
  HttpDownloadTask::SetTimeouts({300ms, 300ms, {1024, 300ms}});
  TestHttpServer http;
  // One byte every 50 ms keeps each gap well under the 300 ms read time-out but brings only about
  // 6 bytes per 300 ms, far below 1024. Unchecked, the 200 bytes would take about 10 s per
  // attempt.
  http.SetReply("/drip", {.body = Body(200), .piece_size = 1, .piece_delay = 50ms});
  http.SetReply("/body", {.body = Body(20000)});
  struct Case {
    std::string path;
    // A cap of 0 sets no limit of the task's own: "/drip" is expected to fail on its rate, not on
    // its size.
    std::uint64_t cap;
    std::string error;
  };
  const Case cases[] = {
      {"/drip", 0, "The transfer was too slow: fewer than 1024 bytes in 300 ms"},
      {"/body", 10000, "Response body exceeds the limit of 10000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto target = OldTarget();
    const std::size_t served_before = http.requests().size();
    auto task = Task(http.Url(c.path), target);
    // Set before Run, so that it holds from the first attempt. The 10000 bytes are half of the
    // body.
    task->SetMaxBytes(c.cap);
    ASSERT_TRUE(RunToDone(*task));
    EXPECT_FALSE(task->Success());
    EXPECT_EQ(task->Error(), "Http Download " + http.Url(c.path) + " Failed for " + c.error);
    EXPECT_EQ(http.requests().size() - served_before, 3u);
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_FALSE(rt::FileSystem::Current().Exists(target.string() + ".tmp"));
  }
}

TEST_F(HttpDownloadTaskTest, AWrongMd5IsTriedExactlyThreeTimes) {
  TestHttpServer server;
  const std::string body = Body(10000);
  server.SetReply("/file", {.body = body});
  const auto target = OldTarget();
  // Upper-case hexadecimal compared exactly: the right digest in lower case is a mismatch too.
  std::string lower = FileUtil::StringMD5(body);
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  // The first digest belongs to other content; the second is the right one in the wrong case.
  for (const std::string& md5 : {FileUtil::StringMD5("other"), lower}) {
    rt::LogCapture log;
    const std::size_t before = server.requests().size();
    auto task = Task(server.Url("/file"), target, md5);
    ASSERT_TRUE(RunToDone(*task));
    EXPECT_FALSE(task->Success());
    // The message names the ".tmp" file: the digest is checked before the target is replaced,
    // which is why "old" survives.
    EXPECT_EQ(task->Error(),
              "Check Md5 " + target.string() + ".tmp Failed from " + server.Url("/file"));
    EXPECT_EQ(server.requests().size() - before, 3u);
    EXPECT_EQ(log.Messages(rt::LogType::Warning).size(), 3u);
    EXPECT_EQ(task->Processbytes(), 10000) << "the last attempt's bytes stay readable";
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_FALSE(rt::FileSystem::Current().Exists(target.string() + ".tmp"));
  }
}

TEST_F(HttpDownloadTaskTest, ALaterAttemptCanSucceed) {
  const std::string body = Body(10000);
  // Atomic because the handler runs on the server's threads, and declared before the server so
  // that it is destroyed after it.
  std::atomic<int> calls{0};
  TestHttpServer server;
  server.SetHandler("/flaky", [&calls, body](const httplib::Request&, httplib::Response& response) {
    // The first call gets 503 and the second the body, which makes two calls and one warning; the
    // third attempt isn't needed.
    if (++calls == 1) {
      response.status = 503;
      return;
    }
    response.set_content(body, "application/octet-stream");
  });
  const auto target = OldTarget();
  rt::LogCapture log;
  auto task = Task(server.Url("/flaky"), target, FileUtil::StringMD5(body));
  ASSERT_TRUE(RunToDone(*task));
  EXPECT_TRUE(task->Success());
  // The error stored by the failed first attempt must not outlast the success.
  EXPECT_EQ(task->Error(), "");
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(log.Count(rt::LogType::Warning), 1u);
  EXPECT_EQ(ReadAll(target), body);
}

TEST_F(HttpDownloadTaskTest, AFolderThatCannotBeMadeFailsAtOnce) {
  // This server would answer with 200, so the failure can only come from the folder.
  RawTcpServer server(RawTcpServer::Behaviour::Answer, RawTcpServer::HttpAnswer(200, "x"));
  const auto blocker = OldTarget("plain.file");
  // The path runs through a plain file. No folder can be made below one, whatever rights the user
  // running the test has.
  const std::filesystem::path target = blocker / "sub" / "bin.x";
  rt::LogCapture log;
  auto task = Task(server.Url("/file"), target);
  ASSERT_TRUE(RunToDone(*task));
  EXPECT_FALSE(task->Success());
  EXPECT_EQ(task->Error(), "Can Not Create Directory For " + target.string());
  EXPECT_TRUE(log.Contains(rt::LogType::Error, task->Error()));
  // The folder is made before any connection is opened, and its failure isn't retried.
  EXPECT_EQ(server.connections(), 0);
}

// Passes everything to the real file system and lists what is done to the files it writes:
// "reserve N", "write N", "sync", "datasync", "truncate N".
class RecordingFileSystem : public test::ForwardingFileSystem {
 public:
  // Returns a copy made under the lock, since the download writes on a pool thread while the test
  // reads here.
  std::vector<std::string> operations() const {
    std::lock_guard lock(mutex_);
    return operations_;
  }

  rt::Result<std::unique_ptr<rt::FileWriter>> OpenWrite(const std::filesystem::path& p,
                                                        rt::WriteMode mode) override {
    auto opened = inner_.OpenWrite(p, mode);
    // A failed open is passed on as it is and leaves no entry in the list.
    if (!opened) return opened.status();
    return std::unique_ptr<rt::FileWriter>(new Writer(*this, std::move(opened).value()));
  }

 private:
  // Adds its entry before handing the call on, so an operation that fails is listed too. It refers
  // to the file system that made it, which therefore has to outlive it.
  class Writer : public rt::FileWriter {
   public:
    Writer(RecordingFileSystem& fs, std::unique_ptr<rt::FileWriter> inner)
        : fs_(fs), inner_(std::move(inner)) {}
    rt::Status Write(std::string_view data) override {
      fs_.Add("write " + std::to_string(data.size()));
      return inner_->Write(data);
    }
    rt::Status Sync() override {
      fs_.Add("sync");
      return inner_->Sync();
    }
    rt::Status SyncData() override {
      fs_.Add("datasync");
      return inner_->SyncData();
    }
    rt::Status Reserve(std::uint64_t size) override {
      fs_.Add("reserve " + std::to_string(size));
      return inner_->Reserve(size);
    }
    rt::Status Truncate(std::uint64_t size) override {
      fs_.Add("truncate " + std::to_string(size));
      return inner_->Truncate(size);
    }
    // Close and Position aren't listed: the test below reads the list as pairs of a write and its
    // flush, and further entries would break the pairs.
    rt::Status Close() override { return inner_->Close(); }
    std::uint64_t Position() const override { return inner_->Position(); }

   private:
    RecordingFileSystem& fs_;
    std::unique_ptr<rt::FileWriter> inner_;
  };

  void Add(std::string operation) {
    std::lock_guard lock(mutex_);
    operations_.push_back(std::move(operation));
  }

  mutable std::mutex mutex_;
  std::vector<std::string> operations_;
};

// Every received piece is flushed before the next one is written. A body of announced length
// gets its room (and size) first: the first flush is a full one, which puts that size on the
// device, the later ones flush data only, and the file is cut to what arrived before the last
// full flush. A body of unknown length (chunked, or decoded from gzip) grows: every flush is
// full.
TEST_F(HttpDownloadTaskTest, FlushesEveryPieceOfAtMost4096BytesToTheDevice) {
  TestHttpServer server;
  const std::string body = Body(100000);
  // A piece of 10000 bytes can't go into one write of at most 4096, so the task has to split it.
  server.SetReply("/announced", {.body = body, .piece_size = 10000, .piece_delay = 1ms});
  server.SetReply("/gzip", {.body = body, .encoding = test::BodyEncoding::Gzip});
  // The server's threads may still run the provider after the test's locals are gone.
  auto shared = std::make_shared<const std::string>(body);
  server.SetHandler("/chunked", [shared](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider(
        "application/octet-stream", [shared](std::size_t offset, httplib::DataSink& sink) {
          // The provider is called again with the offset reached so far. 100000 bytes make 14
          // chunks of 7000 and one of 2000; at offset 100000 it ends the body.
          if (offset >= shared->size()) {
            sink.done();
            return true;
          }
          return sink.write(shared->data() + offset,
                            std::min<std::size_t>(7000, shared->size() - offset));
        });
  });
  for (const bool announced : {true, false}) {
    for (const char* path :
         announced ? std::vector{"/announced"} : std::vector{"/gzip", "/chunked"}) {
      SCOPED_TRACE(path);
      RecordingFileSystem recording;
      rt::FileSystem::SetCurrent(&recording);
      auto task = Task(server.Url(path), dir_.path() / "file.bytes", FileUtil::StringMD5(body));
      ASSERT_TRUE(RunToDone(*task));
      // Taken out before the checks, so that reading the result uses the real file system and a
      // failing ASSERT can't leave the pointer to this local behind.
      rt::FileSystem::SetCurrent(nullptr);
      ASSERT_TRUE(task->Success()) << task->Error();
      EXPECT_EQ(ReadAll(dir_.path() / "file.bytes"), body);

      std::vector<std::string> operations = recording.operations();
      if (announced) {
        ASSERT_FALSE(operations.empty());
        EXPECT_EQ(operations.front(), "reserve 100000");
        // For an announced body the list reads: reserve, write, sync, write, datasync and so on,
        // then truncate, sync. Removing the reserve and the truncate leaves the same shape as for
        // a body of unknown length.
        operations.erase(operations.begin());
        ASSERT_GE(operations.size(), 2u);
        EXPECT_EQ(operations[operations.size() - 2], "truncate 100000");
        operations.erase(operations.end() - 2);
      }
      ASSERT_FALSE(operations.empty());
      // Both kinds end with one more full flush after that of the last piece. Without it the rest
      // falls into pairs, with the write at even places.
      EXPECT_EQ(operations.back(), "sync");
      operations.pop_back();
      ASSERT_EQ(operations.size() % 2, 0u);
      std::size_t total = 0;
      for (std::size_t i = 0; i < operations.size(); i += 2) {
        SCOPED_TRACE(i);
        // Cuts "write 4096" down to 4096. For any other listed operation substr or stoul throws,
        // which GoogleTest reports as a failure.
        const std::size_t size = std::stoul(operations[i].substr(std::string("write ").size()));
        EXPECT_EQ(operations[i], "write " + std::to_string(size));
        EXPECT_GE(size, 1u);
        EXPECT_LE(size, 4096u);
        total += size;
        // The first pair of an announced body, at 0, needs "sync"; those from 2 on need
        // "datasync".
        EXPECT_EQ(operations[i + 1], announced && i > 0 ? "datasync" : "sync");
      }
      // The sizes must add up to the body, so no byte was left out or written twice.
      EXPECT_EQ(total, body.size());
    }
  }
}

// A crash at any step of the file work (every file operation from the N-th on fails) leaves the
// target whole: old or new, never torn; a download reported as a success has the new content.
TEST_F(HttpDownloadTaskTest, AFailureAtAnyFileStepLeavesTheTargetWhole) {
  TestHttpServer server;
  const std::string body = Body(10000);
  server.SetReply("/file", {.body = body});
  const auto target = OldTarget();
  // Wraps the file system current at this point, so it has to be built before it is installed
  // itself.
  rt::FaultyFileSystem faulty(rt::FileSystem::Current());
  bool reached_success = false;
  for (std::uint64_t n = 1; !reached_success && n < 100; ++n) {
    SCOPED_TRACE(n);
    // An earlier round may have left the new body in place, so each round starts from "old" again.
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(target, "old", false));
    // Sticky, because the task makes up to three attempts: after a single failure the next attempt
    // could succeed and hide the broken step.
    faulty.FailAt(n, /*sticky=*/true);
    rt::FileSystem::SetCurrent(&faulty);
    auto task = Task(server.Url("/file"), target, FileUtil::StringMD5(body));
    ASSERT_TRUE(RunToDone(*task));
    rt::FileSystem::SetCurrent(nullptr);
    const std::string content = ReadAll(target);
    // A failed task may leave either content, as a step can fail after the target has been
    // replaced; only a reported success settles which one it is.
    EXPECT_TRUE(content == "old" || content == body);
    if (task->Success()) {
      EXPECT_EQ(content, body);
    }
    // If nothing failed, n lay beyond the last file operation, so every step has had its turn. The
    // bound of 100 ends the loop if that point isn't reached.
    reached_success = !faulty.failed();
  }
  EXPECT_TRUE(reached_success) << "some N lies past every file operation";
}

}  // namespace
