#include "engine/coroutine_task.h"

#include <utility>

#include "engine/engine_system.h"
#include "engine/exceptions.h"
#include "engine/task_manager.h"

namespace Tessary {

void CoroutineTask::Run() {
  if (m_Status != Status::Ready) return;
  EngineSystem* engine = EngineSystem::Instance();
  if (engine == nullptr || !engine->TaskManager()) {
    throw InvalidOperationException("CoroutineTask.Run needs an initialised EngineSystem");
  }
  auto self = std::static_pointer_cast<CoroutineTask>(shared_from_this());
  m_Status = Status::Running;
  m_Handler.emplace(CoroutineMethod());
  engine->TaskManager()->CoroutineTask([self] { return StateController(self); });
}

rt::Routine CoroutineTask::CoroutineMethod() { throw InvalidOperationException("Not Implement"); }

rt::Routine CoroutineTask::StateController(std::shared_ptr<CoroutineTask> task) {
  co_yield nullptr;
  std::optional<rt::Routine> body = std::move(task->m_Handler);
  task->m_Handler.reset();
  auto live = [&task] {
    Status status = task->m_Status;
    return (status == Status::Running || status == Status::Paused) && !task->m_NeedCanceled;
  };
  while (live()) {
    if (task->m_Status == Status::Paused) {
      co_yield nullptr;
      continue;
    }
    if (!body || !body->MoveNext()) {
      task->m_Status = Status::Finished;
      break;
    }
    co_yield body->TakeYielded();
  }
  const Status status = task->m_Status;
  const bool normal = status != Status::Running && status != Status::Paused;
  task->m_Status = Status::Finished;
  if (normal) {
    task->OnFinished();
  } else {
    task->OnCanceled();
  }
}

}  // namespace Tessary
