/*
 * Checks what an event does when one of its listeners adds and removes listeners during an Invoke.
 */
#include "runtime/core/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST(EventTest, ListenersRunInOrderAndChangesWaitForTheNextInvoke) {
  rt::Event<int> event;
  std::vector<std::string> calls;
  std::uint64_t second = 0;
  event.AddListener([&](int value) {
    calls.push_back("first " + std::to_string(value));
    event.RemoveListener(second);
    event.AddListener([&](int v) { calls.push_back("late " + std::to_string(v)); });
  });
  second =
      event.AddListener([&](int value) { calls.push_back("second " + std::to_string(value)); });
  event.Invoke(1);
  event.Invoke(2);
  // Removal takes hold within the running Invoke, so "second 1" is missing, while an added
  // listener first runs in the next one.
  EXPECT_THAT(calls, ElementsAre("first 1", "first 2", "late 2"));
}

}  // namespace
