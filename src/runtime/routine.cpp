/*
 * Records what a coroutine waits on at each co_yield and destroys the coroutine frame a Routine
 * still holds.
 */
#include "runtime/routine.h"

#include <utility>

namespace rt {

std::suspend_always Routine::promise_type::yield_value(WaitUntil wait) {
  wait_kind = WaitKind::Condition;
  condition = std::move(wait.condition);
  return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitWhile wait) {
  wait_kind = WaitKind::Condition;
  // Negated to match the sense of WaitUntil; an empty condition gives true, so the wait ends.
  condition = [inner = std::move(wait.condition)] { return !inner || !inner(); };
  return {};
}

std::suspend_always Routine::promise_type::yield_value(Routine nested_routine) {
  wait_kind = WaitKind::Nested;
  condition = nullptr;
  // The handle must leave nested_routine here, whose destructor destroys one it still holds.
  nested = nested_routine.Release();
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = other.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

}  // namespace rt
