/*
 * Checks an HTTP client that runs as a component: requests return at once, and their callbacks
 * arrive while the player steps frames. Local servers play the other side, one with replies set by
 * path and one that records raw requests or resets connections. The tests cover success and
 * failure results, exact headers, refused arguments, overlapping requests and destruction in the
 * middle of a request. Callbacks write into an outcome record, which the tests read after stepping
 * enough frames.
 */
#include "engine/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "raw_tcp_server.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "test_http_server.h"

namespace {

using namespace std::chrono_literals;
using Quillory::HttpClient;
using test::RawTcpServer;
using test::Reply;
using test::TestHttpServer;

HttpClient::Bytes AsBytes(std::string_view text) {
  return HttpClient::Bytes(text.begin(), text.end());
}

// What the callbacks of one request received.
struct Outcome {
  std::vector<std::string> bodies;
  std::vector<std::string> failures;
  // Adds both kinds together, so a request that reports twice, or both ways, shows up as more than
  // one.
  int calls() const { return static_cast<int>(bodies.size() + failures.size()); }
};

class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    object_ = rt::SceneObject::Create("root");
    client_ = object_->AddComponent<HttpClient>();
    // One frame lets the new component start, which is when it fills its default header map; the
    // put case depends on that.
    player_.Step(1.0f / 60.0f);
  }

  HttpClient::Http_ResponseSuccess OnSuccess(Outcome& outcome) {
    // Holds the outcome by reference, so the outcome must stay alive until the request has ended.
    return [&outcome](const HttpClient::Bytes& body) {
      outcome.bodies.emplace_back(body.begin(), body.end());
    };
  }
  HttpClient::Http_ResponseFailed OnFailed(Outcome& outcome) {
    return [&outcome](const std::string& code) { outcome.failures.push_back(code); };
  }

  // Steps frames until done() or 10 s have passed.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      player_.Step(1.0f / 60.0f);
      // Frames step much faster than a reply travels; the pause gives the server threads real time
      // to answer.
      std::this_thread::sleep_for(1ms);
    }
    // Asked once more, so a condition met on the very last frame still counts.
    return done();
  }
  // Used after a result, or where none is expected, to give an unwanted callback the chance to
  // appear.
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      player_.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(1ms);
    }
  }

  rt::Player player_;
  rt::Ref<rt::SceneObject> object_;
  rt::Ref<HttpClient> client_;
};

TEST_F(HttpClientTest, TheHeaderMapGetsItsContentTypeWhenTheBehaviourStarts) {
  // A second component is needed here, because the fixture's own has already been through its
  // first frame.
  auto fresh = rt::SceneObject::Create("other")->AddComponent<HttpClient>();
  EXPECT_TRUE(fresh->header.empty());
  player_.Step(1.0f / 60.0f);
  EXPECT_EQ(fresh->header,
            (std::map<std::string, std::string>{{"Content-Type", "application/octet-stream"}}));
}

