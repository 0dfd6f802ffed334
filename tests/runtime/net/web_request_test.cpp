/*
 * Drives web requests from send to result against local HTTP, HTTPS and raw TCP servers and file
 * URLs, and checks what went over the wire as well as what the request reports. A test configures
 * a request, sends it, then steps a player's frames until the request is done, because results are
 * published by frames and not by the passing of time. Settings must be in place before the send,
 * which locks the request. Limits and the certificate file are process-wide, so the fixture puts
 * them back after each test. Bounded waits turn a hung transfer into a failed test.
 */
#include "runtime/net/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "raw_tcp_server.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/player.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/io/file_system.h"
#include "runtime/net/web_settings.h"
#include "temp_dir.h"
#include "test_http_server.h"

namespace {

using namespace std::chrono_literals;
using test::RawTcpServer;
using test::Reply;
using test::TestHttpServer;

// Owns the running player without which sending throws. Tests on this fixture share no player, but
// they do share the static WebSettings.
class WebRequestTest : public testing::Test {
 protected:
  // The settings are static and outlive the fixture, so a limit of 1000 bytes or 2 connections set
  // by one test would otherwise apply to the tests after it.
  void TearDown() override {
    rt::WebSettings::SetCaFile({});
    rt::WebSettings::SetMaxBodyBytes(rt::WebSettings::kDefaultMaxBodyBytes);
    rt::WebSettings::SetMaxConnectionsPerHost(rt::WebSettings::kDefaultMaxConnectionsPerHost);
  }

  // Steps frames until the request is done; false when it takes more than 10 s.
  bool RunUntilDone(const rt::WebRequest& request) {
    // The deadline is real time, while each step advances the game clock by a fixed 0.016 s. The
    // two are unrelated: with 1 ms sleeps, far more game time than real time can pass.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.isDone()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      // The sleep gives the transfer and the server threads time to work. The step after it lets
      // the result become visible, so dropping the step would make the loop run into its deadline.
      std::this_thread::sleep_for(1ms);
      player_.Step(0.016f);
    }
    return true;
  }

  // Hands back the pointer it was given so that a call can be chained or assigned. It uses EXPECT
  // because a fatal ASSERT cannot return from a function with a result; after a timeout the
  // caller's own checks still run.
  std::shared_ptr<rt::WebRequest> Fetch(std::shared_ptr<rt::WebRequest> request) {
    request->SendWebRequest();
    EXPECT_TRUE(RunUntilDone(*request)) << request->url();
    return request;
  }

  rt::Player player_;
};

// Walks the received headers in the outer loop, so the result is in wire order and not in the
// order of the wanted names. The comparison is case-sensitive and a repeated header yields a
// repeated line, which lets callers check order, spelling and duplicates with one comparison.
std::vector<std::string> HeadersNamed(const RawTcpServer::RawRequest& request,
                                      const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  for (const auto& [name, value] : request.headers) {
    for (const std::string& wanted : names) {
      if (name == wanted) {
        lines.push_back(name + ": " + value);
      }
    }
  }
  return lines;
}

// Uses the raw server because the exact request line and header lines matter here.
TEST_F(WebRequestTest, GetSendsHeadersInTheOrderSetAndReadsTheAnswer) {
  RawTcpServer server(RawTcpServer::Behaviour::Answer,
                      RawTcpServer::HttpAnswer(200, "hello", "X-Reply: a\r\nX-Reply: b\r\n"));
  auto request = rt::WebRequest::Get(server.Url("/path?q=1"));
  request->SetRequestHeader("X-Zeta", "1");
  request->SetRequestHeader("x-alpha", "2");
  // An empty value still sends the header. It is expected as "X-Mid: ", the name, colon and space
  // with nothing after.
  request->SetRequestHeader("X-Mid", "");
  // Names match without regard to case: the value becomes 3, but the first spelling "X-Zeta" and
  // its place at the front stay.
  request->SetRequestHeader("X-ZETA", "3");  // replaces in place
  Fetch(request);

  ASSERT_EQ(server.requests().size(), 1u);
  const RawTcpServer::RawRequest sent = server.requests()[0];
  EXPECT_EQ(sent.request_line, "GET /path?q=1 HTTP/1.1");
  EXPECT_EQ(HeadersNamed(sent, {"X-Zeta", "x-alpha", "X-Mid"}),
            (std::vector<std::string>{"X-Zeta: 3", "x-alpha: 2", "X-Mid: "}));
  EXPECT_FALSE(request->isNetworkError());
  EXPECT_FALSE(request->isHttpError());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->data(), "hello");
  // The two X-Reply lines come back as one value joined with ", ", found by a name in different
  // case.
  EXPECT_EQ(request->GetResponseHeader("x-reply"), "a, b");
  // An absent header is nullopt, which keeps it distinct from a header that came with an empty
  // value.
  EXPECT_EQ(request->GetResponseHeader("Missing"), std::nullopt);
  EXPECT_EQ(request->downloadedBytes(), 5u);
  EXPECT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, PostsAUrlEncodedForm) {
  TestHttpServer server;
  server.SetReply("/form", {.body = "ok"});
  rt::WebForm form;
  form.AddField("name", "a b");
  // The two escapes are the UTF-8 bytes of one accented letter. Encoding works byte by byte,
  // giving %C3%A9. The tilde becomes %7E, and a space in the field above becomes a plus sign.
  form.AddField("sym", "&=/\xC3\xA9~");
  form.AddField("empty", "");
  auto request = Fetch(rt::WebRequest::Post(server.Url("/form"), form));

  EXPECT_EQ(request->data(), "ok");
  ASSERT_EQ(server.requests().size(), 1u);
  const test::ServedRequest served = server.requests()[0];
  EXPECT_EQ(served.method, "POST");
  EXPECT_EQ(served.body, "name=a+b&sym=%26%3D%2F%C3%A9%7E&empty=");
  EXPECT_EQ(served.Header("Content-Type"), "application/x-www-form-urlencoded");
}

