/*
 * Pins down the frame loop of rt::Player: the order of its phases, the clock values each step
 * yields, the order and failure of hooks, and how Run is paced and ended. Behaviours, routines and
 * hooks write to the shared g_journal, which is compared as a whole, so missing and extra calls
 * both show. The PlayerTest fixture clears the journal and owns a Player. As a second player can't
 * exist beside it, the test that needs two in a row stands outside the fixture.
 */
#include "runtime/core/player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> g_journal;

// Records the engine callbacks and starts two routines from the first Update, whose entries show
// where in a frame each kind of wait ends.
class Phases : public rt::Behaviour {
 protected:
  void Start() override { g_journal.push_back("Start"); }
  void FixedUpdate() override {
    // During a fixed step deltaTime reads as the fixed step, here 0.02, and not as the frame's
    // 0.03.
    g_journal.push_back("FixedUpdate dt=" + std::to_string(rt::Time::deltaTime()));
  }
  void Update() override {
    g_journal.push_back("Update");
    if (rt::Time::frameCount() == 1) {
      StartCoroutine(EndOfFrame());
      StartCoroutine(NextFrame());
    }
  }
  void LateUpdate() override { g_journal.push_back("LateUpdate"); }
  void OnDestroy() override { g_journal.push_back("OnDestroy"); }

 private:
  static rt::Routine EndOfFrame() {
    co_yield rt::WaitForEndOfFrame{};
    g_journal.push_back("routine end of frame");
  }
  static rt::Routine NextFrame() {
    co_yield nullptr;
    g_journal.push_back("routine next frame");
  }
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal.clear(); }

  // Labels ending in "hook" belong to phases that also have a behaviour callback or a routine
  // entry, so the journal shows which of the two comes first.
  void HookAll() {
    const std::pair<rt::FramePhase, const char*> phases[] = {
        {rt::FramePhase::Input, "Input"},
        {rt::FramePhase::FixedUpdate, "FixedUpdate hook"},
        {rt::FramePhase::Update, "Update hook"},
        {rt::FramePhase::Animation, "Animation"},
        {rt::FramePhase::LateUpdate, "LateUpdate hook"},
        {rt::FramePhase::Render, "Render"},
        {rt::FramePhase::EndOfFrame, "EndOfFrame hook"},
    };
    for (const auto& [phase, label] : phases) {
      // The init-capture gives each hook its own string, and it avoids capturing a structured
      // binding directly, which C++17 doesn't allow.
      player.AddFrameHook(phase, [label = std::string(label)] { g_journal.push_back(label); });
    }
  }

  rt::Player player;
};

TEST_F(PlayerTest, FrameRunsItsPhasesInOrder) {
  HookAll();
  auto object = rt::SceneObject::Create("a");
  object->AddComponent<Phases>();
  player.Step(0.03f);  // one fixed step of 0.02 s
  // Destruction waits for the end of the next frame, so the object still gets its Update and
  // LateUpdate there, and OnDestroy comes last.
  rt::Object::Destroy(object);
  g_journal.push_back("|");
  player.Step(0.005f);  // none: 0.015 s of fixed time is owed
  // Hooks run after the behaviour callbacks of their phase. Routines waiting for the next frame
  // resume after the Update hooks, and those waiting for the end of the frame resume before the
  // EndOfFrame hooks.
  EXPECT_THAT(g_journal,
              ElementsAre("Input", "Start", "FixedUpdate dt=0.020000", "FixedUpdate hook", "Update",
                          "Update hook", "Animation", "LateUpdate", "LateUpdate hook", "Render",
                          "routine end of frame", "EndOfFrame hook", "|", "Input", "Update",
                          "Update hook", "routine next frame", "Animation", "LateUpdate",
                          "LateUpdate hook", "Render", "EndOfFrame hook", "OnDestroy"));
}

