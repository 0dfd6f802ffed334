/*
 * Checks when coroutines resume, nest, stop and fail within the frame loop. The RoutineTest
 * fixture owns a Player and one Host behaviour; a test starts routines on the host, steps frames
 * by hand and compares g_journal with the exact order expected. Host marks its own callbacks in
 * the same journal unless record is off, which places a resume between the phases of a frame.
 * Alive counts living coroutine frames, which tells a freed routine from one that merely stays
 * silent. The rules for waiting and stopping are tables run by parameterised tests.
 */
#include "runtime/core/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/async_operation.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> g_journal;

void Note(const std::string& entry) { g_journal.push_back(entry); }
// Reads 0 until the first Step, so an entry ending in "@0" was written inside StartCoroutine.
std::string Frame() { return std::to_string(rt::Time::frameCount()); }

// Marks the frame phases around the routine phase.
class Host : public rt::Behaviour {
 public:
  // Turned off where a test looks at the routine's entries alone.
  bool record = true;

 protected:
  void FixedUpdate() override { Mark("FixedUpdate"); }
  void Update() override { Mark("Update"); }
  void LateUpdate() override { Mark("LateUpdate"); }

 private:
  void Mark(const std::string& phase) {
    if (record) {
      Note(phase + "@" + Frame());
    }
  }
};

// Counts live routine frames, to see that stopped routines are freed.
struct Alive {
  static inline int count = 0;
  Alive() { ++count; }
  ~Alive() { --count; }
  // Copies would be counted down without having been counted up.
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;
};

// Both parameters are taken by value and so live in the coroutine frame; a reference could dangle
// once the routine is suspended and its caller has returned.
template <class W>
rt::Routine Yielding(std::string label, W wait) {
  Note(label + " begin@" + Frame());
  co_yield wait;
  Note(label + " end@" + Frame());
}

// Never ends by itself, so Alive::count falls only when the routine is stopped and its frame
// destroyed.
rt::Routine Forever(std::string label) {
  Alive alive;
  for (;;) {
    Note(label + "@" + Frame());
    co_yield nullptr;
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    // Keeps fixed steps out of the journal: the longest run here is 20 frames of 0.25 s, or 5 s,
    // and never reaches 10 s. A test about fixed steps sets its own value.
    rt::Time::SetFixedDeltaTime(10.0f);
    object = rt::SceneObject::Create("host");
    host = object->AddComponent<Host>();
  }

  // Declared first, so the player is there before SetUp creates the object and goes after the
  // refs.
  rt::Player player;
  rt::Ref<rt::SceneObject> object;
  rt::Ref<Host> host;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesAfterUpdate) {
  host->StartCoroutine(Yielding("r", nullptr));
  Note("started");
  player.Step(0.1f);
  player.Step(0.1f);
  // The part before the first yield runs inside StartCoroutine, ahead of "started". The rest
  // resumes in frame 1 between Update and LateUpdate.
  EXPECT_THAT(g_journal, ElementsAre("r begin@0", "started", "Update@1", "r end@1", "LateUpdate@1",
                                     "Update@2", "LateUpdate@2"));
}

TEST_F(RoutineTest, YieldInsideUpdateWaitsForTheNextFrame) {
  struct Starter : rt::Behaviour {
    void Update() override {
      if (rt::Time::frameCount() == 1) {
        StartCoroutine(Yielding("r", rt::WaitFrame{}));
      }
    }
  };
  object->AddComponent<Starter>();
  player.Step(0.1f);
  player.Step(0.1f);
  // Frame 1 still has its resume point ahead when the routine yields in Update, yet a wait begun
  // in a frame doesn't end there, so "r end" comes in frame 2.
  EXPECT_THAT(g_journal, ElementsAre("Update@1", "r begin@1", "LateUpdate@1", "Update@2", "r end@2",
                                     "LateUpdate@2"));
}

// One kind of wait, the clock it runs against and the frame in which it has to end.
struct WaitCase {
  const char* name;
  float time_scale;
  float frame_time;
  // A factory, because StartCoroutine takes over the routine it is given and the test parameter is
  // const.
  std::function<rt::Routine()> routine;
  int resume_frame;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const WaitCase& wait_case, std::ostream* os) { *os << wait_case.name; }

class WaitTimingTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimingTest, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  host->record = false;
  rt::Time::SetTimeScale(c.time_scale);
  host->StartCoroutine(c.routine());
  // Runs well past the latest expected frame, 8, so a routine that resumed too late or twice would
  // show.
  for (int i = 0; i < 20; ++i) {
    player.Step(c.frame_time);
  }
  EXPECT_THAT(g_journal, ElementsAre("r begin@0", "r end@" + std::to_string(c.resume_frame)));
}

// At 0.25 s a frame, 1 s takes 4 frames, and 8 at half speed, where a frame adds 0.125 s. The
// realtime wait ends in frame 4 even with scaled time standing still. A zero wait or a condition
// that already holds still costs one frame, because a wait can end in the next frame at the
// earliest.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTimingTest,
    ::testing::Values(
        WaitCase{"NextFrame", 1.0f, 0.25f, [] { return Yielding("r", nullptr); }, 1},
        WaitCase{"SecondsAtFullSpeed", 1.0f, 0.25f,
                 [] { return Yielding("r", rt::WaitForSeconds{1.0f}); }, 4},
        WaitCase{"SecondsAtHalfSpeed", 0.5f, 0.25f,
                 [] { return Yielding("r", rt::WaitForSeconds{1.0f}); }, 8},
        WaitCase{"ZeroSecondsTakesOneFrame", 1.0f, 0.25f,
                 [] { return Yielding("r", rt::WaitForSeconds{0.0f}); }, 1},
        WaitCase{"RealtimeIgnoresTimeScale", 0.0f, 0.25f,
                 [] { return Yielding("r", rt::WaitForSecondsRealtime{1.0f}); }, 4},
        WaitCase{
            "WaitUntil", 1.0f, 0.25f,
            [] { return Yielding("r", rt::WaitUntil{[] { return rt::Time::frameCount() >= 3; }}); },
            3},
        WaitCase{
            "WaitWhile", 1.0f, 0.25f,
            [] { return Yielding("r", rt::WaitWhile{[] { return rt::Time::frameCount() < 5; }}); },
            5},
        WaitCase{"AlreadyTrueConditionStillWaitsAFrame", 1.0f, 0.25f,
                 [] { return Yielding("r", rt::WaitUntil{[] { return true; }}); }, 1}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST_F(RoutineTest, SecondsWithoutTimeNeverResume) {
  host->record = false;
  // With a scale of 0 no scaled time passes, so even half a second is never reached.
  rt::Time::SetTimeScale(0.0f);
  host->StartCoroutine(Yielding("r", rt::WaitForSeconds{0.5f}));
  for (int i = 0; i < 10; ++i) {
    player.Step(0.25f);
  }
  EXPECT_THAT(g_journal, ElementsAre("r begin@0"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  struct Starter : rt::Behaviour {
    void Update() override {
      if (rt::Time::frameCount() == 1) {
        // Started from Update, before the end-of-frame point, so the first wait can end in the
        // same frame.
        StartCoroutine(Twice());
      }
    }
    static rt::Routine Twice() {
      co_yield rt::WaitForEndOfFrame{};
      Note("eof1@" + Frame());
      // Yielded at the end-of-frame point itself, so this wait goes on to the end of frame 2 and
      // doesn't end again at once.
      co_yield rt::WaitForEndOfFrame{};
      Note("eof2@" + Frame());
    }
  };
  object->AddComponent<Starter>();
  player.Step(0.1f);
  player.Step(0.1f);
  EXPECT_THAT(g_journal, ElementsAre("Update@1", "LateUpdate@1", "eof1@1", "Update@2",
                                     "LateUpdate@2", "eof2@2"));
}

TEST_F(RoutineTest, FixedUpdateWaitResumesAfterEachFixedStep) {
  rt::Time::SetFixedDeltaTime(0.02f);
  // The closure is gone after this statement while the coroutine lives on, so the lambda must not
  // capture anything that its body uses.
  host->StartCoroutine([]() -> rt::Routine {
    for (int i = 0; i < 3; ++i) {
      co_yield rt::WaitForFixedUpdate{};
      Note("fixed@" + Frame());
    }
  }());
  player.Step(0.05f);  // two fixed steps
  player.Step(0.01f);  // with the 0.01 s left over: one
  // The routine resumes after the FixedUpdate callbacks of each step and before Update, so a frame
  // with two fixed steps resumes it twice.
  EXPECT_THAT(g_journal,
              ElementsAre("FixedUpdate@1", "fixed@1", "FixedUpdate@1", "fixed@1", "Update@1",
                          "LateUpdate@1", "FixedUpdate@2", "fixed@2", "Update@2", "LateUpdate@2"));
}

rt::Routine Inner() {
  Note("inner 1@" + Frame());
  co_yield nullptr;
  Note("inner 2@" + Frame());
  co_yield nullptr;
  Note("inner 3@" + Frame());
}

rt::Routine Outer() {
  Note("outer begin@" + Frame());
  co_yield Inner();
  Note("outer after inner@" + Frame());
  // This one ends without ever yielding, so the outer routine goes on in the same frame.
  co_yield []() -> rt::Routine {
    Note("instant inner@" + Frame());
    co_return;
  }();
  Note("outer end@" + Frame());
}

TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndOuterGoesOnWhenItEnds) {
  host->record = false;
  host->StartCoroutine(Outer());
  player.Step(0.1f);
  player.Step(0.1f);
  player.Step(0.1f);
  // The inner routine takes its first step where it is yielded, in frame 0, and its end in frame 2
  // carries the outer one on without an extra frame.
  EXPECT_THAT(g_journal, ElementsAre("outer begin@0", "inner 1@0", "inner 2@1", "inner 3@2",
                                     "outer after inner@2", "instant inner@2", "outer end@2"));
}

TEST_F(RoutineTest, WaitsOnAnAsynchronousOperation) {
  host->record = false;
  auto operation = std::make_shared<rt::AsyncOperation>();
  host->StartCoroutine(Yielding("r", operation));
  player.Step(0.1f);
  player.Step(0.1f);
  // Completed between frames 2 and 3; the waiting routine resumes in frame 3 and not inside this
  // call.
  operation->Complete();
  player.Step(0.1f);
  EXPECT_THAT(g_journal, ElementsAre("r begin@0", "r end@3"));
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutineAndFreesIt) {
  host->record = false;
  rt::Coroutine a = host->StartCoroutine(Forever("a"));
  host->StartCoroutine(Forever("b"));
  player.Step(0.1f);
  host->StopCoroutine(a);
  // Stopping frees the suspended frame at once, without waiting for the next Step, and leaves b
  // alone.
  EXPECT_EQ(Alive::count, 1);
  player.Step(0.1f);
  host->StopAllCoroutines();
  EXPECT_EQ(Alive::count, 0);
  player.Step(0.1f);
  EXPECT_THAT(g_journal, ElementsAre("a@0", "b@0", "a@1", "b@1", "b@2"));
}

TEST_F(RoutineTest, StopCoroutineIgnoresRoutinesOfOtherBehaviours) {
  host->record = false;
  auto other = rt::SceneObject::Create("other")->AddComponent<Host>();
  other->record = false;
  rt::Coroutine theirs = other->StartCoroutine(Forever("theirs"));
  // A routine of another behaviour and an empty handle are both ignored, so "theirs" still takes
  // its step in frame 1.
  host->StopCoroutine(theirs);
  host->StopCoroutine(rt::Coroutine());
  player.Step(0.1f);
  EXPECT_THAT(g_journal, ElementsAre("theirs@0", "theirs@1"));
}

// One way of disturbing a running routine, with the number of steps it may still take.
struct StopCase {
  const char* name;
  std::function<void(rt::Ref<rt::SceneObject>, rt::Ref<Host>)> act;
  // Steps the routine still takes in the two frames after act.
  int later_steps;
};

void PrintTo(const StopCase& stop_case, std::ostream* os) { *os << stop_case.name; }

class StopRuleTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopRuleTest, RoutineStopsOrKeepsRunning) {
  host->record = false;
  host->StartCoroutine(Forever("r"));
  player.Step(0.1f);
  GetParam().act(object, host);
  player.Step(0.1f);
  player.Step(0.1f);
  // The steps before act, taken at the start and in frame 1. With later_steps at 1, "r@2" is
  // added; at 2, "r@2" and "r@3".
  std::vector<std::string> expected = {"r@0", "r@1"};
  for (int i = 0; i < GetParam().later_steps; ++i) {
    expected.push_back("r@" + std::to_string(2 + i));
  }
  EXPECT_EQ(g_journal, expected);
  // A routine that took both later steps is still alive; with fewer it was stopped, and its frame
  // must be gone.
  EXPECT_EQ(Alive::count, GetParam().later_steps == 2 ? 1 : 0);
}

// Disabling the behaviour doesn't stop its routines, but an inactive object does, whether through
// its own flag or a parent's. Destroy waits for the end of frame 2 and so leaves one more step;
// DestroyImmediate leaves none.
INSTANTIATE_TEST_SUITE_P(
    Rules, StopRuleTest,
    ::testing::Values(
        StopCase{"DisablingTheBehaviourKeepsIt",
                 [](rt::Ref<rt::SceneObject>, rt::Ref<Host> h) { h->SetEnabled(false); }, 2},
        StopCase{"DeactivatingTheObjectStopsIt",
                 [](rt::Ref<rt::SceneObject> o, rt::Ref<Host>) {
                   o->SetActive(false);
                   // Activating the object again doesn't bring the stopped routine back.
                   o->SetActive(true);
                 },
                 0},
        StopCase{"DeactivatingAParentStopsIt",
                 [](rt::Ref<rt::SceneObject> o, rt::Ref<Host>) {
                   auto parent = rt::SceneObject::Create("parent");
                   o->transform()->SetParent(parent->transform());
                   parent->SetActive(false);
                 },
                 0},
        StopCase{"DestroyingTheBehaviourStopsItAtTheEndOfTheFrame",
                 [](rt::Ref<rt::SceneObject>, rt::Ref<Host> h) { rt::Object::Destroy(h); }, 1},
        StopCase{"DestroyingTheObjectStopsIt",
                 [](rt::Ref<rt::SceneObject> o, rt::Ref<Host>) { rt::Object::DestroyImmediate(o); },
                 0}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectEndsAtItsNextYield) {
  host->record = false;
  // The object comes in as a parameter, which the coroutine frame keeps; a capture would be lost
  // with the closure.
  host->StartCoroutine([](rt::Ref<rt::SceneObject> self) -> rt::Routine {
    Alive alive;
    co_yield nullptr;
    // The routine is running at this moment, so its frame can't be freed yet: it goes on to the
    // next yield and is dropped there.
    self->SetActive(false);
    Note("after deactivate");
    co_yield nullptr;
    Note("never");
  }(object));
  player.Step(0.1f);
  player.Step(0.1f);
  EXPECT_THAT(g_journal, ElementsAre("after deactivate"));
  EXPECT_EQ(Alive::count, 0);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  rt::LogCapture log;
  host->record = false;
  host->StartCoroutine([]() -> rt::Routine {
    Alive alive;
    co_yield Inner();
    // Reached in frame 2, when Inner ends. The throw unwinds the coroutine's locals, which brings
    // Alive::count back to 0.
    throw std::runtime_error("routine failed");
  }());
  // Here the condition throws, not the routine body; that too is logged and ends the routine, so
  // there is no "condition end".
  host->StartCoroutine(Yielding(
      "condition", rt::WaitUntil{[]() -> bool { throw std::runtime_error("condition failed"); }}));
  for (int i = 0; i < 4; ++i) {
    player.Step(0.1f);
  }
  EXPECT_THAT(g_journal, ElementsAre("inner 1@0", "condition begin@0", "inner 2@1", "inner 3@2"));
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "std::runtime_error: routine failed"));
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "std::runtime_error: condition failed"));
  EXPECT_EQ(Alive::count, 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectLogsAndRunsNothing) {
  rt::LogCapture log;
  object->SetActive(false);
  // Not even the part before the first yield runs, so "r begin" is missing from the journal.
  host->StartCoroutine(Yielding("r", nullptr));
  player.Step(0.1f);
  EXPECT_TRUE(g_journal.empty());
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "Coroutine couldn't be started because the game object 'host' is "
                           "inactive!"));
}

// Stands outside the fixture because the player has to end within the test, while the routine is
// suspended at its yield.
TEST(RoutineShutdownTest, PlayerShutdownFreesWaitingRoutines) {
  {
    rt::Player player;
    auto host = rt::SceneObject::Create("host")->AddComponent<Host>();
    host->record = false;
    host->StartCoroutine(Forever("r"));
    EXPECT_EQ(Alive::count, 1);
  }
  EXPECT_EQ(Alive::count, 0);
}

}  // namespace