// Runs four requests through one path to compare how the method and content type are chosen, and
// checks that binary bodies arrive unchanged.
TEST_F(WebRequestTest, SendsRawBodiesWithTheirMethodAndContentType) {
  TestHttpServer server;
  server.SetReply("/put", {.body = "stored"});
  // Pairs a prepared but unsent request with the method and content type the server should see.
  struct Case {
    std::shared_ptr<rt::WebRequest> request;
    std::string method;
    std::string content_type;
  };
  // The length is given because the first byte is zero: built from the bare literal, the string
  // would be empty. The 0xFF byte cannot occur in valid UTF-8, so any text conversion on the way
  // would show.
  const std::string binary("\0\x01\xFFz", 4);
  std::vector<Case> cases;
  cases.push_back({rt::WebRequest::Post(server.Url("/put"), "{\"a\":1}", "application/json"),
                   "POST", "application/json"});
  // An empty content type falls back to application/octet-stream, the same type Put uses.
  cases.push_back(
      {rt::WebRequest::Post(server.Url("/put"), binary, ""), "POST", "application/octet-stream"});
  cases.push_back(
      {rt::WebRequest::Put(server.Url("/put"), binary), "PUT", "application/octet-stream"});
  auto custom = rt::WebRequest::Post(server.Url("/put"), "x", "text/plain");
  // A Content-Type set as a header wins over the one passed to Post.
  custom->SetRequestHeader("Content-Type", "application/x-custom");
  cases.push_back({custom, "POST", "application/x-custom"});

  for (std::size_t i = 0; i < cases.size(); ++i) {
    Fetch(cases[i].request);
    EXPECT_EQ(cases[i].request->data(), "stored");
    EXPECT_EQ(cases[i].request->uploadProgress(), 1.0f);
    // Requests run one after another, so request i is entry i in the server's list. The size check
    // stops the test before an entry that is not there is read.
    ASSERT_EQ(server.requests().size(), i + 1);
    const test::ServedRequest served = server.requests()[i];
    EXPECT_EQ(served.method, cases[i].method) << i;
    EXPECT_EQ(served.Header("Content-Type"), cases[i].content_type) << i;
    // No Expect value goes out, so the body is not held back for an interim answer from the
    // server.
    EXPECT_EQ(served.Header("Expect"), "") << i;
  }
  EXPECT_EQ(server.requests()[0].body, "{\"a\":1}");
  EXPECT_EQ(server.requests()[1].body, binary);
  EXPECT_EQ(server.requests()[2].body, binary);
  // The count covers the 4 body bytes, including the leading zero byte, and no header bytes.
  EXPECT_EQ(cases[2].request->uploadedBytes(), binary.size());
}

// A POST created without a body still states its length as 0, so the server knows where the
// request ends. No content type is made up for it, unlike a Post given a body with an empty type.
TEST_F(WebRequestTest, PostWithoutABodyOrContentTypeSendsNeither) {
  RawTcpServer server(RawTcpServer::Behaviour::Answer, RawTcpServer::HttpAnswer(200, ""));
  auto request = Fetch(rt::WebRequest::Create(server.Url("/"), "POST"));
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->data(), "");
  ASSERT_EQ(server.requests().size(), 1u);
  const RawTcpServer::RawRequest sent = server.requests()[0];
  EXPECT_EQ(sent.request_line, "POST / HTTP/1.1");
  EXPECT_EQ(HeadersNamed(sent, {"Content-Type"}), std::vector<std::string>{});
  EXPECT_EQ(HeadersNamed(sent, {"Content-Length"}), std::vector<std::string>{"Content-Length: 0"});
}

