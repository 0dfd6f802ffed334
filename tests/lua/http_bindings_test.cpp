/*
 * Sends requests from Lua through an HttpClient component to a test server and checks both ends.
 * Replies come back through Lua callbacks while the player steps, so each callback stores its
 * argument in a global and the test waits for that global to be set. The server's reply has to be
 * set before the request goes out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/http_client.h"
#include "lua_host_test_util.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "test_http_server.h"

namespace {

using Quillory::HttpClient;

class HttpBindingsTest : public ::testing::Test {
 protected:
  rt::Player player;
  test::ScriptFiles scripts;
  test::TestHttpServer server;
  // Borrowed from LuaScriptMgr, which owns the state, so the fixture does not close it.
  lua_State* L = nullptr;

  void SetUp() override {
    auto client = rt::SceneObject::Create("root")->AddComponent<HttpClient>();
    // One frame lets the new component start before a script uses it.
    player.Step(1.0f / 60.0f);
    L = Tessary::LuaScriptMgr::Instance().LuaEnv();
    test::SetLuaGlobal<rt::Ref<HttpClient>>(L, "client", client);
    lua_pushstring(L, server.Url("/api").c_str());
    lua_setglobal(L, "url");
  }
  // Takes a Lua expression and evaluates it before each frame, so a condition that already holds
  // returns without stepping. After ten seconds it returns false, so a reply that never comes
  // fails the test and does not hang it.
  bool StepUntil(const char* condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      Tessary::LuaScriptMgr::Instance().DoString(std::string("done = ") + condition, "test");
      lua_getglobal(L, "done");
      bool done = lua_toboolean(L, -1);
      lua_pop(L, 1);
      if (done || std::chrono::steady_clock::now() > deadline) return done;
      player.Step(1.0f / 60.0f);
      // Frames are simulated, but the reply needs real time; the short sleep keeps the loop from
      // spinning through frames while it waits.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(HttpBindingsTest, PostFromLuaSendsHeadersAndBodyAndReportsTheReply) {
  server.SetReply("/api", test::Reply{.status = 200, .body = "pong"});
  // Headers are a list of name and value pairs. The digest is returned directly, while the reply
  // arrives later.
  Tessary::LuaScriptMgr::Instance().DoString(R"(
    started = client:HttpPost(url, "ping", {{"X-Sign", "abc"}, {"X-Uid", "7"}},
        function(body) reply = body end, function(code) failed = code end)
    digest = client:Hash_SHA256("abc"))",
                                             "test");
  // Waiting for either callback ends the wait at once on a failure; the check of `reply` then
  // reports it.
  ASSERT_TRUE(StepUntil("reply ~= nil or failed ~= nil"));

  lua_getglobal(L, "reply");
  EXPECT_STREQ(lua_tostring(L, -1), "pong");
  lua_getglobal(L, "digest");
  // The well-known SHA-256 digest of "abc", here in upper-case hex.
  EXPECT_STREQ(lua_tostring(L, -1),
               "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  lua_pop(L, 2);
  auto requests = server.requests();
  // Stops the test on a wrong count, since the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, "ping");
  EXPECT_EQ(requests[0].Header("X-Sign"), "abc");
  EXPECT_EQ(requests[0].Header("X-Uid"), "7");
}

TEST_F(HttpBindingsTest, FailureCodeReachesLua) {
  server.SetReply("/api", test::Reply{.status = 500, .body = "no"});
  Tessary::LuaScriptMgr::Instance().DoString(
      "client:HttpGet(url, function(body) reply = body end, function(code) failed = code end)",
      "test");
  ASSERT_TRUE(StepUntil("failed ~= nil"));
  lua_getglobal(L, "failed");
  // `lua_tostring` also converts numbers, so the code may arrive as a string or as an integer.
  EXPECT_STREQ(lua_tostring(L, -1), "500");
  lua_pop(L, 1);
}

}  // namespace
