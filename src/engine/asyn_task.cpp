/*
 * Runs a task's body on the worker pool, with the done flag doubling as the guard against queueing
 * it twice.
 */
#include "engine/asyn_task.h"

#include <any>
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/managed_thread_pool.h"

namespace Tessary {

void AsynTask::Run() {
  auto self = std::static_pointer_cast<AsynTask>(shared_from_this());
  // Tests and clears the flag in one step, so of two simultaneous callers only one queues the
  // body.
  if (!m_isDone.exchange(false, std::memory_order_seq_cst)) return;
  Halv::Threading::ManagedThreadPool::QueueUserWorkItem(
      [self](const std::any&) { self->PoolEntry(); });
}

void AsynTask::ThreadFunc() { throw InvalidOperationException("Not Implement"); }

void AsynTask::PoolEntry() {
  try {
    ThreadFunc();
  } catch (const std::exception& e) {
    Log::LogException(e);
  } catch (...) {
    Log::LogException(std::runtime_error("an exception of a non-standard type was thrown"));
  }
  // Reached after a caught exception too, so pollers never wait forever on a failed body.
  m_isDone.store(true, std::memory_order_seq_cst);
}

}  // namespace Tessary
