/*
 * Checks that a log capture keeps, in order and from any thread, what the static logging calls
 * write while it exists.
 */
#include "runtime/core/debug_log.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(DebugLogTest, CaptureRecordsEachTypeInOrder) {
  rt::LogCapture capture;
  rt::Debug::Log("plain");
  rt::Debug::LogWarning("careful");
  rt::Debug::LogError("broken");
  rt::Debug::LogException(std::runtime_error("boom"));

  auto entries = capture.Entries();
  // Stops the test here on a wrong count, as the lines below index the entries.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, rt::LogType::Log);
  EXPECT_EQ(entries[1].type, rt::LogType::Warning);
  EXPECT_EQ(entries[2].type, rt::LogType::Error);
  EXPECT_EQ(entries[3].type, rt::LogType::Exception);
  EXPECT_EQ(entries[3].message, "std::runtime_error: boom");
}

TEST(DebugLogTest, AcceptsEntriesFromManyThreads) {
  rt::LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) rt::Debug::Log("x");
    });
  // Joining first makes sure that all 8 * 100 = 800 entries are in before they are counted.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.Count(rt::LogType::Log), 800u);
}

TEST(DebugLogTest, CaptureStopsWhenDestroyed) {
  rt::LogCapture outer;
  {
    // Nested captures both receive an entry, so the outer one ends with two.
    rt::LogCapture inner;
    rt::Debug::Log("both");
    EXPECT_EQ(inner.Count(rt::LogType::Log), 1u);
  }
  rt::Debug::Log("outer only");
  EXPECT_EQ(outer.Count(rt::LogType::Log), 2u);
}

}  // namespace
