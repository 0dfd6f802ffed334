/*
 * Runs real downloads against small servers on the local machine and checks what reaches the
 * caller: the response head, the chunks, the error text and the requests the server saw. Most
 * tests go through one helper that records the calls of both handlers; those that need a handler
 * to sleep, cancel or fail call rt::BlockingDownload directly. Limits and the certificate
 * authority are process-wide settings, so a test sets them before it downloads and the fixture
 * puts them back afterwards. Several tests depend on real time, with delays chosen well clear of
 * the limits they probe.
 */
#include "runtime/net/blocking_download.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "raw_tcp_server.h"
#include "runtime/net/web_settings.h"
#include "test_http_server.h"

namespace {

using namespace std::chrono_literals;
using test::RawTcpServer;
using test::Reply;
using test::TestHttpServer;

// What one download delivered.
struct Received {
  // Starts as an error, so a result that was never assigned reads as a failure.
  rt::Result<rt::HttpResponseHead> result = rt::Status::Error("not run");
  int responses = 0;
  // Stays true when the response handler never runs, so it says something only together with a
  // check of responses.
  bool response_before_chunks = true;
  // One entry for each call of the chunk handler, so tests can check how the body was split as
  // well as its bytes.
  std::vector<std::size_t> chunk_sizes;
  std::string body;
};

// Both handlers record and return Ok, so an error in the result comes from the download itself and
// not from the caller. Whatever arrived before a failure stays in body, which lets tests check
// partial transfers.
Received Download(const std::string& url, const rt::BlockingDownloadOptions& options = {}) {
  Received received;
  received.result = rt::BlockingDownload(
      url, options,
      [&](const rt::HttpResponseHead&) {
        ++received.responses;
        received.response_before_chunks = received.chunk_sizes.empty();
        return rt::Status::Ok();
      },
      [&](std::string_view chunk) {
        received.chunk_sizes.push_back(chunk.size());
        // The bytes are copied here because the chunk is just a view of memory owned elsewhere.
        received.body += chunk;
        return rt::Status::Ok();
      });
  return received;
}

class BlockingDownloadTest : public testing::Test {
 protected:
  // These settings are static and outlive a test. gtest runs TearDown even after a failed ASSERT
  // has left the test body, so a lowered limit cannot leak into the next test.
  void TearDown() override {
    rt::WebSettings::SetCaFile({});
    rt::WebSettings::SetMaxBodyBytes(rt::WebSettings::kDefaultMaxBodyBytes);
    rt::WebSettings::SetMaxConnectionsPerHost(rt::WebSettings::kDefaultMaxConnectionsPerHost);
  }

