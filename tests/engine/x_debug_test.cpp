#include "engine/x_debug.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/debug_log.h"

namespace {

using rt::LogType;

TEST(XDebugTest, EachLevelWritesTheMessageUnchanged) {
  rt::LogCapture capture;
  XDebug::LogTrace("trace");
  XDebug::LogInfo("info", XDebug::CHANNEL_NET, false);
  XDebug::LogWarning("warn", XDebug::CHANNEL_LUA, true);
  XDebug::LogError("error", XDebug::CHANNEL_PAYMENT, true);
  XDebug::LogException("exception text", XDebug::CHANNEL_COMMON, false);

  std::vector<rt::LogEntry> expected = {{LogType::Log, "trace"},
                                        {LogType::Log, "info"},
                                        {LogType::Warning, "warn"},
                                        {LogType::Error, "error"},
                                        {LogType::Error, "exception text"}};
  auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].type, expected[i].type) << i;
    EXPECT_EQ(entries[i].message, expected[i].message) << i;
  }
}

TEST(XDebugTest, FormatVariantsFormatFirst) {
  rt::LogCapture capture;
  XDebug::LogInfoFormat("{0} of {1}", {3, "ten"});
  XDebug::LogErrorFormat("Load Asset {0} in {1}", {"a.png", "bin.x"});
  EXPECT_EQ(capture.Messages(LogType::Log), std::vector<std::string>{"3 of ten"});
  EXPECT_EQ(capture.Messages(LogType::Error),
            std::vector<std::string>{"Load Asset a.png in bin.x"});
}

TEST(XDebugTest, FormatErrorsReachTheCallerAndWriteNothing) {
  rt::LogCapture capture;
  EXPECT_THROW(XDebug::LogInfoFormat("{0} {1}", {1}), Tessary::FormatException);
  EXPECT_THROW(XDebug::LogErrorFormat("{0", {1}), Tessary::FormatException);
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(XDebugTest, ChannelsAndMetrics) {
  EXPECT_STREQ(XDebug::CHANNEL_MAIN, "[main]:");
  EXPECT_STREQ(XDebug::CHANNEL_DYNAMIC, "[dyn]:");
  EXPECT_STREQ(XDebug::CHANNEL_MATCH, "[match]:");
  EXPECT_STREQ(XDebug::CHANNEL_LOGIN, "[login]:");
  rt::LogCapture capture;
  XDebug::BegMetric("load");
  XDebug::PeekMetric("step", "load", "user", "bucket");
  XDebug::EndMetric("load", "user", "bucket");
  XDebug::LogDataString("key", "value", "user", "bucket");
  EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