TEST_F(WebRequestTest, ChunkedTransferSendsTheBodyInChunks) {
  RawTcpServer server(RawTcpServer::Behaviour::Answer, RawTcpServer::HttpAnswer(200, "ok"));
  const std::string body(100000, 'c');
  auto request = rt::WebRequest::Post(server.Url("/up"), body, "application/json");
  // Must come before the send, since setters throw afterwards.
  request->SetChunkedTransfer(true);
  Fetch(request);

  EXPECT_EQ(request->data(), "ok");
  ASSERT_EQ(server.requests().size(), 1u);
  const RawTcpServer::RawRequest sent = server.requests()[0];
  // Asking for both names and expecting one line proves that Content-Length is absent too.
  // HTTP/1.1 does not allow a sender to combine the two.
  EXPECT_EQ(HeadersNamed(sent, {"Transfer-Encoding", "Content-Length"}),
            std::vector<std::string>{"Transfer-Encoding: chunked"});
  // The raw server's recorded body is compared after the chunk framing has been removed, so all
  // 100000 bytes must be joined again in order.
  EXPECT_EQ(sent.body, body);
}

// The answer announces 1234 bytes but carries none, as HTTP defines for HEAD. The request must
// finish without waiting for them, and the announced length stays readable as a header.
TEST_F(WebRequestTest, HeadAsksForTheHeadOnly) {
  TestHttpServer server;
  server.SetReply("/h", {.body = std::string(1234, 'h')});
  auto request = Fetch(rt::WebRequest::Head(server.Url("/h")));
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->data(), "");
  EXPECT_EQ(request->GetResponseHeader("Content-Length"), "1234");
  EXPECT_EQ(server.requests().at(0).method, "HEAD");
}

// Decoding is invisible to the caller: both the data and the byte count are those of the
// 50000-byte decoded body, not of its much smaller compressed form.
TEST_F(WebRequestTest, DecodesGzipAndDeflateAnswers) {
  TestHttpServer server;
  const std::string body(50000, 'z');
  server.SetReply("/gzip", {.body = body, .encoding = test::BodyEncoding::Gzip});
  server.SetReply("/deflate", {.body = body, .encoding = test::BodyEncoding::Deflate});
  for (const char* path : {"/gzip", "/deflate"}) {
    auto request = Fetch(rt::WebRequest::Get(server.Url(path)));
    EXPECT_FALSE(request->isNetworkError()) << path << ": " << request->error();
    EXPECT_EQ(request->data(), body) << path;
    EXPECT_EQ(request->downloadedBytes(), body.size());
  }
  // The request offers both encodings without being asked to by the test.
  EXPECT_EQ(server.requests().at(0).Header("Accept-Encoding"), "gzip, deflate");
}

// An answer with an error status is a completed exchange, so it sets isHttpError and not
// isNetworkError. The error text is the status line and the body stays readable. "/missing" has no
// reply set, which makes the test server answer 404.
TEST_F(WebRequestTest, ErrorStatusesAreHttpErrorsWithTheirBody) {
  TestHttpServer server;
  server.SetReply("/boom", {.status = 500, .body = "server trouble"});
  struct Case {
    const char* path;
    long code;
    const char* error;
    const char* data;
  };
  for (const Case& c :
       {Case{"/missing", 404, "HTTP/1.1 404 Not Found", "Not Found"},
        Case{"/boom", 500, "HTTP/1.1 500 Internal Server Error", "server trouble"}}) {
    auto request = Fetch(rt::WebRequest::Get(server.Url(c.path)));
    EXPECT_TRUE(request->isHttpError()) << c.path;
    EXPECT_FALSE(request->isNetworkError()) << c.path;
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->data(), c.data);
  }
}

