/*
 * Runs named calls as coroutines of the owner and tracks them in pending_. The done flag, shared
 * between an entry and its routine, tells whether the call has begun or was cancelled; Sweep
 * removes entries that are finished or stopped.
 */
#include "runtime/core/delayed_calls.h"

#include <memory>
#include <utility>

namespace rt {

// Parameters are taken by value because the coroutine outlives the caller's arguments. done is set
// before the call, so the call sees itself as no longer pending and may invoke its own name again.
Routine DelayedCalls::Run(float delaySeconds, std::function<void()> call,
                          std::shared_ptr<bool> done) {
  if (delaySeconds > 0.0f) co_yield WaitForSeconds{delaySeconds};
  *done = true;
  if (call) call();
}

void DelayedCalls::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  Sweep();
  auto done = std::make_shared<bool>(false);
  pending_.push_back({std::move(name), Coroutine(), done});
  // An index survives reallocation of the list; comparing done then confirms the slot still holds
  // this entry.
  const std::size_t slot = pending_.size() - 1;
  Coroutine routine = owner_.StartCoroutine(Run(delaySeconds, std::move(call), done));
  // The call may have run (and changed the list) inside StartCoroutine.
  if (slot < pending_.size() && pending_[slot].done == done) pending_[slot].routine = routine;
}

void DelayedCalls::Cancel(std::string_view name) {
  for (Pending& pending : pending_) {
    if (pending.name == name && !*pending.done) {
      *pending.done = true;
      owner_.StopCoroutine(pending.routine);
    }
  }
  // Erasing waits until the loop over pending_ has ended.
  Sweep();
}

void DelayedCalls::CancelAll() {
  for (Pending& pending : pending_) {
    if (!*pending.done) {
      *pending.done = true;
      owner_.StopCoroutine(pending.routine);
    }
  }
  pending_.clear();
}

bool DelayedCalls::IsPending(std::string_view name) const {
  for (const Pending& pending : pending_) {
    if (pending.name == name && !*pending.done && pending.routine.isRunning()) return true;
  }
  return false;
}

void DelayedCalls::Sweep() {
  // Done, cancelled, or stopped with the behaviour's routines.
  std::erase_if(pending_, [](const Pending& pending) {
    return *pending.done || !pending.routine.isRunning();
  });
}

}  // namespace rt
