/*
 * Checks three ways of running work: CoroutineTask, whose body advances with the player's frames,
 * TaskManager, which starts routines on a behaviour, and AsynTask, which runs its body on another
 * thread. A global environment supplies the player, the host behaviour and the registered engine
 * before the first test runs. Coroutine tests step that player by hand and compare a journal of
 * entries marked with the frame counted from the run. Pool tests wait for the done flag instead.
 */
#include "engine/task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/asyn_task.h"
#include "engine/coroutine_task.h"
#include "engine/engine_system.h"
#include "engine/exceptions.h"
#include "engine/task_manager.h"
#include "runtime/core/actions.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using Tessary::CoroutineTask;
using ::testing::ElementsAre;

class Host : public rt::Behaviour {};

// One player and one registered engine whose host behaviour runs every task, as on a device.
class RegisteredEngine : public ::testing::Environment {
 public:
  // The player comes first, since the scene object is created in its world, and the engine needs
  // the host that is then attached.
  void SetUp() override {
    player = std::make_unique<rt::Player>();
    host = rt::SceneObject::Create("launcher")->AddComponent<Host>();
    engine = std::make_shared<Tessary::EngineSystem>();
    engine->Init(host, false, nullptr);
  }
  void TearDown() override { player.reset(); }

  // Static so that tests can reach them; the environment object itself belongs to GoogleTest.
  static inline std::unique_ptr<rt::Player> player;
  static inline rt::Ref<Host> host;
  static inline std::shared_ptr<Tessary::EngineSystem> engine;
};

// GoogleTest takes ownership of the pointer. Registration happens during static initialization,
// ahead of the test run.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new RegisteredEngine);

std::vector<std::string> g_journal;
// The player is shared and its frame count goes on from test to test, so each fixture SetUp takes
// a new starting point.
int g_run_frame = 0;

// The frame relative to the one in which the task was run.
void Note(const std::string& entry) {
  g_journal.push_back(entry + "@" + std::to_string(rt::Time::frameCount() - g_run_frame));
}

// A task with a chosen body that reports its end through an ACTION_SYSOBJECT, and lets the test
// pause it or request a cancel as a subclass would.
class StepTask : public CoroutineTask {
 public:
  using Body = std::function<rt::Routine()>;
  explicit StepTask(Body body) : body_(std::move(body)) {}

  rt::Routine CoroutineMethod() override {
    // Counts how often a body was requested, which shows whether a repeated Run() started a second
    // one.
    ++body_starts;
    return body_();
  }
  void OnFinished() override {
    // The wording depends on the status at this moment, so an exact match in the journal also
    // proves that the status was set before the callback.
    Note(Finished() ? "finished" : "finished before the status");
    if (FinishedEvent) FinishedEvent(shared_from_this());
  }
  void OnCanceled() override { Note(Finished() ? "canceled" : "canceled before the status"); }

  // Only raises the flag; the task acts on it when its routine is next resumed.
  void RequestCancel() { m_NeedCanceled = true; }
  void Pause() { m_Status = Status::Paused; }
  void Resume() { m_Status = Status::Running; }

  ACTION_SYSOBJECT FinishedEvent;
  int body_starts = 0;

 private:
  // Kept as long as the task, because a lambda coroutine reads its captures from the closure and
  // not from its own frame.
  Body body_;
};

class CoroutineTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    g_run_frame = rt::Time::frameCount();
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) RegisteredEngine::player->Step(0.25f);
  }
};

TEST_F(CoroutineTaskTest, EmptyBodyFinishesInTheFrameAfterRunAndPassesItself) {
  auto task = std::make_shared<StepTask>([]() -> rt::Routine { co_return; });
  std::shared_ptr<rt::SystemObject> sender;
  task->FinishedEvent = [&sender](const std::shared_ptr<rt::SystemObject>& s) { sender = s; };
  task->Run();
  // Run() changes the status at once, but the body's first step waits for the next frame, so the
  // journal is still empty.
  EXPECT_TRUE(task->Running());
  EXPECT_TRUE(g_journal.empty());
  Frames(3);
  EXPECT_THAT(g_journal, ElementsAre("finished@1"));
  EXPECT_TRUE(task->Finished());
  EXPECT_EQ(std::dynamic_pointer_cast<StepTask>(sender), task);
}

