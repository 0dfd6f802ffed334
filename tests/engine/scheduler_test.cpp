/*
 * Drives a Scheduler frame by frame and checks in which frame a timer calls back, with how much
 * accumulated time, and what happens when timers are added, canceled or cleared around a pass. The
 * fixture steps a player with chosen delta times, and callbacks made by Noting write label, frame
 * and value to a shared journal that is compared with the expected calls. A timer has to be added
 * before the step that is meant to run it.
 */
#include "engine/scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using Quillory::Scheduler;
using ::testing::ElementsAre;

// Callbacks hold only their label and write here, so SetUp has to empty it, or one test would see
// the calls of another.
std::vector<std::string> g_journal;

// "label@frame value", the value with two decimals.
ACTION_FLOAT Noting(std::string label) {
  return [label = std::move(label)](float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    g_journal.push_back(label + "@" + std::to_string(rt::Time::frameCount()) + " " + text);
  };
}

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    // Raised above the longest step used here, 2.5 seconds, so that long frames reach the
    // scheduler uncut.
    rt::Time::SetMaximumDeltaTime(10.0f);
    scheduler = rt::SceneObject::Create("__EngineRoot__")->AddComponent<Scheduler>();
  }
  void Frames(const std::vector<float>& deltas) {
    for (float dt : deltas) player.Step(dt);
  }

  // Declared before the scheduler reference, so it exists when SetUp creates the scene object and
  // is destroyed after the reference.
  rt::Player player;
  rt::Ref<Scheduler> scheduler;
};

struct TimingCase {
  const char* name;
  std::function<void(Scheduler&)> add;
  std::vector<float> frames;
  std::vector<std::string> calls;
};

// GoogleTest finds this by its name and prints the case name; a struct holding a std::function has
// no readable printout of its own.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class SchedulerTimingTest : public SchedulerTest,
                            public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTimingTest, CallsBackInTheExpectedFramesWithTheAccumulatedTime) {
  const TimingCase& c = GetParam();
  c.add(*scheduler);
  Frames(c.frames);
  EXPECT_EQ(g_journal, c.calls);
}

