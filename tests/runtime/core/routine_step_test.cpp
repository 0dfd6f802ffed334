// Driving one routine from another, one step at a time (Routine::MoveNext / TakeYielded).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> g_journal;

// The frame number is part of the entry, so a wait that ends a frame early or late changes the
// journal.
void Note(const std::string& entry) {
  g_journal.push_back(entry + "@" + std::to_string(rt::Time::frameCount()));
}

// Empty, as it serves merely as the behaviour that the routines are started on.
class Host : public rt::Behaviour {};

// Counts live frames of the driven routines, to see that nothing leaks.
struct Alive {
  static inline int count = 0;
  Alive() { ++count; }
  ~Alive() { --count; }
  // A copy would be counted down without having been counted up.
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;
};

rt::Routine Inner() {
  // A local of the coroutine: it counts from the first step until the routine ends or its
  // suspended frame is destroyed.
  Alive alive;
  Note("inner begin");
  co_yield nullptr;
  Note("inner end");
}

// Every kind of wait, each followed by a note.
rt::Routine Body() {
  Note("start");
  co_yield rt::WaitForSeconds{1.0f};
  Note("after seconds");
  co_yield rt::WaitUntil{[] { return rt::Time::frameCount() >= 8; }};
  Note("after until");
  co_yield rt::WaitWhile{[] { return rt::Time::frameCount() < 10; }};
  Note("after while");
  co_yield Inner();
  Note("after nested");
  co_yield rt::WaitForEndOfFrame{};
  Note("after end of frame");
}

// Drives the body step by step, yielding whatever it yielded.
rt::Routine Driver(rt::Routine body) {
  // MoveNext runs the body to its next yield and returns false at its end. The wait is then taken
  // out and yielded again, so the engine waits for the driver as it would for the body. An
  // exception from the body passes through here and ends the driver too.
  while (body.MoveNext()) {
    co_yield body.TakeYielded();
  }
}

// Each call uses a fresh player, so frame numbers start at 0 and two runs can be compared entry by
// entry.
std::vector<std::string> RunFrames(rt::Routine routine) {
  g_journal.clear();
  rt::Player player;
  auto host = rt::SceneObject::Create("host")->AddComponent<Host>();
  host->StartCoroutine(std::move(routine));
  for (int i = 0; i < 16; ++i) player.Step(0.25f);
  return g_journal;
}

TEST(RoutineStepTest, DrivenRoutineWaitsExactlyAsOnItsOwn) {
  std::vector<std::string> direct = RunFrames(Body());
  std::vector<std::string> driven = RunFrames(Driver(Body()));
  EXPECT_EQ(driven, direct);
  // Four frames of 0.25 s make up the 1 s wait. The nested routine begins in the frame that yields
  // it, and the end-of-frame wait ends within frame 11, where it began.
  EXPECT_THAT(direct, ElementsAre("start@0", "after seconds@4", "after until@8", "after while@10",
                                  "inner begin@10", "inner end@11", "after nested@11",
                                  "after end of frame@11"));
  EXPECT_EQ(Alive::count, 0);
}

TEST(RoutineStepTest, MoveNextRethrowsAndThenReportsTheEnd) {
  rt::Routine failing = []() -> rt::Routine {
    co_yield nullptr;
    throw std::runtime_error("broken step");
  }();
  EXPECT_TRUE(failing.MoveNext());
  // The exception finishes the routine, so the next call reports the end and doesn't throw again.
  EXPECT_THROW(failing.MoveNext(), std::runtime_error);
  EXPECT_FALSE(failing.MoveNext());
}

TEST(RoutineStepTest, AnExceptionOfTheDrivenRoutineEndsTheDriverAndIsLogged) {
  rt::LogCapture log;
  std::vector<std::string> journal = RunFrames(Driver([]() -> rt::Routine {
    Note("step");
    co_yield nullptr;
    throw std::runtime_error("broken step");
  }()));
  EXPECT_THAT(journal, ElementsAre("step@0"));
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "broken step"));
}

// The sanitizer build's leak check sees a nested routine frame that is never freed.
TEST(RoutineStepTest, NestedRoutinesYieldedToMoveNextAreFreed) {
  {
    rt::Routine outer = []() -> rt::Routine {
      co_yield Inner();
      co_yield Inner();
    }();
    ASSERT_TRUE(outer.MoveNext());
    rt::YieldedWait first = outer.TakeYielded();
    ASSERT_EQ(first.kind, rt::Routine::WaitKind::Nested);
    ASSERT_TRUE(first.nested);
    ASSERT_TRUE(first.nested->MoveNext());
    // The first nested routine stands at its yield, owned by first, and is freed with it at the
    // end of the block though it never finished.
    EXPECT_EQ(Alive::count, 1);
    ASSERT_TRUE(outer.MoveNext());  // the second nested routine is never taken
  }
  EXPECT_EQ(Alive::count, 0);
}

}  // namespace
