/*
 * Stores what a coroutine waits for in its promise and manages ownership of the coroutine frames.
 * A yield fills in the wait fields and suspends; a driver calls MoveNext for one step, then
 * TakeYielded to pass that wait on. Nested routines travel as raw handles, so whoever takes one
 * out of the promise must destroy it or wrap it in a Routine.
 */
#include "runtime/core/routine.h"

#include <utility>

#include "runtime/core/routine_scheduler.h"

namespace rt {

std::suspend_always Routine::promise_type::yield_value(WaitUntil wait) {
  wait_kind = WaitKind::Condition;
  condition = std::move(wait.condition);
  return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitWhile wait) {
  wait_kind = WaitKind::Condition;
  // Stored inverted, so both kinds share one test for "done waiting". An empty condition counts as
  // no longer holding and ends the wait.
  condition = [inner = std::move(wait.condition)] { return !inner || !inner(); };
  return {};
}

std::suspend_always Routine::promise_type::yield_value(Routine nested_routine) {
  wait_kind = WaitKind::Nested;
  condition = nullptr;
  nested = nested_routine.Release();
  return {};
}

std::suspend_always Routine::promise_type::yield_value(YieldedWait wait) {
  wait_kind = wait.kind;
  wait_seconds = wait.seconds;
  condition = std::move(wait.condition);
  nested = wait.nested ? wait.nested->Release() : nullptr;
  // A nested wait with no routine left in it has nothing to run, so it becomes a one-frame wait.
  if (wait_kind == WaitKind::Nested && !nested) {
    wait_kind = WaitKind::Frame;
  }
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    DestroyFrames();
    handle_ = other.Release();
  }
  return *this;
}

Routine::~Routine() { DestroyFrames(); }

void Routine::DestroyFrames() noexcept {
  if (!handle_) {
    return;
  }
  // A nested routine yielded to MoveNext and never taken belongs to this one.
  if (Handle nested = std::exchange(handle_.promise().nested, nullptr)) {
    nested.destroy();
  }
  handle_.destroy();
  handle_ = nullptr;
}

bool Routine::MoveNext() {
  if (!handle_ || handle_.done()) {
    return false;
  }
  promise_type& promise = handle_.promise();
  // Dropped before resuming, because the next yield may overwrite the handle and leak its frame.
  if (Handle untaken = std::exchange(promise.nested, nullptr)) {
    untaken.destroy();
  }
  handle_.resume();
  // The promise stored the exception when the body exited. Taking it out means it is thrown once;
  // the next call finds the coroutine done and returns false.
  if (promise.exception) {
    std::rethrow_exception(std::exchange(promise.exception, nullptr));
  }
  return !handle_.done();
}

YieldedWait Routine::TakeYielded() {
  YieldedWait wait;
  if (!handle_) {
    return wait;
  }
  promise_type& promise = handle_.promise();
  wait.kind = promise.wait_kind;
  wait.seconds = promise.wait_seconds;
  // The condition is copied but the nested routine is moved, so a second call returns a nested
  // wait without a routine.
  wait.condition = promise.condition;
  if (Handle nested = std::exchange(promise.nested, nullptr)) {
    wait.nested.emplace(Routine(nested));
  }
  return wait;
}

}  // namespace rt

namespace rt {

bool Coroutine::isRunning() const {
  std::shared_ptr<RoutineState> state = state_.lock();
  return state && !state->ended();
}

}  // namespace rt