  // Small limits, so that time-outs show within a test.
  static rt::BlockingDownloadOptions Quick() {
    rt::BlockingDownloadOptions options;
    // The expected error texts quote these 300 ms, so a change here has to be made there as well.
    options.request_timeout = 300ms;
    options.read_timeout = 300ms;
    return options;
  }
};

TEST_F(BlockingDownloadTest, StreamsTheBodyInPiecesAfterTheResponse) {
  TestHttpServer server;
  std::string body;
  // The alphabet makes lost or swapped blocks visible: 4096 is not a multiple of 26, so
  // neighbouring blocks start at different letters.
  for (int i = 0; i < 100000; ++i) {
    body += static_cast<char>('a' + i % 26);
  }
  server.SetReply("/file", {.headers = {{"X-Tag", "t"}}, .body = body});
  const Received received = Download(server.Url("/file"));

  ASSERT_TRUE(received.result) << received.result.error();
  EXPECT_EQ(received.result->status, 200);
  // The header was sent as X-Tag; the lookup ignores case.
  EXPECT_EQ(rt::FindHeader(received.result->headers, "x-tag"), "t");
  EXPECT_EQ(received.responses, 1);
  EXPECT_TRUE(received.response_before_chunks);
  EXPECT_EQ(received.body, body);
  // The chunk handler is never called with nothing, and the default chunk size bounds each piece
  // from above.
  for (const std::size_t size : received.chunk_sizes) {
    EXPECT_GE(size, 1u);
    EXPECT_LE(size, 4096u);
  }
  EXPECT_EQ(server.requests().at(0).method, "GET");
}

// While more of the body is ready, chunks are whole blocks of the chunk size, however the
// network cut the body; a tail is handed over before the download waits for the network, and
// the next chunk completes its block.
TEST_F(BlockingDownloadTest, ChunksKeepToBlocksOfTheChunkSize) {
  const std::string waiting_body(40000, 'w');
  RawTcpServer waiting(RawTcpServer::Behaviour::Answer,
                       RawTcpServer::HttpAnswer(200, waiting_body));
  std::vector<std::size_t> sizes;
  std::string body;
  // Called directly and not through Download(), because the response handler has to pause here.
  const auto result = rt::BlockingDownload(
      waiting.Url("/file"), {},
      [](const rt::HttpResponseHead&) {
        // Lets the whole answer reach the connection, so that the first read takes the head
        // with part of the body.
        std::this_thread::sleep_for(200ms);
        return rt::Status::Ok();
      },
      [&](std::string_view chunk) {
        sizes.push_back(chunk.size());
        body += chunk;
        return rt::Status::Ok();
      });
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(body, waiting_body);
  // 40000 bytes are nine blocks of 4096, 36864 in all, and a tail of 3136. A first chunk cut short
  // by the bytes that came along with the head would break this list.
  std::vector<std::size_t> whole_blocks(9, 4096);
  whole_blocks.push_back(40000 - 9 * 4096);
  EXPECT_EQ(sizes, whole_blocks);

  TestHttpServer server;
  const std::string paced_body(10000, 'p');
  // The 200 ms between pieces make the download run dry after each one, which forces it to hand
  // over its tail.
  server.SetReply("/paced", {.body = paced_body, .piece_size = 3000, .piece_delay = 200ms});
  const Received paced = Download(server.Url("/paced"));
  ASSERT_TRUE(paced.result) << paced.result.error();
  EXPECT_EQ(paced.body, paced_body);
  // The first piece goes out as 3000. The second is split into 1096, which completes the block of
  // 4096, and 1904. The third gives 2192, since 1904 + 2192 = 4096, and leaves 808; the last piece
  // of 1000 ends the body.
  EXPECT_EQ(paced.chunk_sizes, (std::vector<std::size_t>{3000, 1096, 1904, 2192, 808, 1000}));
}

TEST_F(BlockingDownloadTest, AnEmptyBodyStillHasAResponse) {
  TestHttpServer server;
  server.SetReply("/empty", {});
  const Received received = Download(server.Url("/empty"));
  ASSERT_TRUE(received.result) << received.result.error();
  EXPECT_EQ(received.responses, 1);
  // An empty body means no call of the chunk handler at all, so a caller cannot rely on that
  // handler to create its output.
  EXPECT_TRUE(received.chunk_sizes.empty());
}

TEST_F(BlockingDownloadTest, DecodesCompressedBodiesUnlessAskedNotTo) {
  TestHttpServer server;
  const std::string body(200000, 'q');
  server.SetReply("/gzip", {.body = body, .encoding = test::BodyEncoding::Gzip});
  server.SetReply("/deflate", {.body = body, .encoding = test::BodyEncoding::Deflate});
  EXPECT_EQ(Download(server.Url("/gzip")).body, body);
  EXPECT_EQ(Download(server.Url("/deflate")).body, body);
  // The first request recorded is the one for /gzip; the encodings offered are the two that the
  // download can undo.
  EXPECT_EQ(server.requests().at(0).Header("Accept-Encoding"), "gzip, deflate");

  rt::BlockingDownloadOptions raw;
  raw.decompress = false;
  server.SetReply("/plain", {.body = "as is"});
  EXPECT_EQ(Download(server.Url("/plain"), raw).body, "as is");
  // With decoding off the request offers no encodings, so the server has no reason to compress.
  EXPECT_EQ(server.requests().back().Header("Accept-Encoding"), "");
}

TEST_F(BlockingDownloadTest, FailureStatusesFailBeforeAnyBody) {
  TestHttpServer server;
  // Only /boom is set up; /missing has no reply and is answered with 404.
  server.SetReply("/boom", {.status = 500, .body = "trouble"});
  for (const auto& [path, message] : std::vector<std::pair<std::string, std::string>>{
           {"/missing", "The server answered HTTP/1.1 404 Not Found"},
           {"/boom", "The server answered HTTP/1.1 500 Internal Server Error"}}) {
    const Received received = Download(server.Url(path));
    ASSERT_FALSE(received.result) << path;
    EXPECT_EQ(received.result.error(), message);
    // A failure status reaches the caller as the error text alone: neither handler runs, so the
    // server's error page cannot end up in the output.
    EXPECT_EQ(received.responses, 0);
    EXPECT_TRUE(received.body.empty());
  }
}

TEST_F(BlockingDownloadTest, NetworkFailuresFail) {
  // Each address fails at another stage: a closed port, a reset, a body of 1000 bytes where 5000
  // were announced, a reply cut off half way, a scheme that is not http, and a host name with a
  // space.
  RawTcpServer reset(RawTcpServer::Behaviour::Reset);
  RawTcpServer cut(RawTcpServer::Behaviour::Answer,
                   "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + std::string(1000, 'p'));
  TestHttpServer server;
  server.SetReply("/cut", {.body = std::string(100000, 'x'), .cut_after = 50000});
  const std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(RawTcpServer::ClosedPort()) + "/file",
      reset.Url("/file"),
      cut.Url("/file"),
      server.Url("/cut"),
      "file:///etc/hostname",
      "http://bad host/",
  };
  for (const std::string& url : urls) {
    const Received received = Download(url, Quick());
    EXPECT_FALSE(received.result) << url;
    // The wording differs by cause, so the test asks only for some error text.
    EXPECT_NE(received.result.error(), "") << url;
  }
}

TEST_F(BlockingDownloadTest, RequestTimeOutCoversTheWaitForTheResponseHead) {
  RawTcpServer silent(RawTcpServer::Behaviour::Silent);
  TestHttpServer server;
  // One server never answers and the other answers after ten times the limit; both must give the
  // same error.
  server.SetReply("/late", {.body = "late", .delay = 3000ms});
  for (const std::string& url : {silent.Url("/"), server.Url("/late")}) {
    const Received received = Download(url, Quick());
    ASSERT_FALSE(received.result) << url;
    EXPECT_EQ(received.result.error(), "The request timed out: no response within 300 ms");
  }
}

TEST_F(BlockingDownloadTest, ReadTimeOutIsTheLongestSilenceNotTheWholeTransfer) {
  TestHttpServer server;
  // Ten pieces 100 ms apart: the transfer takes far longer than either limit.
  server.SetReply("/steady",
                  {.body = std::string(10000, 's'), .piece_size = 1000, .piece_delay = 100ms});
  // The first 1000 bytes arrive at once, then comes a silence ten times the read time-out.
  server.SetReply("/stalls",
                  {.body = std::string(2000, 'h'), .piece_size = 1000, .piece_delay = 3000ms});
  const Received steady = Download(server.Url("/steady"), Quick());
  ASSERT_TRUE(steady.result) << steady.result.error();
  EXPECT_EQ(steady.body, std::string(10000, 's'));

  const Received stalled = Download(server.Url("/stalls"), Quick());
  ASSERT_FALSE(stalled.result);
  EXPECT_EQ(stalled.result.error(), "The read timed out: no data for 300 ms");
  // What came before the silence has already been handed over, so a caller must expect partial
  // output from a failed download.
  EXPECT_EQ(stalled.body, std::string(1000, 'h'));
}

TEST_F(BlockingDownloadTest, BodiesAboveTheLimitFail) {
  rt::WebSettings::SetMaxBodyBytes(4096);
  TestHttpServer server;
  // One body announces 5000 bytes, over the limit. The other is 50000 equal letters, which gzip
  // shrinks to far less than 4096 bytes, so the limit has to count decoded bytes. A body of
  // exactly 4096 still passes.
  server.SetReply("/announced", {.body = std::string(5000, 'a')});
  server.SetReply("/gzip", {.body = std::string(50000, 'g'), .encoding = test::BodyEncoding::Gzip});
  server.SetReply("/fits", {.body = std::string(4096, 'f')});
  for (const char* path : {"/announced", "/gzip"}) {
    const Received received = Download(server.Url(path));
    ASSERT_FALSE(received.result) << path;
    EXPECT_EQ(received.result.error(), "Response body exceeds the limit of 4096 bytes");
    EXPECT_LE(received.body.size(), 4096u);
  }
  EXPECT_TRUE(Download(server.Url("/fits")).result);

  // A download's own limit holds below the process's, never above it.
  rt::BlockingDownloadOptions own;
  // The smaller of the two limits applies, and the message quotes it: 1000 against 4096 gives
  // 1000, while 10000 against 4096 leaves 4096, which the 5000 bytes exceed.
  own.max_body_bytes = 1000;
  EXPECT_EQ(Download(server.Url("/fits"), own).result.error(),
            "Response body exceeds the limit of 1000 bytes");
  own.max_body_bytes = 10000;
  EXPECT_EQ(Download(server.Url("/announced"), own).result.error(),
            "Response body exceeds the limit of 4096 bytes");
}

TEST_F(BlockingDownloadTest, ADripThatNeverFallsSilentEndsAtTheMinimumRate) {
  TestHttpServer server;
  // A byte every 50 ms: never silent for the read time-out, far below 1 KiB in 300 ms.
  server.SetReply("/short", {.body = std::string(20, 'd'), .piece_size = 1, .piece_delay = 50ms});
  server.SetReply("/long", {.body = std::string(200, 'd'), .piece_size = 1, .piece_delay = 50ms});
  server.SetReply("/steady",
                  {.body = std::string(10000, 's'), .piece_size = 1000, .piece_delay = 100ms});
  // Time-outs far above the drip's pace, so only the rate ends a transfer on a busy machine.
  rt::BlockingDownloadOptions options;
  options.request_timeout = 5s;
  options.read_timeout = 2s;
  // Without a minimum rate the drip of about one second completes, which shows that neither
  // time-out is what ends the longer one below.
  const Received unchecked = Download(server.Url("/short"), options);
  ASSERT_TRUE(unchecked.result) << unchecked.result.error();

  // The drip brings about 6 bytes in each 300 ms, far below 1024, while the steady transfer brings
  // about 3000 and passes.
  options.min_rate = {1024, 300ms};
  const Received dripped = Download(server.Url("/long"), options);
  ASSERT_FALSE(dripped.result);
  EXPECT_EQ(dripped.result.error(), "The transfer was too slow: fewer than 1024 bytes in 300 ms");
  // The whole body would take about ten seconds; fewer bytes than that show that the transfer was
  // ended on the way.
  EXPECT_LT(dripped.body.size(), 200u);
  const Received steady = Download(server.Url("/steady"), options);
  EXPECT_TRUE(steady.result) << steady.result.error();
}

TEST_F(BlockingDownloadTest, FollowsRedirectsOnlyWhereAllowed) {
  // The https server uses a certificate of the test authority, so without this its requests would
  // fail before any redirect.
  rt::WebSettings::SetCaFile(test::TestCertificates::Instance().ca_file());
  TestHttpServer http;
  TestHttpServer https(TestHttpServer::Scheme::Https);
  http.SetReply("/target", {.body = "plain"});
  https.SetReply("/target", {.body = "secure"});
  const auto redirect = [](const std::string& location) {
    return Reply{.status = 301, .headers = {{"Location", location}}};
  };
  http.SetReply("/to-http", redirect(http.Url("/target")));
  // The Location is relative here and resolves against the https server, so the scheme stays
  // https.
  https.SetReply("/to-https", redirect("/target"));
  https.SetReply("/to-http", redirect(http.Url("/target")));
  https.SetReply("/to-file", redirect("file:///etc/hostname"));
  http.SetReply("/to-file", redirect("file:///etc/hostname"));

  EXPECT_EQ(Download(http.Url("/to-http")).body, "plain");
  EXPECT_EQ(Download(https.Url("/to-https")).body, "secure");
  const std::vector<std::pair<std::string, std::string>> refused = {
      {https.Url("/to-http"), "Refused redirect to " + http.Url("/target") +
                                  ": an https request follows redirects to https only"},
      {https.Url("/to-file"),
       "Refused redirect to file:///etc/hostname: an https request follows redirects to https "
       "only"},
      {http.Url("/to-file"),
       "Refused redirect to file:///etc/hostname: redirects are followed to http and https "
       "only"},
  };
  for (const auto& [url, message] : refused) {
    const Received received = Download(url);
    ASSERT_FALSE(received.result) << url;
    EXPECT_EQ(received.result.error(), message);
    // The 301 itself is not reported as a response, so the handler never sees the head of a
    // refused redirect.
    EXPECT_EQ(received.responses, 0);
  }
  // A fourth request would mean that the refused redirect from https had been followed to /target
  // after all.
  EXPECT_EQ(http.requests().size(), 3u);  // /to-http, /target and /to-file
}

TEST_F(BlockingDownloadTest, RefusesServersWithoutAValidCertificate) {
  const auto& certificates = test::TestCertificates::Instance();
  struct Case {
    test::CertificateKind kind;
    bool trust_test_authority;
    const char* error_part;  // nullptr: accepted
  };
  // A valid certificate fails as soon as its authority is not trusted. The other kinds fail even
  // with the authority trusted, each for its own reason; for the wrong host the error names the
  // address that was asked for.
  const std::vector<Case> cases = {
      {test::CertificateKind::Valid, true, nullptr},
      {test::CertificateKind::Valid, false, "certificate"},
      {test::CertificateKind::SelfSigned, true, "self-signed"},
      {test::CertificateKind::Expired, true, "expired"},
      {test::CertificateKind::WrongHost, true, "127.0.0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Set anew for each row, because the setting of the previous row is still in force.
    rt::WebSettings::SetCaFile(c.trust_test_authority ? certificates.ca_file() : "");
    TestHttpServer server(TestHttpServer::Scheme::Https, c.kind);
    server.SetReply("/s", {.body = "secret"});
    const Received received = Download(server.Url("/s"));
    if (c.error_part == nullptr) {
      ASSERT_TRUE(received.result) << received.result.error();
      EXPECT_EQ(received.body, "secret");
    } else {
      ASSERT_FALSE(received.result);
      EXPECT_NE(received.result.error().find(c.error_part), std::string::npos)
          << received.result.error();
      EXPECT_EQ(received.body, "");
      // The handshake fails before the request is sent, so the server never learns the path or the
      // headers.
      EXPECT_TRUE(server.requests().empty());
    }
  }
}

TEST_F(BlockingDownloadTest, UsesTheProxyForAllButLocalHosts) {
  // A raw server with a fixed answer is enough as a proxy: it replies without forwarding anything.
  RawTcpServer proxy(RawTcpServer::Behaviour::Answer,
                     RawTcpServer::HttpAnswer(200, "from the proxy"));
  TestHttpServer local;
  local.SetReply("/direct", {.body = "direct"});
  rt::BlockingDownloadOptions options;
  options.proxy = "127.0.0.1:" + std::to_string(proxy.port());

  // Names under .invalid are reserved and never resolve, so an answer can only have come through
  // the proxy.
  const Received proxied = Download("http://content.example.invalid/pkg.x", options);
  ASSERT_TRUE(proxied.result) << proxied.result.error();
  EXPECT_EQ(proxied.body, "from the proxy");
  ASSERT_EQ(proxy.requests().size(), 1u);
  // A proxy is sent the full address in the request line, where a server asked directly gets just
  // the path.
  EXPECT_EQ(proxy.requests()[0].request_line, "GET http://content.example.invalid/pkg.x HTTP/1.1");

  for (const std::string host : {"127.0.0.1", "localhost"}) {
    const Received direct =
        Download("http://" + host + ":" + std::to_string(local.port()) + "/direct", options);
    ASSERT_TRUE(direct.result) << host << ": " << direct.result.error();
    EXPECT_EQ(direct.body, "direct");
  }
  // Still the one connection of the first download: the local hosts were reached directly although
  // the proxy option was set.
  EXPECT_EQ(proxy.connections(), 1);
}

TEST_F(BlockingDownloadTest, StopsOnCancelAndOnHandlerErrors) {
  TestHttpServer server;
  // The second piece comes 3 s after the first, which leaves ample time for the flag to be noticed
  // before more data arrives.
  server.SetReply("/slow",
                  {.body = std::string(3000, 'c'), .piece_size = 1000, .piece_delay = 3000ms});
  std::atomic<bool> cancel{false};
  rt::BlockingDownloadOptions options;
  options.cancel = &cancel;
  std::size_t received = 0;
  auto result =
      rt::BlockingDownload(server.Url("/slow"), options, nullptr, [&](std::string_view chunk) {
        received += chunk.size();
        // Set from within the handler, on the downloading thread. The chunk in hand still counts
        // as delivered, hence exactly 1000 bytes.
        cancel = true;
        return rt::Status::Ok();
      });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Download canceled");
  EXPECT_EQ(received, 1000u);

  server.SetReply("/file", {.body = std::string(10000, 'f')});
  int calls = 0;
  // The handler's own error becomes the result. 10000 bytes need at least three chunks, so a
  // single call shows that the download stopped at once.
  result = rt::BlockingDownload(server.Url("/file"), {}, nullptr, [&](std::string_view) {
    ++calls;
    return rt::Status::Error("disk full");
  });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "disk full");
  EXPECT_EQ(calls, 1);

  result = rt::BlockingDownload(
      server.Url("/file"), {},
      [](const rt::HttpResponseHead&) { return rt::Status::Error("cannot create tmp"); },
      [&](std::string_view) {
        ++calls;
        return rt::Status::Ok();
      });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "cannot create tmp");
  // The counter carries on from the previous download, so an unchanged 1 means that no chunk
  // followed the failed response handler.
  EXPECT_EQ(calls, 1);
}

