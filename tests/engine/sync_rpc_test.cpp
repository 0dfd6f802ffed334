/*
 * Checks a blocking key-value lookup over HTTP in two halves. SyncRpcTest swaps the transport for
 * a lambda that records the request and returns a prepared reply, which covers address building,
 * host rules, limits, error mapping and decoding without a network. SyncRpcDownloadTest runs the
 * real download against a local server on its own thread. Host and transport are static state of
 * SyncRpc, so the first fixture sets them before each test and takes them back afterwards.
 */
#include "engine/sync_rpc.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/debug_log.h"

namespace {

using Tessary::SyncRpc;

class SyncRpcTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SyncRpc::SetServiceHost("kv.internal"));
    SyncRpc::SetTransport([this](const SyncRpc::Request& request) {
      // Recorded even when the prepared reply is a failure, so the tests can count how often the
      // transport was reached.
      requests_.push_back(request);
      return reply_;
    });
  }
  void TearDown() override {
    // The lambda captures this fixture and must not stay installed after the fixture is destroyed.
    SyncRpc::SetTransport(nullptr);
    SyncRpc::SetServiceHost("");
  }

  // The fields are success, body and error text; a test overwrites them before it calls Invoke.
  SyncRpc::Response reply_{true, "{}", ""};
  std::vector<SyncRpc::Request> requests_;
};

TEST_F(SyncRpcTest, BuildsTheKeyValueAddressWithEachNameAsOneSegment) {
  struct Case {
    const char* uid;
    const char* expected;
  };
  // Letters, digits and "-", "_", ".", "~" stay as they are; other characters are escaped byte by
  // byte, so the two-byte letter C3 A9 becomes %C3%A9. An escaped slash or question mark cannot
  // end the segment, and the only query is the fixed "?raw".
  const std::vector<Case> cases = {
      {"12345", "http://kv.internal:8500/v1/kv/tobrin/12345?raw"},
      {"a-b_c.d~e", "http://kv.internal:8500/v1/kv/tobrin/a-b_c.d~e?raw"},
      {"../../v1/acl", "http://kv.internal:8500/v1/kv/tobrin/..%2F..%2Fv1%2Facl?raw"},
      {"x?raw=0#f", "http://kv.internal:8500/v1/kv/tobrin/x%3Fraw%3D0%23f?raw"},
      {"a b%c", "http://kv.internal:8500/v1/kv/tobrin/a%20b%25c?raw"},
      {"\xC3\xA9\r\n", "http://kv.internal:8500/v1/kv/tobrin/%C3%A9%0D%0A?raw"},
      {"...", "http://kv.internal:8500/v1/kv/tobrin/...?raw"},
  };
  for (const Case& c : cases) EXPECT_EQ(SyncRpc::BuildUrl("tobrin", c.uid), c.expected) << c.uid;
  // A path segment of one or two dots has a meaning of its own in a URL and dots are not escaped,
  // so these names give no address at all. Three dots are an ordinary name.
  for (const char* refused : {"", ".", ".."}) {
    EXPECT_EQ(SyncRpc::BuildUrl("tobrin", refused), std::nullopt) << refused;
    EXPECT_EQ(SyncRpc::BuildUrl(refused, "u1"), std::nullopt) << refused;
  }
}

TEST_F(SyncRpcTest, TheServiceHostIsAPlainHostOnly) {
  for (const char* host : {"localhost", "127.0.0.1", "[::1]", "kv-1.example.org", "example.org."}) {
    EXPECT_TRUE(SyncRpc::SetServiceHost(host)) << host;
    EXPECT_EQ(SyncRpc::ServiceHost(), host);
  }
  rt::LogCapture log;
  for (const char* host : {"http://evil", "evil:8080", "evil/x", "user@evil", "evil host", "a..b",
                           ".evil", "[::1", "[]", "e\nvil"}) {
    EXPECT_FALSE(SyncRpc::SetServiceHost(host)) << host;
    // A refused host leaves the setting alone: what remains is the last one accepted by the loop
    // above.
    EXPECT_EQ(SyncRpc::ServiceHost(), "example.org.");
  }
  // One error for each of the ten refused hosts.
  EXPECT_EQ(log.Count(rt::LogType::Error), 10u);
  // The empty host is accepted without an error and means that none is set, so no address can be
  // built.
  EXPECT_TRUE(SyncRpc::SetServiceHost(""));
  EXPECT_EQ(SyncRpc::BuildUrl("tobrin", "u1"), std::nullopt);
}

TEST_F(SyncRpcTest, InvokeAsksOnceWithTheFixedLimits) {
  reply_ = {true, R"({"switchers": {}})", ""};
  EXPECT_EQ(SyncRpc::Invoke("tobrin", "u1"), R"({"switchers": {}})");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].url, "http://kv.internal:8500/v1/kv/tobrin/u1?raw");
  EXPECT_EQ(requests_[0].timeout_ms, 2000);
  EXPECT_EQ(requests_[0].buffer_size, 4096u);
  EXPECT_EQ(requests_[0].max_body_bytes, SyncRpc::kMaxReplyBytes);
}