// Each case fails at a different stage: connecting, waiting, reading the head, reading the body,
// or parsing the URL and its scheme. All must end as network errors and none as HTTP errors.
TEST_F(WebRequestTest, NetworkFailuresAreNetworkErrors) {
  RawTcpServer silent(RawTcpServer::Behaviour::Silent);
  RawTcpServer reset(RawTcpServer::Behaviour::Reset);
  // Promises 100 bytes and delivers the 9 of "only part", so the missing rest shows as a closed
  // transfer.
  RawTcpServer cut(RawTcpServer::Behaviour::Answer,
                   "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part");
  // Stops inside a header name, before the blank line that ends a response head, so there is a
  // status line but no complete answer.
  RawTcpServer mid_head(RawTcpServer::Behaviour::Answer, "HTTP/1.1 200 OK\r\nContent-Le");
  // Here error_part is text that must occur somewhere in the error. The empty part of the reset
  // case matches any text, leaving the non-empty check to do the work there.
  struct Case {
    std::string url;
    std::string error_part;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:" + std::to_string(RawTcpServer::ClosedPort()) + "/", "connect"},
      {silent.Url("/"), "timed out"},
      {reset.Url("/"), ""},
      {cut.Url("/"), "transfer closed"},
      {mid_head.Url("/"), "The connection closed before the response head was complete"},
      {"http://bad host/", "URL"},
      {"ftp://127.0.0.1/x", "ftp"},
  };
  for (const Case& c : cases) {
    auto request = rt::WebRequest::Get(c.url);
    // This timeout ends the silent case. It has to stay below the 10 s that RunUntilDone allows,
    // or the wait would fail first.
    request->SetTimeout(1);
    Fetch(request);
    EXPECT_TRUE(request->isNetworkError()) << c.url;
    EXPECT_FALSE(request->isHttpError()) << c.url;
    EXPECT_NE(request->error(), "") << c.url;
    EXPECT_NE(request->error().find(c.error_part), std::string::npos)
        << c.url << ": " << request->error();
  }
}

// The status arrived before the connection broke off at 30000 of 100000 bytes, so responseCode
// stays 200. Callers therefore have to check isNetworkError and cannot judge success by the status
// alone.
TEST_F(WebRequestTest, AnswerCutShortByTheServerIsNotASuccess) {
  TestHttpServer server;
  server.SetReply("/cut", {.body = std::string(100000, 'b'), .cut_after = 30000});
  auto request = Fetch(rt::WebRequest::Get(server.Url("/cut")));
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->responseCode(), 200);
}

// Tries redirects within a scheme, across schemes and to a file. Staying on http, staying on https
// and moving up from http to https are followed; leaving https for http and going to a file URL
// are refused.
TEST_F(WebRequestTest, FollowsRedirectsOnlyWhereAllowed) {
  // The https server's certificate is accepted with this file set. Without it the https cases
  // would fail on the certificate and say nothing about redirects.
  rt::WebSettings::SetCaFile(test::TestCertificates::Instance().ca_file());
  TestHttpServer http;
  TestHttpServer https(TestHttpServer::Scheme::Https);
  http.SetReply("/target", {.body = "landed"});
  https.SetReply("/target", {.body = "secure landing"});
  // Builds a 302 answer. A location such as "/target" is relative and resolves to the server that
  // sent it, while the cross-scheme cases pass a full URL.
  const auto redirect = [](const std::string& location) {
    return Reply{.status = 302, .headers = {{"Location", location}}};
  };
  http.SetReply("/to-http", redirect("/target"));
  http.SetReply("/to-https", redirect(https.Url("/target")));
  http.SetReply("/to-file", redirect("file:///etc/hostname"));
  https.SetReply("/to-https", redirect("/target"));
  https.SetReply("/to-http", redirect(http.Url("/target")));
  https.SetReply("/to-file", redirect("file:///etc/hostname"));

  struct Case {
    std::string url;
    const char* body;  // nullptr: refused
  };
  const std::vector<Case> cases = {
      {http.Url("/to-http"), "landed"},           {http.Url("/to-https"), "secure landing"},
      {https.Url("/to-https"), "secure landing"}, {http.Url("/to-file"), nullptr},
      {https.Url("/to-http"), nullptr},           {https.Url("/to-file"), nullptr},
  };
  for (const Case& c : cases) {
    auto request = Fetch(rt::WebRequest::Get(c.url));
    if (c.body != nullptr) {
      EXPECT_FALSE(request->isNetworkError()) << c.url << ": " << request->error();
      EXPECT_EQ(request->data(), c.body) << c.url;
    } else {
      EXPECT_TRUE(request->isNetworkError()) << c.url;
      // A refused redirect reports code 0, not the 302 that was received.
      EXPECT_EQ(request->responseCode(), 0) << c.url;
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix. The refused target that follows it varies by case.
      EXPECT_EQ(request->error().rfind("Refused redirect to ", 0), 0u) << request->error();
    }
  }
  // Only the http request's redirect reached plain http.
  int plain_landings = 0;
  // Checks from the server's side that the refusal came before any request was made. Following the
  // https redirect down to http would bring the count to 2.
  for (const test::ServedRequest& served : http.requests()) {
    plain_landings += served.path == "/target" ? 1 : 0;
  }
  EXPECT_EQ(plain_landings, 1);
}