TEST_F(CoroutineTaskTest, BodyAdvancesOneStepPerResumeAndItsWaitsHold) {
  auto task = std::make_shared<StepTask>([]() -> rt::Routine {
    Note("first");
    co_yield nullptr;
    Note("second");
    co_yield rt::WaitForSeconds{1.0f};
    Note("after a second");
    co_yield []() -> rt::Routine {
      Note("nested");
      co_yield nullptr;
      Note("nested end");
    }();
    Note("last");
  });
  task->Run();
  Frames(10);
  // One second is four frames of 0.25, so the wait begun in frame 2 ends in frame 6. The nested
  // routine starts in that same frame, and when it ends in frame 7 the outer body goes on without
  // losing a frame.
  EXPECT_THAT(g_journal, ElementsAre("first@1", "second@2", "after a second@6", "nested@6",
                                     "nested end@7", "last@7", "finished@7"));
}

TEST_F(CoroutineTaskTest, RunTwiceStartsTheBodyOnce) {
  auto task = std::make_shared<StepTask>([]() -> rt::Routine {
    Note("body");
    co_return;
  });
  task->Run();
  task->Run();
  Frames(3);
  // By now the task has finished, and running it again must not restart it either.
  task->Run();
  Frames(2);
  EXPECT_EQ(task->body_starts, 1);
  EXPECT_THAT(g_journal, ElementsAre("body@1", "finished@1"));
}

TEST_F(CoroutineTaskTest, CancelDuringAWaitIsSeenAtTheNextResume) {
  auto task = std::make_shared<StepTask>([]() -> rt::Routine {
    Note("waiting");
    co_yield rt::WaitForSeconds{1.0f};
    Note("advanced after the cancel");
  });
  task->Run();
  Frames(2);
  task->RequestCancel();
  Frames(2);
  EXPECT_TRUE(task->Running());  // still waiting
  Frames(4);
  // The wait begun in frame 1 lasts until frame 5. The cancel, requested after frame 2, does not
  // shorten it but stops the body from going on.
  EXPECT_THAT(g_journal, ElementsAre("waiting@1", "canceled@5"));
  EXPECT_TRUE(task->Finished());
}

TEST_F(CoroutineTaskTest, PausedTaskWaitsFrameByFrameAndGoesOnWhereItStopped) {
  auto task = std::make_shared<StepTask>([]() -> rt::Routine {
    for (int step = 1; step <= 3; ++step) {
      Note("step " + std::to_string(step));
      co_yield nullptr;
    }
  });
  task->Run();
  Frames(1);
  task->Pause();
  Frames(3);
  EXPECT_TRUE(task->Paused());
  task->Resume();
  Frames(4);
  // Paused through frames 2 to 4: the body was not advanced.
  EXPECT_THAT(g_journal, ElementsAre("step 1@1", "step 2@5", "step 3@6", "finished@7"));
}

TEST_F(CoroutineTaskTest, CancelWhilePausedEndsWithOnCanceled) {
  auto task = std::make_shared<StepTask>([]() -> rt::Routine {
    for (;;) {
      Note("step");
      co_yield nullptr;
    }
  });
  task->Run();
  Frames(1);
  task->Pause();
  Frames(2);
  task->RequestCancel();
  Frames(2);
  // The cancel is seen in the first frame after the request, without a Resume(): a paused task
  // still checks the flag.
  EXPECT_THAT(g_journal, ElementsAre("step@1", "canceled@4"));
}

TEST_F(CoroutineTaskTest, BodyExceptionEndsTheRoutineWithNeitherCallback) {
  rt::LogCapture log;
  auto task = std::make_shared<StepTask>([]() -> rt::Routine {
    Note("step");
    co_yield nullptr;
    throw std::runtime_error("index unreadable");
  });
  task->Run();
  Frames(4);
  EXPECT_THAT(g_journal, ElementsAre("step@1"));
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "index unreadable"));
  // The exception ends the routine before any status change, so code that waits for Finished()
  // gets no signal from a body that threw.
  EXPECT_TRUE(task->Running());
}

