/*
 * Runs the logging functions of the script side in a bare Lua state and compares what reaches the
 * engine log. A log capture opened before the script collects the entries, and the tests read
 * their order, type and text from it. Each test must leave the Lua stack empty, which the
 * tear-down checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/lua/state.h"

namespace {

using rt::LogType;

class LoggingBindingsTest : public testing::Test {
 protected:
  void SetUp() override { Tessary::OpenBindings(L); }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::lua::State L;
};

TEST_F(LoggingBindingsTest, EachLevelWritesTheMessageUnchanged) {
  rt::LogCapture capture;
  ASSERT_EQ(Run("XDebug.LogTrace('trace')\n"
                "XDebug.LogInfo('info', XDebug.CHANNEL_NET, false)\n"
                "XDebug.LogWarning('warn', XDebug.CHANNEL_LUA, true)\n"
                "XDebug.LogError('error', XDebug.CHANNEL_PAYMENT, true)\n"
                "XDebug.LogException('exception', XDebug.CHANNEL_COMMON, false)\n"
                "XDebug.BegMetric('k'); XDebug.PeekMetric('s', 'k', 'u', 'b')\n"
                "XDebug.EndMetric('k', 'u', 'b'); XDebug.LogDataString('k', 'v', 'u', 'b')\n"
                "XEditor.Label(Vector3(1, 2, 3), 'here')\n"
                "XEditor.Label(Vector3.zero, 'there', Color.red)"),
            "");
  const std::vector<rt::LogEntry> entries = capture.Entries();
  // Only the five log calls leave entries; the metric, data and label calls run without logging.
  // LogException comes out as type Error.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].message, "info");
  EXPECT_EQ(entries[2].type, LogType::Warning);
  EXPECT_EQ(entries[4].type, LogType::Error);
  EXPECT_EQ(entries[4].message, "exception");
  EXPECT_EQ(Run("assert(XDebug.CHANNEL_COMMON == '[com]:')"), "");
}

TEST_F(LoggingBindingsTest, FormatsTakeTheRestOfTheArgumentsAndRaiseFormatErrors) {
  rt::LogCapture capture;
  ASSERT_EQ(Run("XDebug.LogInfoFormat('{0}|{1}|{2}|{3:F2}|{4}', 5, 'x', true, 2.5, nil)\n"
                "XDebug.LogErrorFormat('{0:X}', -1)"),
            "");
  // True is written with a capital, 2.5 with F2 gives "2.50", and nil gives no text at all.
  EXPECT_EQ(capture.Messages(LogType::Log), std::vector<std::string>{"5|x|True|2.50|"});
  // Script integers have 64 bits, so -1 in hexadecimal is sixteen times F.
  EXPECT_EQ(capture.Messages(LogType::Error), std::vector<std::string>{"FFFFFFFFFFFFFFFF"});
  // One argument fills only `{0}`, so `{1}` raises an error in the script. The count below stays
  // at one: nothing was logged for it.
  const std::string error = Run("XDebug.LogInfoFormat('{1}', 'only one')");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(capture.Messages(LogType::Log).size(), 1u);
}

}  // namespace