// The limit is inclusive: 1000 bytes pass and 1001 fail. The gzip body is small on the wire but
// decodes to 5000, so the limit has to be applied to decoded bytes.
TEST_F(WebRequestTest, BodiesAboveTheLimitFail) {
  rt::WebSettings::SetMaxBodyBytes(1000);
  TestHttpServer server;
  server.SetReply("/exact", {.body = std::string(1000, 'e')});
  server.SetReply("/announced", {.body = std::string(1001, 'a')});
  // Compressed, the body's length is not known before it is decoded.
  server.SetReply("/gzip", {.body = std::string(5000, 'g'), .encoding = test::BodyEncoding::Gzip});

  EXPECT_EQ(Fetch(rt::WebRequest::Get(server.Url("/exact")))->data().size(), 1000u);
  for (const char* path : {"/announced", "/gzip"}) {
    auto request = Fetch(rt::WebRequest::Get(server.Url(path)));
    EXPECT_TRUE(request->isNetworkError()) << path;
    EXPECT_EQ(request->error(), "Response body exceeds the limit of 1000 bytes") << path;
  }
}

// These limits belong to one request. The process-wide body limit stays at its default, so the
// 1000 in the first error can come only from the request itself.
TEST_F(WebRequestTest, KeepsToItsOwnBodyLimitAndMinimumRate) {
  TestHttpServer server;
  server.SetReply("/body", {.body = std::string(2000, 'b')});
  // One byte each 50 ms makes about 6 bytes in 300 ms, far below the 1024 demanded further down.
  // The full body would take about 10 s, so the rate check has to end it early.
  server.SetReply("/drip", {.body = std::string(200, 'd'), .piece_size = 1, .piece_delay = 50ms});
  auto capped = rt::WebRequest::Get(server.Url("/body"));
  capped->SetMaxBodyBytes(1000);
  EXPECT_EQ(Fetch(capped)->error(), "Response body exceeds the limit of 1000 bytes");

  auto dripped = rt::WebRequest::Get(server.Url("/drip"));
  dripped->SetMinTransferRate({1024, 300ms});
  Fetch(dripped);
  EXPECT_TRUE(dripped->isNetworkError());
  EXPECT_EQ(dripped->error(), "The transfer was too slow: fewer than 1024 bytes in 300 ms");
}

// Acceptance needs a certificate from a trusted authority that is in date and names the right
// host. Each rejected row breaks one of these.
TEST_F(WebRequestTest, TrustsOnlyValidCertificatesOfAKnownAuthority) {
  struct Case {
    test::CertificateKind kind;
    bool trust_test_authority;
    bool accepted;
  };
  // The first two rows use the same kind of certificate and differ only in whether the test
  // authority is trusted, which shows that the authority decides and not the certificate alone.
  const std::vector<Case> cases = {
      {test::CertificateKind::Valid, true, true},
      {test::CertificateKind::Valid, false, false},
      {test::CertificateKind::SelfSigned, true, false},
      {test::CertificateKind::Expired, true, false},
      {test::CertificateKind::WrongHost, true, false},
  };
  for (const Case& c : cases) {
    // Failures print the number of the certificate kind, since the loop body is the same for all
    // rows.
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Set anew for each row and before the request, so trust given in one row does not carry into
    // the next.
    rt::WebSettings::SetCaFile(c.trust_test_authority ? test::TestCertificates::Instance().ca_file()
                                                      : "");
    TestHttpServer server(TestHttpServer::Scheme::Https, c.kind);
    server.SetReply("/s", {.body = "secret"});
    auto request = Fetch(rt::WebRequest::Get(server.Url("/s")));
    EXPECT_EQ(!request->isNetworkError(), c.accepted) << request->error();
    // A rejected connection must deliver none of the body, besides reporting the error.
    EXPECT_EQ(request->data(), c.accepted ? "secret" : "");
  }
}