TEST_F(BlockingDownloadTest, DownloadsOnOneThreadShareAConnection) {
  TestHttpServer server;
  server.SetReply("/a", {.body = "a"});
  server.SetReply("/b", {.body = "b"});
  // All three downloads run on one new thread, so no connection opened earlier by the test's main
  // thread can take part.
  std::thread worker([&] {
    EXPECT_TRUE(Download(server.Url("/a")).result);
    EXPECT_TRUE(Download(server.Url("/b")).result);
    EXPECT_TRUE(Download(server.Url("/a")).result);
  });
  worker.join();
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  // The remote port is the client's end of the connection as the server sees it; equal ports in
  // successive requests mean that the connection was reused.
  EXPECT_EQ(requests[0].remote_port, requests[1].remote_port);
  EXPECT_EQ(requests[1].remote_port, requests[2].remote_port);
}

TEST_F(BlockingDownloadTest, KeepsToTheConnectionLimitPerHostAcrossThreads) {
  rt::WebSettings::SetMaxConnectionsPerHost(2);
  TestHttpServer server;
  server.SetReply("/held", {.body = "released"});
  // Held replies keep their requests in flight, so the downloads pile up against the limit and do
  // not finish one after another.
  server.HoldReplies(true);
  std::vector<std::thread> workers;
  // Sized before the threads start and not resized later: each worker writes only its own element,
  // so no lock is needed.
  std::vector<std::string> bodies(5);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    workers.emplace_back([&, i] {
      const Received received = Download(server.Url("/held"));
      // Storing the error text in place of the body makes a failed download show its cause in the
      // comparison at the end.
      bodies[i] = received.result ? received.body : received.result.error();
    });
  }
  ASSERT_TRUE(server.WaitForInFlight(2, 5s));
  // Gives any download beyond the limit the chance to arrive.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(server.in_flight(), 2);
  // Has to come before the joins, since the workers wait for their replies.
  server.HoldReplies(false);
  for (std::thread& worker : workers) {
    worker.join();
  }
  // The peak also covers the time after the release, when the three waiting downloads got their
  // turn.
  EXPECT_EQ(server.max_in_flight(), 2);
  for (const std::string& body : bodies) {
    EXPECT_EQ(body, "released");
  }
}

