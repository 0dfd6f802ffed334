/*
 * Runs Lua functions through a protected call whose traceback handler sits under the function, and
 * checks what is left on the stack. The sentinel 99 stays at index 1 during each test, so a call
 * that pops too much or too little fails in TearDown. The last test reaches Lua through
 * std::function delegates instead.
 */
#include "runtime/lua/protected_call.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lua_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/state.h"

namespace {

class ProtectedCallOverHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(test::RunLua(L,
                           "function add(a, b) return a + b end\n"
                           "function fail() error('fail here') end"),
              "");
    lua_pushinteger(L, 99);  // something the calls must leave alone
  }
  void TearDown() override {
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_tointeger(L, 1), 99);
    lua_settop(L, 0);
  }
  // Pushes the handler, the global function and two integers.
  void PushCall(const char* function) {
    // With the sentinel at 1, the handler lands at 2, the function at 3 and the arguments at 4 and
    // 5, so a single result replacing them all ends at index 2.
    lua_pushcfunction(L, rt::lua::TracebackHandler);
    lua_getglobal(L, function);
    lua_pushinteger(L, 2);
    lua_pushinteger(L, 3);
  }

  rt::lua::State L;
};

TEST_F(ProtectedCallOverHandlerTest, ResultsReplaceTheHandler) {
  PushCall("add");
  ASSERT_TRUE(rt::lua::ProtectedCallOverHandler(L, 2, 1));
  ASSERT_EQ(lua_gettop(L), 2);
  EXPECT_EQ(lua_tointeger(L, 2), 5);
  lua_pop(L, 1);
  PushCall("add");
  EXPECT_TRUE(rt::lua::ProtectedCallOverHandler(L, 2, 0));
}

TEST_F(ProtectedCallOverHandlerTest, ErrorsAreLoggedWithTracebackAndLeaveNothing) {
  rt::LogCapture capture;
  std::string error;
  PushCall("fail");
  EXPECT_FALSE(rt::lua::ProtectedCallOverHandler(L, 2, 1, &error));
  EXPECT_NE(error.find("fail here"), std::string::npos);
  EXPECT_NE(error.find("stack traceback:"), std::string::npos);
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "fail here"));
}

TEST_F(ProtectedCallOverHandlerTest, DelegatesWithNumbersGiveTheirResults) {
  lua_getglobal(L, "add");
  auto add = rt::lua::Stack<std::function<int(int, int)>>::Get(L, -1);
  auto add_as_text = rt::lua::Stack<std::function<std::string(int, int)>>::Get(L, -1);
  // Both delegates are called after the function has left the stack, so they can't depend on its
  // stack slot.
  lua_pop(L, 1);
  EXPECT_EQ(add(2, 3), 5);
  rt::LogCapture capture;
  // The number 5 is no text result: the delegate logs an error and returns an empty string.
  EXPECT_EQ(add_as_text(2, 3), "");
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "returned an unusable number"));
}

}  // namespace
