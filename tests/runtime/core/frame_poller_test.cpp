/*
 * Checks when polls given to the static FramePoller run: from the frame after the Add, once per
 * frame, until they return true, throw or lose their player. Add throws while no Player exists, so
 * each test makes one first and steps it by hand to get exact frame numbers.
 */
#include "runtime/core/frame_poller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/time.h"

namespace {

TEST(FramePollerTest, PollsFromTheNextFrameUntilDone) {
  rt::Player player;
  player.Step(0.016f);
  std::vector<int> frames;
  int polls_left = 3;
  rt::FramePoller::Add([&] {
    frames.push_back(rt::Time::frameCount());
    return --polls_left == 0;
  });
  EXPECT_TRUE(frames.empty()) << "never within the call that added it";
  for (int i = 0; i < 5; ++i) player.Step(0.016f);
  // Frame 1 was over before the Add, so the three polls fall in frames 2, 3 and 4; the third
  // returns true and frames 5 and 6 add nothing.
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4}));
}

TEST(FramePollerTest, WorkAddedByAPollWaitsForTheNextFrame) {
  rt::Player player;
  std::vector<int> frames;
  rt::FramePoller::Add([&] {
    rt::FramePoller::Add([&] {
      frames.push_back(rt::Time::frameCount());
      return true;
    });
    return true;
  });
  player.Step(0.016f);
  EXPECT_TRUE(frames.empty());
  player.Step(0.016f);
  EXPECT_EQ(frames, std::vector<int>{2});
}

TEST(FramePollerTest, AThrowingPollIsLoggedAndDropped) {
  rt::Player player;
  int calls = 0;
  rt::FramePoller::Add([&]() -> bool {
    ++calls;
    throw std::runtime_error("poll failed");
  });
  rt::LogCapture log;
  player.Step(0.016f);
  player.Step(0.016f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "poll failed"));
}

TEST(FramePollerTest, PendingWorkEndsWithThePlayer) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  {
    rt::Player player;
    // The callback holds the last strong reference, so watch expires exactly when the poller lets
    // go of the callback.
    rt::FramePoller::Add([held = std::move(held)] { return false; });
    player.Step(0.016f);
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_THROW(rt::FramePoller::Add([] { return true; }), std::logic_error);
  rt::Player next;
  bool ran = false;
  rt::FramePoller::Add([&] { return ran = true; });
  next.Step(0.016f);
  EXPECT_TRUE(ran) << "a new player polls its own work";
}

}  // namespace