// Sends five requests with a limit of 2 while the server holds its replies, so the first two
// occupy their connections for as long as the test wants.
TEST_F(WebRequestTest, KeepsToTheConnectionLimitPerHost) {
  rt::WebSettings::SetMaxConnectionsPerHost(2);
  TestHttpServer server;
  server.SetReply("/slow", {.body = "done"});
  server.HoldReplies(true);
  std::vector<std::shared_ptr<rt::WebRequest>> requests;
  for (int i = 0; i < 5; ++i) {
    requests.push_back(rt::WebRequest::Get(server.Url("/slow")));
    requests.back()->SendWebRequest();
  }
  // Both requests reach the server before any frame is stepped: transfers start on their own, and
  // frames are needed only to publish results.
  ASSERT_TRUE(server.WaitForInFlight(2, 5s));
  // Gives any request beyond the limit the chance to arrive.
  for (int frame = 0; frame < 20; ++frame) {
    player_.Step(0.016f);
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(server.in_flight(), 2);
  server.HoldReplies(false);
  for (const auto& request : requests) {
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->data(), "done");
  }
  // The highest count, read after all five are done, shows that the limit also held while the
  // three waiting requests took over freed connections.
  EXPECT_EQ(server.max_in_flight(), 2);
  EXPECT_EQ(server.requests().size(), 5u);
}

// The two fetches must run one after the other, since overlapping requests would need two
// connections. The same client port on both means the same TCP connection served them.
TEST_F(WebRequestTest, ReusesConnectionsBetweenRequests) {
  TestHttpServer server;
  server.SetReply("/a", {.body = "a"});
  Fetch(rt::WebRequest::Get(server.Url("/a")));
  Fetch(rt::WebRequest::Get(server.Url("/a")));
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].remote_port, server.requests()[1].remote_port);
}

TEST_F(WebRequestTest, ServesFileUrlsWithAnyNumberOfSlashes) {
  test::TempDir dir;
  const std::string path = (dir.path() / "Version.bytes").string();
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, "7.1.0\n", false));
  ASSERT_EQ(path.front(), '/');
  for (const std::string& url : {"file://" + path, "file:///" + path, "file:" + path,
                                 "FILE://" + path, "file://" + path.substr(1)}) {
    auto request = Fetch(rt::WebRequest::Get(url));
    EXPECT_FALSE(request->isNetworkError()) << url << ": " << request->error();
    EXPECT_EQ(request->responseCode(), 200) << url;
    EXPECT_EQ(request->data(), "7.1.0\n") << url;
  }

  // A missing file, a directory and a URL without a path all fail like an unreachable host, with
  // code 0 and not 404. The last element is spelled as a std::string because the braces need one
  // common type.
  for (const std::string& url :
       {"file://" + path + ".missing", "file://" + dir.path().string(), std::string("file://")}) {
    auto request = Fetch(rt::WebRequest::Get(url));
    EXPECT_TRUE(request->isNetworkError()) << url;
    EXPECT_FALSE(request->isHttpError()) << url;
    EXPECT_EQ(request->responseCode(), 0) << url;
    EXPECT_EQ(request->error().rfind("Cannot connect to destination host", 0), 0u)
        << request->error();
  }
  // File URLs can be read but not written: the Put fails and the file keeps its content.
  auto put = Fetch(rt::WebRequest::Put("file://" + path, "x"));
  EXPECT_TRUE(put->isNetworkError());
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(path).value(), "7.1.0\n");
}

// Code that sends a request can attach listeners or yield in the same frame without the result
// appearing in between.
TEST_F(WebRequestTest, ResultIsNeverVisibleInTheFrameItWasSentIn) {
  test::TempDir dir;
  const std::string path = (dir.path() / "f").string();
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(path, "bytes", false));

  // Sent between frames: nothing happens until a frame runs, however long it takes.
  auto request = rt::WebRequest::Get("file://" + path);
  auto operation = request->SendWebRequest();
  // Long enough for the small file to be read, so a false isDone afterwards is due to the missing
  // frame and not to a slow read.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(request->isDone());
  EXPECT_FALSE(operation->isDone());
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(operation->webRequest(), request);

  // Sent inside a frame, before that frame's poll, and finished long before the poll runs.
  std::shared_ptr<rt::WebRequest> in_frame;
  // Starts as true so that the test fails if the Update hook never samples it.
  bool done_in_sending_frame = true;
  int frame = 0;
  // Input hooks run before Update hooks, so in_frame is set by the time the hook below reads it.
  // Both hooks capture locals by reference, so the player must not be stepped once these are gone.
  player_.AddFrameHook(
      rt::FramePhase::Input,
      [&] {
        if (++frame == 1) {
          in_frame = rt::WebRequest::Get("file://" + path);
          in_frame->SendWebRequest();
          std::this_thread::sleep_for(200ms);
        }
      },
      std::numeric_limits<int>::min());
  player_.AddFrameHook(rt::FramePhase::Update, [&] {
    if (frame == 1) {
      done_in_sending_frame = in_frame->isDone();
    }
  });
  player_.Step(0.016f);
  EXPECT_FALSE(done_in_sending_frame);
  ASSERT_TRUE(RunUntilDone(*in_frame));
  EXPECT_EQ(in_frame->data(), "bytes");
}

