#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "engine/task.h"
#include "runtime/core/routine.h"

namespace Tessary {

// A task whose body is a resumable routine, stepped once per frame on the engine's host
// behaviour (the task manager of EngineSystem::Instance). The body's first step runs in the
// frame after Run, never inside it; then one step per resume, each step's wait honoured as if
// the body ran on its own. Between steps the task honours a pause (status Paused: one frame at a
// time without advancing the body) and a cancel request (m_NeedCanceled: the body is not
// advanced again). When the body ends the status becomes Finished and OnFinished runs; after a
// cancel, OnCanceled instead. An exception from the body is logged by the engine and ends the
// task's routine with neither callback, the status left Running. Main thread only.
class CoroutineTask : public Task {
 public:
  enum class Status { Ready = 0, Running = 1, Paused = 2, Finished = 3 };

  // Starts a Ready task; from any other status does nothing, so a task runs at most once.
  // Throws InvalidOperationException, leaving the task Ready, when no engine system with a task
  // manager is registered; an exception of CoroutineMethod reaches the caller.
  void Run() override;

  bool Running() const { return m_Status == Status::Running; }
  bool Paused() const { return m_Status == Status::Paused; }
  bool Finished() const { return m_Status == Status::Finished; }

  // Run when the body has ended, respectively after a cancel; the status is Finished already.
  virtual void OnFinished() {}
  virtual void OnCanceled() {}
  // The body. Throws InvalidOperationException("Not Implement").
  virtual rt::Routine CoroutineMethod();

 protected:
  std::atomic<Status> m_Status{Status::Ready};
  // A request to cancel, honoured at the next step.
  bool m_NeedCanceled = false;
  // The body, from Run until the task's routine takes it.
  std::optional<rt::Routine> m_Handler;

 private:
  static rt::Routine StateController(std::shared_ptr<CoroutineTask> task);
};

}  // namespace Tessary