// A repeat takes one interval off its time per call and keeps the rest. With delay 0.5 and
// interval 1.0, frame 1 uses up the delay and passes 0.00; frame 2 passes 2.50 and keeps 1.5;
// frame 3 passes 1.60 and keeps 0.6; frame 4 reaches only 0.7; frame 5 passes 1.60. After one
// frame of 2.0 with interval 0.5, the backlog is worked off one call per frame, even in frames of
// zero length: 2.00, 1.50, 1.00, 0.50.
INSTANTIATE_TEST_SUITE_P(
    Timers, SchedulerTimingTest,
    ::testing::Values(TimingCase{"TimeoutOfZeroFiresInTheNextPass",
                                 [](Scheduler& s) { s.AddTimeout(Noting("t"), 0.0f, ""); },
                                 {0.1f, 0.1f},
                                 {"t@1 0.10"}},
                      TimingCase{"TimeoutOfOneSecondWithFramesOf0_4FiresInTheThirdFrame",
                                 [](Scheduler& s) { s.AddTimeout(Noting("t"), 1.0f, ""); },
                                 {0.4f, 0.4f, 0.4f, 0.4f},
                                 {"t@3 1.20"}},
                      TimingCase{"RepeatCarriesTheRemainderOfALongFrame",
                                 [](Scheduler& s) { s.AddRepeat(Noting("r"), 0.5f, 1.0f, ""); },
                                 {0.5f, 2.5f, 0.1f, 0.1f, 0.9f},
                                 {"r@1 0.00", "r@2 2.50", "r@3 1.60", "r@5 1.60"}},
                      TimingCase{"RepeatWithoutStartDelayGoesStraightToTheInterval",
                                 [](Scheduler& s) { s.AddRepeat(Noting("r"), 0.0f, 0.5f, ""); },
                                 {0.3f, 0.3f, 0.3f, 0.3f},
                                 {"r@2 0.60", "r@4 0.70"}},
                      TimingCase{"RepeatFiresAtMostOncePerFrame",
                                 [](Scheduler& s) { s.AddRepeat(Noting("r"), 0.0f, 0.5f, ""); },
                                 {2.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                                 {"r@1 2.00", "r@2 1.50", "r@3 1.00", "r@4 0.50"}},
                      TimingCase{"CanceledTimerNeverFires",
                                 [](Scheduler& s) {
                                   int id = s.AddTimeout(Noting("canceled"), 0.0f, "");
                                   s.AddTimeout(Noting("kept"), 0.0f, "");
                                   // Canceled before any pass has run, so the callback must not
                                   // fire even once, while its neighbour still does.
                                   s.CancelTimeout(id, "");
                                 },
                                 {0.1f, 0.1f},
                                 {"kept@1 0.10"}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(SchedulerTest, TimerAddedDuringAPassOnAMiddleNodeFiresInThatPass) {
  scheduler->AddTimeout([this](float) { scheduler->AddTimeout(Noting("added"), 0.0f, ""); }, 0.0f,
                        "");
  // Puts a node behind the adding timer, so the pass still has a way to go when the new timer
  // joins the end. The new timer is then reached in the same pass and is credited with the whole
  // 0.25 of that frame.
  scheduler->AddTimeout(Noting("later"), 5.0f, "");
  Frames({0.25f, 0.25f});
  EXPECT_THAT(g_journal, ElementsAre("added@1 0.25"));
}

TEST_F(SchedulerTest, TimerAddedDuringAPassOnTheLastNodeWaitsForTheNextPass) {
  // Here the adding timer is the last node. The pass ends with it, so the new timer is first
  // visited in frame 2, again with 0.25.
  scheduler->AddTimeout(Noting("earlier"), 5.0f, "");
  scheduler->AddTimeout([this](float) { scheduler->AddTimeout(Noting("added"), 0.0f, ""); }, 0.0f,
                        "");
  Frames({0.25f, 0.25f});
  EXPECT_THAT(g_journal, ElementsAre("added@2 0.25"));
}

TEST_F(SchedulerTest, IdsCountUpFromOneWhateverWasCanceled) {
  std::vector<int> ids;
  for (int i = 0; i < 10; ++i) {
    ids.push_back(i % 2 ? scheduler->AddRepeat(Noting("r"), 0.0f, 1.0f, "")
                        : scheduler->AddTimeout(Noting("t"), 1.0f, ""));
    // Cancels the timers of rounds 0, 3, 6 and 9, to show that a freed id is not handed out again.
    if (i % 3 == 0) scheduler->CancelTimeout(ids.back(), "");
    Frames({0.1f});
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  auto other = rt::SceneObject::Create("other")->AddComponent<Scheduler>();
  // The counter belongs to one scheduler: a second one starts at 1 again.
  EXPECT_EQ(other->AddTimeout(Noting("t"), 1.0f, ""), 1);
}

TEST_F(SchedulerTest, CancelingAnUnknownIdWarns) {
  int id = scheduler->AddTimeout(Noting("t"), 1.0f, "");
  rt::LogCapture log;
  scheduler->CancelTimeout(42, "at caller");
  EXPECT_THAT(log.Messages(rt::LogType::Warning),
              ElementsAre("the timeoutId does not exist! 42\nat caller"));

  // Canceled but not yet removed: found again without a warning.
  scheduler->CancelTimeout(id, "");
  // Canceling only marks the timer, which stays findable until a pass removes it.
  scheduler->CancelTimeout(id, "");
  EXPECT_EQ(log.Count(rt::LogType::Warning), 1u);
  Frames({0.1f});
  // The step in between has removed the marked timer, so the same id is now unknown and adds the
  // second warning.
  scheduler->CancelTimeout(id, "");
  EXPECT_EQ(log.Count(rt::LogType::Warning), 2u);
}

TEST_F(SchedulerTest, ThrowingOrMissingCallbackIsLoggedAndDropped) {
  rt::LogCapture log;
  int throws = 0;
  scheduler->AddRepeat(
      [&throws](float) {
        ++throws;
        throw std::runtime_error("callback failed");
      },
      0.0f, 0.1f, "");
  scheduler->AddTimeout(nullptr, 0.0f, "");
  // Stands behind both failing timers, to show that the pass goes on after them.
  scheduler->AddRepeat(Noting("r"), 0.0f, 0.1f, "");
  Frames({0.1f, 0.1f});
  // The repeat was due in both frames but ran once: a callback that throws loses its timer.
  EXPECT_EQ(throws, 1);
  EXPECT_THAT(g_journal, ElementsAre("r@1 0.10", "r@2 0.10"));
  std::vector<std::string> errors = log.Messages(rt::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "callback failed");
}

TEST_F(SchedulerTest, ClearFromACallbackEndsThePassAndRunsNoClearedTimer) {
  scheduler->AddTimeout(Noting("before"), 0.0f, "");
  scheduler->AddRepeat(
      [this](float) {
        g_journal.push_back("clearing@" + std::to_string(rt::Time::frameCount()));
        scheduler->Clear();
        // Added after the clear but still inside the pass, so it survives and waits for frame 2.
        // The timers queued behind the clearing one do not run, and the clearing repeat itself
        // does not come back.
        scheduler->AddTimeout(Noting("added after clear"), 0.0f, "");
      },
      0.0f, 0.1f, "");
  scheduler->AddTimeout(Noting("cleared"), 0.0f, "");
  scheduler->AddRepeat(Noting("cleared repeat"), 0.0f, 0.1f, "");
  Frames({0.1f, 0.1f, 0.1f});
  EXPECT_THAT(g_journal, ElementsAre("before@1 0.10", "clearing@1", "added after clear@2 0.10"));
}

TEST_F(SchedulerTest, ClearOnTheLastNodeAndOutsideAPass) {
  scheduler->AddRepeat(Noting("r"), 0.0f, 0.1f, "");
  // The clear comes from the last node, after the repeat has had its turn in frame 1; in frame 2
  // nothing is left to run.
  scheduler->AddTimeout([this](float) { scheduler->Clear(); }, 0.0f, "");
  Frames({0.1f, 0.1f});
  EXPECT_THAT(g_journal, ElementsAre("r@1 0.10"));

  scheduler->AddRepeat(Noting("again"), 0.0f, 0.1f, "");
  scheduler->Clear();
  Frames({0.1f});
  EXPECT_THAT(g_journal, ElementsAre("r@1 0.10"));
}

}  // namespace