// The body is collected in a ".tmp" file beside the target and takes its place on success. A
// broken transfer and a 404 both leave the old content and no temporary file.
TEST_F(WebRequestTest, DownloadToFileReplacesTheFileOnlyWhenComplete) {
  test::TempDir dir;
  const std::filesystem::path target = dir.path() / "package.x";
  rt::FileSystem& fs = rt::FileSystem::Current();
  TestHttpServer server;
  server.SetReply("/good", {.body = std::string(70000, 'n')});
  server.SetReply("/cut", {.body = std::string(70000, 'c'), .cut_after = 20000});
  server.SetReply("/gone", {.status = 404, .body = "no such package"});

  // "/good" comes last because the local copy after the loop reads the 70000 bytes it leaves in
  // the target.
  for (const char* path : {"/cut", "/gone", "/good"}) {
    // Rewritten for each case, so that "old" can be told apart from content left by the case
    // before.
    ASSERT_TRUE(fs.WriteFile(target, "old", false));
    auto request = rt::WebRequest::Get(server.Url(path));
    request->SetDownloadFile(target);
    Fetch(request);
    const bool good = std::string(path) == "/good";
    EXPECT_EQ(!request->isNetworkError() && !request->isHttpError(), good) << path;
    EXPECT_EQ(fs.ReadFile(target).value(), good ? std::string(70000, 'n') : "old") << path;
    EXPECT_FALSE(fs.Exists(target.string() + ".tmp")) << path;
    // With a download file set, data() stays empty even on success and for the text of the 404
    // answer.
    EXPECT_EQ(request->data(), "") << path;
  }

  const std::filesystem::path copy = dir.path() / "copy";
  auto local = rt::WebRequest::Get("file://" + target.string());
  // A file URL can be downloaded to a file too, and passes through the same option.
  local->SetDownloadFile(copy);
  Fetch(local);
  EXPECT_EQ(fs.ReadFile(copy).value(), std::string(70000, 'n'));
}

// Four pieces with 300 ms between them spread the body over about a second. The loop leaves on the
// first progress seen, while later pieces are still to come.
TEST_F(WebRequestTest, ReportsDownloadProgressWhileInFlight) {
  TestHttpServer server;
  server.SetReply("/slow",
                  {.body = std::string(4000, 'p'), .piece_size = 1000, .piece_delay = 300ms});
  auto request = rt::WebRequest::Get(server.Url("/slow"));
  auto operation = request->SendWebRequest();
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (request->downloadProgress() == 0.0f && std::chrono::steady_clock::now() < deadline) {
    player_.Step(0.016f);
    std::this_thread::sleep_for(1ms);
  }
  // One more frame with part of the body present must not complete the request.
  player_.Step(0.016f);
  ASSERT_FALSE(request->isDone());
  EXPECT_GT(request->downloadedBytes(), 0u);
  EXPECT_LT(request->downloadedBytes(), 4000u);
  EXPECT_GT(operation->progress(), 0.0f);
  EXPECT_LT(operation->progress(), 1.0f);
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->downloadedBytes(), 4000u);
  EXPECT_EQ(operation->progress(), 1.0f);
}

// Needs no code of its own; it is a component on which a routine can be started.
class Fetcher : public rt::Behaviour {};

// The URL is taken by value because a coroutine keeps its parameters across suspensions, where a
// reference could outlive its string. The two pointers are written after the wait, so their
// targets must live until the routine ends.
rt::Routine FetchInRoutine(std::string url, std::string* body, int* frame) {
  auto request = rt::WebRequest::Get(std::move(url));
  // Suspends until the operation is done, so the data read after it is complete. The local request
  // pointer lives in the coroutine and keeps the request alive meanwhile.
  co_yield request->SendWebRequest();
  *body = request->data();
  *frame = rt::Time::frameCount();
}