TEST_F(HttpClientTest, GetReportsTheBodyOrTheFailureCode) {
  TestHttpServer server;
  // The length is given explicitly because the data contains a zero byte, at which a plain literal
  // would end. The body must arrive whole, not cut at that byte.
  const std::string binary("a\0b\xff", 4);
  server.SetReply("/ok", {.body = binary});
  server.SetReply("/empty", {});
  server.SetReply("/boom", {.status = 500, .body = "the server's own text"});
  RawTcpServer reset(RawTcpServer::Behaviour::Reset);
  const std::string closed =
      "http://127.0.0.1:" + std::to_string(RawTcpServer::ClosedPort()) + "/x";
  struct Case {
    std::string url;
    std::vector<std::string> bodies;
    std::vector<std::string> failures;
  };
  // A reply with an error status reports the status as text and drops the server's body. A closed
  // port and a reset connection both report "2". An empty reply is still a success, with one empty
  // body.
  const std::vector<Case> cases = {
      {server.Url("/ok"), {binary}, {}},
      {server.Url("/empty"), {""}, {}},
      {server.Url("/missing"), {}, {"404"}},
      {server.Url("/boom"), {}, {"500"}},
      {closed, {}, {"2"}},
      {reset.Url("/x"), {}, {"2"}},
  };
  for (const Case& c : cases) {
    Outcome outcome;
    ASSERT_TRUE(client_->HttpGet(c.url, OnSuccess(outcome), OnFailed(outcome))) << c.url;
    // No callback may run inside the call itself, so callers can finish their own setup after
    // starting a request.
    EXPECT_EQ(outcome.calls(), 0) << "answers arrive in a later frame";
    ASSERT_TRUE(StepUntil([&] { return outcome.calls() > 0; })) << c.url;
    // Further frames would reveal a second callback for the same request.
    StepFrames(3);
    EXPECT_EQ(outcome.bodies, c.bodies) << c.url;
    EXPECT_EQ(outcome.failures, c.failures) << c.url;
  }
  EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(HttpClientTest, AbsentCallbacksAreFine) {
  TestHttpServer server;
  server.SetReply("/ok", {.body = "x"});
  ASSERT_TRUE(client_->HttpGet(server.Url("/ok"), nullptr, nullptr));
  ASSERT_TRUE(client_->HttpGet(server.Url("/missing"), nullptr, nullptr));
  // Waits on the server's side, since there is no callback to wait for. The frames after it let
  // both answers reach the client, which must cope with the missing callbacks.
  ASSERT_TRUE(StepUntil([&] { return server.requests().size() == 2; }));
  StepFrames(5);
}

// The exact bytes each request puts on the wire.
TEST_F(HttpClientTest, RequestsSendTheirMethodBodyAndHeaders) {
  const std::string body = "{\"id\":7}";
  struct Case {
    std::string name;
    std::function<bool(HttpClient&, const std::string& url, Outcome&)> send;
    std::string request_line;
    // Every header but Host, in order.
    std::vector<std::pair<std::string, std::string>> headers;
  };
  // Put sends the component's default content type. Post sends just the headers it is given, so an
  // empty list means no content type at all, while the JSON call sets its own. Every body goes out
  // chunked.
  const std::vector<Case> cases = {
      {"put",
       [&](HttpClient& client, const std::string& url, Outcome& outcome) {
         return client.HttpPut(url, AsBytes(body), OnSuccess(outcome), OnFailed(outcome));
       },
       "PUT /api HTTP/1.1",
       {{"Accept", "*/*"},
        {"Accept-Encoding", "gzip, deflate"},
        {"Content-Type", "application/octet-stream"},
        {"Transfer-Encoding", "chunked"}}},
      {"post with headers",
       [&](HttpClient& client, const std::string& url, Outcome& outcome) {
         // The two headers are out of alphabetical order on purpose: the expected list shows that
         // they go out as given, not sorted.
         return client.HttpPost(url, AsBytes(body), {{"X-Sign", "abc"}, {"Authorization", "t"}},
                                OnSuccess(outcome), OnFailed(outcome));
       },
       "POST /api HTTP/1.1",
       {{"Accept", "*/*"},
        {"Accept-Encoding", "gzip, deflate"},
        {"X-Sign", "abc"},
        {"Authorization", "t"},
        {"Transfer-Encoding", "chunked"}}},
      {"post without headers",
       [&](HttpClient& client, const std::string& url, Outcome& outcome) {
         return client.HttpPost(url, AsBytes(body), {}, OnSuccess(outcome), OnFailed(outcome));
       },
       "POST /api HTTP/1.1",
       {{"Accept", "*/*"}, {"Accept-Encoding", "gzip, deflate"}, {"Transfer-Encoding", "chunked"}}},
      {"post with its own content type",
       [&](HttpClient& client, const std::string& url, Outcome& outcome) {
         return client.HttpPost(url, AsBytes(body), {{"Content-Type", "text/plain"}},
                                OnSuccess(outcome), OnFailed(outcome));
       },
       "POST /api HTTP/1.1",
       {{"Accept", "*/*"},
        {"Accept-Encoding", "gzip, deflate"},
        {"Content-Type", "text/plain"},
        {"Transfer-Encoding", "chunked"}}},
      {"json post",
       [&](HttpClient& client, const std::string& url, Outcome& outcome) {
         return client.SendWebHttpRequest(url, AsBytes(body), OnSuccess(outcome),
                                          OnFailed(outcome));
       },
       "POST /api HTTP/1.1",
       {{"Accept", "*/*"},
        {"Accept-Encoding", "gzip, deflate"},
        {"Content-Type", "application/json;charset=utf-8"},
        {"Transfer-Encoding", "chunked"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case, so its first recorded request belongs to that case.
    RawTcpServer server(RawTcpServer::Behaviour::Answer, RawTcpServer::HttpAnswer(200, "done"));
    Outcome outcome;
    ASSERT_TRUE(c.send(*client_, server.Url("/api"), outcome));
    ASSERT_TRUE(StepUntil([&] { return outcome.calls() > 0; }));
    EXPECT_EQ(outcome.bodies, std::vector<std::string>{"done"});
    ASSERT_EQ(server.requests().size(), 1u);
    const RawTcpServer::RawRequest request = server.requests()[0];
    EXPECT_EQ(request.request_line, c.request_line);
    // The recorded body equals the original bytes, so the chunk framing has already been removed
    // from it.
    EXPECT_EQ(request.body, body);
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& header : request.headers) {
      // Host contains the server's port, which differs from run to run, so it is left out of the
      // comparison.
      if (header.first != "Host") headers.push_back(header);
    }
    EXPECT_EQ(headers, c.headers);
  }
}

TEST_F(HttpClientTest, RefusedArgumentsLogAndStartNothing) {
  RawTcpServer server(RawTcpServer::Behaviour::Answer, RawTcpServer::HttpAnswer(200, "x"));
  // A working address, so the cases that use it can only be refused for their data or headers.
  const std::string url = server.Url("/ok");
  const HttpClient::Bytes data = AsBytes("d");
  const std::string get = "HttpGet: invalid http get, url error!";
  const std::string put = "HttpPut: invalid http put, url or bytes data error!";
  const std::string post = "HttpPost: invalid http post, url or bytes data error!";
  struct Case {
    std::string name;
    std::function<bool(HttpClient&, Outcome&)> send;
    std::string message;
  };
  // Each call must return false, log one error and start nothing. The JSON call shares the message
  // of the plain post. Only web addresses pass: file and ftp ones are refused.
  const std::vector<Case> cases = {
      {"get empty url",
       [&](HttpClient& c, Outcome& o) { return c.HttpGet("", OnSuccess(o), OnFailed(o)); }, get},
      {"get file url",
       [&](HttpClient& c, Outcome& o) {
         return c.HttpGet("file:///etc/hostname", OnSuccess(o), OnFailed(o));
       },
       get},
      {"get other scheme",
       [&](HttpClient& c, Outcome& o) {
         return c.HttpGet("ftp://127.0.0.1/x", OnSuccess(o), OnFailed(o));
       },
       get},
      {"put empty url",
       [&](HttpClient& c, Outcome& o) { return c.HttpPut("", data, OnSuccess(o), OnFailed(o)); },
       put},
      {"put no data",
       [&](HttpClient& c, Outcome& o) {
         // The empty optional stands for data that was not supplied at all.
         return c.HttpPut(url, std::nullopt, OnSuccess(o), OnFailed(o));
       },
       put},
      {"post no data",
       [&](HttpClient& c, Outcome& o) {
         return c.HttpPost(url, std::nullopt, {}, OnSuccess(o), OnFailed(o));
       },
       post},
      {"post file url",
       [&](HttpClient& c, Outcome& o) {
         return c.HttpPost("file:///tmp/x", data, {}, OnSuccess(o), OnFailed(o));
       },
       post},
      {"post header with a line break",
       [&](HttpClient& c, Outcome& o) {
         // The line break would end this header and begin a second one, X-Injected, so the whole
         // request is refused.
         return c.HttpPost(url, data, {{"X-A", "1\r\nX-Injected: 2"}}, OnSuccess(o), OnFailed(o));
       },
       post},
      {"post bad header name",
       [&](HttpClient& c, Outcome& o) {
         return c.HttpPost(url, data, {{"Bad Name", "1"}}, OnSuccess(o), OnFailed(o));
       },
       post},
      {"json post empty url",
       [&](HttpClient& c, Outcome& o) {
         return c.SendWebHttpRequest("", data, OnSuccess(o), OnFailed(o));
       },
       post},
      {"json post no data",
       [&](HttpClient& c, Outcome& o) {
         return c.SendWebHttpRequest(url, std::nullopt, OnSuccess(o), OnFailed(o));
       },
       post},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::LogCapture log;
    Outcome outcome;
    EXPECT_FALSE(c.send(*client_, outcome));
    ASSERT_EQ(log.Count(rt::LogType::Error), 1u);
    // Only the beginning is compared, which leaves room for details after the fixed text; the
    // whole message is printed on failure.
    EXPECT_TRUE(log.Messages(rt::LogType::Error)[0].starts_with(c.message))
        << log.Messages(rt::LogType::Error)[0];
    StepFrames(5);
    EXPECT_EQ(outcome.calls(), 0);
  }
  // Checked after all the cases, since one server is shared by them: none of them may even have
  // opened a connection.
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(HttpClientTest, RequestsRunAtOnceAndEndInTheirOwnOrder) {
  TestHttpServer server;
  // The slow request is started first but answered 300 ms later. If requests waited for one
  // another, the order would be slow, fast.
  server.SetReply("/slow", {.body = "slow", .delay = 300ms});
  server.SetReply("/fast", {.body = "fast"});
  std::vector<std::string> order;
  const auto record = [&](const HttpClient::Bytes& body) {
    order.emplace_back(body.begin(), body.end());
  };
  ASSERT_TRUE(client_->HttpGet(server.Url("/slow"), record, nullptr));
  ASSERT_TRUE(client_->HttpGet(server.Url("/fast"), record, nullptr));
  ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpClientTest, DestroyingTheClientEndsItsRequestsWithoutCallbacks) {
  TestHttpServer server;
  server.SetReply("/held", {.body = "late"});
  // Keeps the reply back, so the request cannot finish before the client is destroyed.
  server.HoldReplies(true);
  Outcome outcome;
  ASSERT_TRUE(client_->HttpGet(server.Url("/held"), OnSuccess(outcome), OnFailed(outcome)));
  // Makes sure the request has reached the server; otherwise the test might destroy a client whose
  // request had not begun.
  ASSERT_TRUE(server.WaitForInFlight(1, 5s));
  rt::Object::Destroy(object_);
  // These frames let the destruction take effect before the reply is released.
  StepFrames(3);
  server.HoldReplies(false);
  // The released reply now has time to arrive, and it must reach neither callback.
  StepFrames(30);
  EXPECT_EQ(outcome.calls(), 0);
}

TEST_F(HttpClientTest, HashSha256IsUpperCaseHex) {
  EXPECT_EQ(client_->Hash_SHA256(""),
            "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  EXPECT_EQ(client_->Hash_SHA256("abc"),
            "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  // The accented letter is two bytes in UTF-8, and both are hashed as they stand. The result is 32
  // bytes, written as 64 hex digits.
  EXPECT_EQ(client_->Hash_SHA256("\xC3\xA9"),
            "4A99557E4033C3539DE2EB65472017CAD5F9557F7A0625A09F1C3F6E2BA69C4C");
}

}  // namespace
