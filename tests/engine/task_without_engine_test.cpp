// Running a resumable task before the engine system can run it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/coroutine_task.h"
#include "engine/engine_system.h"
#include "engine/exceptions.h"
#include "runtime/core/player.h"

namespace {

class EmptyTask : public Tessary::CoroutineTask {
 public:
  rt::Routine CoroutineMethod() override { co_return; }
};

TEST(TaskWithoutEngineTest, RunIsRefusedAndTheTaskStaysReady) {
  rt::Player player;
  auto task = std::make_shared<EmptyTask>();
  ASSERT_EQ(Tessary::EngineSystem::Instance(), nullptr);
  EXPECT_THROW(task->Run(), Tessary::InvalidOperationException);

  // A registered engine that had no behaviour has no task manager either.
  auto engine = std::make_shared<Tessary::EngineSystem>();
  engine->Init(nullptr, false, nullptr);
  ASSERT_EQ(Tessary::EngineSystem::Instance(), engine.get());
  EXPECT_THROW(task->Run(), Tessary::InvalidOperationException);
  EXPECT_FALSE(task->Running());
  EXPECT_FALSE(task->Finished());
}

}  // namespace
