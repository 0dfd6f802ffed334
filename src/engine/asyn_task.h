#pragma once

#include <atomic>

#include "engine/task.h"

namespace Tessary {

// A task whose body (ThreadFunc) runs once per Run on the worker pool. The done flag is
// published with sequentially consistent ordering, so a thread that sees it set also sees every
// write of the body; main-thread tasks poll IsDone once per frame.
class AsynTask : public Task {
 public:
  // Queues the body on the pool; does nothing while the body runs. The task stays alive until
  // the body has ended.
  void Run() override;
  // The body, on a worker thread. Throws InvalidOperationException("Not Implement"). An
  // exception it throws is logged through Log::LogException and goes no further.
  virtual void ThreadFunc();

  // True until Run, and again once the body has ended, whatever its outcome.
  bool IsDone() const { return m_isDone.load(std::memory_order_seq_cst); }

 private:
  void PoolEntry();

  std::atomic<bool> m_isDone{true};
};

}  // namespace Tessary