TEST_F(CoroutineTaskTest, UnimplementedOperationsRaiseNotImplement) {
  auto task = std::make_shared<Tessary::Task>();
  EXPECT_THROW(
      {
        try {
          // Caught and thrown again so that one call checks both the message and the type.
          task->Run();
        } catch (const Tessary::InvalidOperationException& e) {
          EXPECT_STREQ(e.what(), "Not Implement");
          throw;
        }
      },
      Tessary::InvalidOperationException);
  auto bodiless = std::make_shared<CoroutineTask>();
  // Running the base class asks for a body it does not have; the exception comes straight out of
  // Run(), not in a later frame.
  EXPECT_THROW(bodiless->Run(), Tessary::InvalidOperationException);
}

TEST(TaskManagerTest, NeedsABehaviourAndStartsRoutinesOnIt) {
  EXPECT_THROW(
      {
        try {
          Tessary::TaskManager manager(nullptr);
        } catch (const Tessary::ArgumentException& e) {
          EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'behaviour')");
          throw;
        }
      },
      Tessary::ArgumentException);

  Tessary::TaskManager manager(RegisteredEngine::host);
  // A missing routine is ignored without an exception.
  manager.CoroutineTask(nullptr);
  bool first_step = false;
  manager.CoroutineTask([&first_step]() -> rt::Routine {
    first_step = true;
    co_return;
  });
  // No frame was stepped: the manager runs a routine up to its first wait inside the call, unlike
  // CoroutineTask::Run().
  EXPECT_TRUE(first_step);
}

// A pool task with a body chosen by the test.
class PoolTask : public Tessary::AsynTask {
 public:
  explicit PoolTask(std::function<void()> body) : body_(std::move(body)) {}
  void ThreadFunc() override {
    ++runs;
    body_();
  }
  // Atomic because the pool thread counts while the test thread may read.
  std::atomic<int> runs{0};

 private:
  std::function<void()> body_;
};

// Allows at least 30 seconds, as 30000 waits of a millisecond. A failed ASSERT here leaves only
// this helper, so the calling test goes on.
void WaitUntilDone(const Tessary::AsynTask& task) {
  for (int i = 0; i < 30000 && !task.IsDone(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(task.IsDone());
}

TEST(AsynTaskTest, RunWhileRunningIsIgnoredAndRunAfterDoneRunsAgain) {
  std::promise<void> release;
  // Once set, it stays ready, so the second run goes through the wait without stopping.
  std::shared_future<void> released = release.get_future().share();
  int written = 0;
  auto task = std::make_shared<PoolTask>([&] {
    released.wait();
    ++written;  // a plain write, published by the done flag
  });
  // A task that has not been run yet counts as done.
  EXPECT_TRUE(task->IsDone());
  task->Run();
  // The body is held at the future, so the task cannot have ended yet and the second Run()
  // certainly meets it running.
  EXPECT_FALSE(task->IsDone());
  task->Run();
  release.set_value();
  WaitUntilDone(*task);
  EXPECT_EQ(task->runs, 1);
  EXPECT_EQ(written, 1);

  task->Run();
  WaitUntilDone(*task);
  EXPECT_EQ(task->runs, 2);
  EXPECT_EQ(written, 2);
}

TEST(AsynTaskTest, ThrowingBodyIsLoggedAndTheTaskIsDone) {
  rt::LogCapture log;
  auto task = std::make_shared<PoolTask>([] { throw std::runtime_error("disk full"); });
  task->Run();
  // Returning from here already shows that the done flag is set on the throwing path as well.
  WaitUntilDone(*task);
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "disk full"));

  auto bodiless = std::make_shared<Tessary::AsynTask>();
  // The missing body fails on the pool thread, so the error goes to the log and not to the caller
  // of Run().
  bodiless->Run();
  WaitUntilDone(*bodiless);
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "Not Implement"));
}

}  // namespace