TEST_F(SyncRpcTest, WebErrorsAndRefusedRequestsGiveTheEmptyText) {
  // The body of a failed reply is dropped, even though part of it had arrived.
  reply_ = {false, "partial", "timed out"};
  EXPECT_EQ(SyncRpc::Invoke("tobrin", "u1"), "");
  // One byte over the limit gives empty text; the next reply, of exactly the limit, is returned
  // whole.
  reply_ = {true, std::string(SyncRpc::kMaxReplyBytes + 1, 'x'), ""};
  EXPECT_EQ(SyncRpc::Invoke("tobrin", "u1"), "");
  reply_ = {true, std::string(SyncRpc::kMaxReplyBytes, 'x'), ""};
  EXPECT_EQ(SyncRpc::Invoke("tobrin", "u1").size(), SyncRpc::kMaxReplyBytes);
  EXPECT_EQ(requests_.size(), 3u);
  EXPECT_EQ(SyncRpc::Invoke("tobrin", ".."), "");
  // Still 3: the refused name ended the call before the transport was asked.
  EXPECT_EQ(requests_.size(), 3u);
}

TEST_F(SyncRpcTest, OtherErrorsReachTheCaller) {
  SyncRpc::SetTransport([](const SyncRpc::Request&) -> SyncRpc::Response {
    throw std::runtime_error("out of memory");
  });
  // Only failures reported in the reply become empty text; an exception thrown by the transport
  // passes through Invoke.
  EXPECT_THROW(SyncRpc::Invoke("tobrin", "u1"), std::runtime_error);
}

TEST_F(SyncRpcTest, TheBodyIsDecodedAsUtf8) {
  struct Case {
    std::string body;
    std::string expected;
  };
  const std::string kReplacement = "\xEF\xBF\xBD";
  // A cut-off but valid beginning, such as E4 B8 before "x", gives one replacement character.
  // Bytes that cannot form a character give one each: two for the overlong C0 AF, three for the
  // surrogate ED A0 80, four for F4 90 80 80, which lies above U+10FFFF. Some literals are split
  // because a hex escape would otherwise take the following "b" as another digit.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + kReplacement + "b"},
      {"a\xC3", "a" + kReplacement},
      {"\xE4\xB8"
       "x",
       kReplacement + "x"},
      {"\xC0\xAF", kReplacement + kReplacement},
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
      {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    reply_ = {true, c.body, ""};
    EXPECT_EQ(SyncRpc::Invoke("tobrin", "u1"), c.expected);
  }
}

// The runtime's download, against a server on the loopback interface.
class SyncRpcDownloadTest : public testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/v1/kv/tobrin/u1", [](const httplib::Request& request, httplib::Response& reply) {
      // Answers differently when the query is missing, so the body also proves that "?raw" was
      // sent.
      reply.set_content(request.has_param("raw") ? R"({"switchers": {"Ad": true}})" : "no raw",
                        "application/json");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& reply) {
      reply.set_content(std::string(10000, 'x'), "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& reply) {
      // Longer than the 200 ms limit that the failure test sets.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      reply.set_content("late", "text/plain");
    });
    // A connection is closed after one request, so none is left idle when the server is stopped.
    server_.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port is known and checked by the time a test
    // builds an address.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Must come before the join, because the thread stays in the listening call until the server
    // stops.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(SyncRpcDownloadTest, ReadsTheWholeBody) {
  auto response = SyncRpc::Download({Url("/v1/kv/tobrin/u1?raw")});
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, R"({"switchers": {"Ad": true}})");
  // Read in small blocks, the body is the same.
  response = SyncRpc::Download({Url("/big"), SyncRpc::kTimeOutMs, 7});
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, std::string(10000, 'x'));
}

TEST_F(SyncRpcDownloadTest, FailuresAreWebErrors) {
  // The limit is one byte below the 10000 that the server sends, and nothing of the body is handed
  // out. With a limit of exactly 10000 the same download succeeds.
  auto response = SyncRpc::Download({Url("/big"), SyncRpc::kTimeOutMs, 4096, 9999});
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.body, "");
  EXPECT_NE(response.error.find("longer than 9999"), std::string::npos) << response.error;
  EXPECT_TRUE(SyncRpc::Download({Url("/big"), SyncRpc::kTimeOutMs, 4096, 10000}).ok);

  response = SyncRpc::Download({Url("/missing")});
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error.find("404"), std::string::npos) << response.error;

  EXPECT_FALSE(SyncRpc::Download({Url("/slow"), 200}).ok);
}

TEST_F(SyncRpcDownloadTest, NoServerIsAWebError) {
  const std::string url = Url("/v1/kv/tobrin/u1?raw");
  server_.stop();
  thread_.join();
  // TearDown joins thread_ again, and joining a thread that is no longer joinable throws, so an
  // empty one takes its place.
  thread_ = std::thread([] {});
  EXPECT_FALSE(SyncRpc::Download({url}).ok);
}

}  // namespace