TEST(AnnouncedBodyLengthTest, OnlyTheLengthOfABodySentAsItIs) {
  struct Case {
    rt::HttpHeaderList headers;
    std::optional<std::uint64_t> expected;
  };
  // A length counts only if the body arrives as it is, so a gzip encoding or a chunked transfer
  // voids it. Zero is a real length and differs from none. 9999999999999999999 lies above the
  // signed 64-bit range and is accepted, whereas the largest unsigned value is refused. A repeated
  // header is refused even when both values agree, as are a sign, a leading space and an empty
  // value.
  const std::vector<Case> cases = {
      {{{"Content-Length", "4096"}}, 4096},
      {{{"content-length", "0"}}, 0},
      {{{"Content-Length", "12"}, {"Content-Encoding", "identity"}}, 12},
      {{{"Content-Length", "18446744073709551615"}}, std::nullopt},
      {{{"Content-Length", "9999999999999999999"}}, 9999999999999999999u},
      {{{"Content-Length", "12"}, {"Content-Encoding", "gzip"}}, std::nullopt},
      {{{"Content-Length", "12"}, {"Transfer-Encoding", "chunked"}}, std::nullopt},
      {{{"Content-Length", "12"}, {"Content-Length", "12"}}, std::nullopt},
      {{{"Content-Length", "-1"}}, std::nullopt},
      {{{"Content-Length", " 12"}}, std::nullopt},
      {{{"Content-Length", ""}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    rt::HttpResponseHead head;
    head.status = 200;
    head.headers = c.headers;
    // The headers are printed because the rows have no names to tell them apart.
    EXPECT_EQ(rt::AnnouncedBodyLength(head), c.expected) << testing::PrintToString(c.headers);
  }
}

}  // namespace
