// The action list between Java threads and the main thread: order, failures and closures
// queued while a drain runs (the many-threads stress runs through the whole bridge, in
// qvd_sdk_test).

#include "platform/sdk_action_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(SdkActionListTest, AFailingClosureNeitherStopsTheDrainNorStaysQueued) {
  SdkActionList list;
  std::vector<std::string> ran;
  list.Add([&](const std::string& time) { ran.push_back("a@" + time); });
  list.Add([](const std::string&) { throw std::runtime_error("callback failed"); });
  list.Add([&](const std::string&) {
    ran.push_back("c");
    list.Add([&](const std::string&) { ran.push_back("queued by c"); });
  });
  std::vector<std::string> failures;
  const auto log = [&](const std::exception_ptr& failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      failures.push_back(e.what());
    }
  };
  EXPECT_EQ(list.Drain("0.5", log), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"a@0.5", "c"}));
  EXPECT_EQ(failures, (std::vector<std::string>{"callback failed"}));
  // What a closure queued waits for the next drain.
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.Drain("1", log), 1u);
  EXPECT_EQ(ran.back(), "queued by c");
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.Drain("2", log), 0u);
}

}  // namespace