TEST_F(PlayerTest, ClockFollowsFrameTimesScaleAndLimits) {
  EXPECT_EQ(rt::Time::frameCount(), 0);
  EXPECT_FLOAT_EQ(rt::Time::fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(rt::Time::maximumDeltaTime(), 1.0f / 3.0f);

  player.Step(0.25f);
  EXPECT_EQ(rt::Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(rt::Time::deltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(rt::Time::smoothDeltaTime(), 0.25f);

  rt::Time::SetTimeScale(0.5f);
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(rt::Time::deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(rt::Time::unscaledDeltaTime(), 0.25f);
  // The smoothed value moves a fifth of the way to the new delta: 0.25 + 0.2 * (0.125 - 0.25) =
  // 0.225.
  EXPECT_FLOAT_EQ(rt::Time::smoothDeltaTime(), 0.225f);
  // Scaled time adds 0.25 and 0.125, unscaled time adds 0.25 twice.
  EXPECT_FLOAT_EQ(rt::Time::time(), 0.375f);
  EXPECT_FLOAT_EQ(rt::Time::unscaledTime(), 0.5f);
  EXPECT_FLOAT_EQ(rt::Time::realtimeSinceStartup(), 0.5f);

  rt::Time::SetTimeScale(1.0f);
  player.Step(2.0f);  // a long frame counts as maximumDeltaTime
  EXPECT_FLOAT_EQ(rt::Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(rt::Time::unscaledDeltaTime(), 2.0f);
  // A negative frame time counts as zero, but the frame itself is still counted.
  player.Step(-1.0f);
  EXPECT_FLOAT_EQ(rt::Time::deltaTime(), 0.0f);
  EXPECT_EQ(rt::Time::frameCount(), 4);
  EXPECT_FLOAT_EQ(rt::Time::timeSinceLevelLoad(), rt::Time::time());

  rt::LogCapture log;
  // A refused scale leaves the old value in place and logs one error.
  rt::Time::SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
  // Steps of zero length could never use up the fixed time owed, so a positive value has to
  // remain.
  rt::Time::SetFixedDeltaTime(0.0f);
  EXPECT_GT(rt::Time::fixedDeltaTime(), 0.0f);
}

TEST(PlayerClockTest, ANewPlayerStartsAFreshClock) {
  {
    rt::Player first;
    first.Step(0.1f);
    // Time is reached through static functions, so this shows that a changed scale doesn't carry
    // over to the next player.
    rt::Time::SetTimeScale(2.0f);
  }
  rt::Player second;
  EXPECT_EQ(rt::Time::frameCount(), 0);
  EXPECT_FLOAT_EQ(rt::Time::time(), 0.0f);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(PlayerTest, HooksRunByOrderThenByAddingAndCanBeRemoved) {
  auto note = [](const char* label) { return [label] { g_journal.push_back(label); }; };
  player.AddFrameHook(rt::FramePhase::Update, note("b"), 0);
  player.AddFrameHook(rt::FramePhase::Update, note("c"), 0);
  player.AddFrameHook(rt::FramePhase::Update, note("late"), 10);
  // Added after the others but run first, as the lower order wins; equal orders keep the order of
  // adding.
  player.AddFrameHook(rt::FramePhase::Update, note("early"), -10);
  std::uint64_t removed = player.AddFrameHook(rt::FramePhase::Update, note("removed"), 0);
  player.RemoveFrameHook(removed);
  player.Step(0.01f);
  EXPECT_THAT(g_journal, ElementsAre("early", "b", "c", "late"));
}

TEST_F(PlayerTest, HookExceptionIsLoggedAndTheFrameGoesOn) {
  rt::LogCapture log;
  // A throwing hook stops neither the later hooks of its phase nor the phases that follow.
  player.AddFrameHook(rt::FramePhase::Input, [] { throw std::runtime_error("input broke"); });
  player.AddFrameHook(rt::FramePhase::Input, [] { g_journal.push_back("next hook"); });
  player.AddFrameHook(rt::FramePhase::Render, [] { g_journal.push_back("render"); });
  player.Step(0.01f);
  EXPECT_THAT(g_journal, ElementsAre("next hook", "render"));
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "input broke"));
}

TEST_F(PlayerTest, OnePlayerAtATimeAndNoStepInsideAFrame) {
  EXPECT_EQ(rt::Player::Current(), &player);
  EXPECT_THROW(rt::Player second, std::logic_error);
  rt::LogCapture log;
  // The inner Step throws out of the hook, so it is logged like any hook exception and doesn't
  // count as a frame.
  player.AddFrameHook(rt::FramePhase::Update, [this] { player.Step(0.01f); });
  player.Step(0.01f);
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "Player::Step called inside a frame"));
  EXPECT_EQ(rt::Time::frameCount(), 1);
}

TEST_F(PlayerTest, FrameIntervalFollowsTargetRateAndVSync) {
  EXPECT_EQ(player.targetFrameRate(), -1);
  EXPECT_DOUBLE_EQ(player.frameInterval(), 1.0 / 60.0);
  player.SetTargetFrameRate(30);
  EXPECT_DOUBLE_EQ(player.frameInterval(), 1.0 / 30.0);
  player.SetVSyncCount(2);
  // A vsync count above zero overrides the target rate: two refreshes at 60 Hz, not 1/30 s from
  // the target of 30. Setting it to 0 brings the target back.
  EXPECT_DOUBLE_EQ(player.frameInterval(), 2.0 / 60.0);
  player.SetVSyncCount(0);
  EXPECT_DOUBLE_EQ(player.frameInterval(), 1.0 / 30.0);
}

TEST_F(PlayerTest, RunStopsAtTheFrameLimitOrOnQuit) {
  player.SetTargetFrameRate(1000);
  EXPECT_EQ(player.Run(0), 0);
  EXPECT_EQ(player.Run(3), 3);
  EXPECT_EQ(rt::Time::frameCount(), 3);

  player.AddFrameHook(rt::FramePhase::LateUpdate, [this] {
    if (rt::Time::frameCount() == 5) {
      player.Quit();
    }
  });
  // A negative limit means no limit. Run returns the frames of this call alone, 4 and 5, since the
  // hook quits in frame 5.
  EXPECT_EQ(player.Run(-1), 2);
  EXPECT_TRUE(player.isQuitting());
  // After Quit a Step runs no frame, so the count stays at 5.
  player.Step(0.01f);
  EXPECT_EQ(rt::Time::frameCount(), 5);
}

}  // namespace