TEST_F(WebRequestTest, RoutinesWaitOnTheOperation) {
  TestHttpServer server;
  server.SetReply("/r", {.body = "for the routine"});
  auto object = rt::SceneObject::Create("fetcher");
  auto fetcher = object->AddComponent<Fetcher>();
  std::string body;
  // Stays -1 until the routine resumes. The routine writes it after the body, so a value of 0 or
  // more means both are set.
  int frame = -1;
  fetcher->StartCoroutine(FetchInRoutine(server.Url("/r"), &body, &frame));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (frame < 0 && std::chrono::steady_clock::now() < deadline) {
    player_.Step(0.016f);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(body, "for the routine");
  EXPECT_GT(frame, 0);
}

// Unlike a normal completion, an abort takes effect inside the call, without a frame.
TEST_F(WebRequestTest, AbortEndsARequestInFlightAtOnce) {
  TestHttpServer server;
  server.SetReply("/held", {.body = "late"});
  server.HoldReplies(true);
  auto request = rt::WebRequest::Get(server.Url("/held"));
  auto operation = request->SendWebRequest();
  int completions = 0;
  // Counts completions so that a second one, from the late reply or the second Abort, would be
  // noticed.
  operation->completed().AddListener([&](rt::AsyncOperation&) { ++completions; });
  ASSERT_TRUE(server.WaitForInFlight(1, 5s));
  player_.Step(0.016f);
  EXPECT_FALSE(request->isDone());

  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "Request aborted");
  // Releases the held reply after the abort. The frames that follow give it time to arrive, and it
  // must change neither the data nor the completion count.
  server.HoldReplies(false);
  for (int frame = 0; frame < 10; ++frame) {
    player_.Step(0.016f);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(request->data(), "");
  EXPECT_EQ(completions, 1);
  // Aborting again and disposing after the end are allowed and keep the first result.
  request->Abort();
  request->Dispose();
  EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, DroppingADownloadInFlightCancelsItAndRemovesItsTemporaryFile) {
  test::TempDir dir;
  const std::filesystem::path target = dir.path() / "big";
  const std::filesystem::path temp = dir.path() / "big.tmp";
  rt::FileSystem& fs = rt::FileSystem::Current();
  TestHttpServer server;
  // Two seconds between pieces keep the transfer running well past the moment the temporary file
  // appears.
  server.SetReply("/slow",
                  {.body = std::string(3000, 's'), .piece_size = 1000, .piece_delay = 2000ms});
  auto request = rt::WebRequest::Get(server.Url("/slow"));
  request->SetDownloadFile(target);
  // The returned operation is not kept, which leaves request as the test's one handle on the
  // download.
  request->SendWebRequest();
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!fs.Exists(temp) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(fs.Exists(temp));

  request.reset();
  // Removal may happen later than the reset, so frames are stepped while waiting. The wait shares
  // the 5 s deadline of the loop above.
  while (fs.Exists(temp) && std::chrono::steady_clock::now() < deadline) {
    player_.Step(0.016f);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(fs.Exists(temp));
  EXPECT_FALSE(fs.Exists(target));
}

// Bad arguments throw invalid_argument at the call, and calls made too late throw logic_error.
TEST_F(WebRequestTest, RefusesBadSetUp) {
  auto request = rt::WebRequest::Get("http://127.0.0.1/");
  // A line break in a value would begin a header line of its own. The last two names are refused
  // whatever their value, since they describe the body's framing, which the request works out
  // itself. The explicit length keeps the zero byte inside the value.
  for (const auto& [name, value] :
       std::vector<std::pair<std::string, std::string>>{{"Bad Name", "v"},
                                                        {"", "v"},
                                                        {"X-Split", "a\r\nInjected: yes"},
                                                        {"X-Nul", std::string("a\0b", 3)},
                                                        {"content-length", "5"},
                                                        {"Transfer-Encoding", "chunked"}}) {
    EXPECT_THROW(request->SetRequestHeader(name, value), std::invalid_argument) << name;
  }
  // A refused header leaves nothing behind, so the request is as it was before the calls.
  EXPECT_TRUE(request->requestHeaders().empty());
  EXPECT_THROW(rt::WebRequest::Create("http://127.0.0.1/", "GET /x HTTP/1.1\r\n"),
               std::invalid_argument);

  test::TempDir dir;
  auto sent = rt::WebRequest::Get("file://" + dir.path().string() + "/none");
  sent->SendWebRequest();
  EXPECT_THROW(sent->SendWebRequest(), std::logic_error);
  // The header itself is valid, so the throw comes from the request having been sent.
  EXPECT_THROW(sent->SetRequestHeader("X-Late", "1"), std::logic_error);
  EXPECT_THROW(sent->SetTimeout(3), std::logic_error);
  ASSERT_TRUE(RunUntilDone(*sent));
}

// Uses TEST and not the fixture, so no player exists. Creating the request works without one;
// sending does not.
TEST(WebRequestWithoutPlayerTest, SendingNeedsARunningPlayer) {
  auto request = rt::WebRequest::Get("http://127.0.0.1/");
  EXPECT_THROW(request->SendWebRequest(), std::logic_error);
}

}  // namespace
