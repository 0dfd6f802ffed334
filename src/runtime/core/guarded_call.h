#pragma once

#include <exception>
#include <utility>

namespace rt {

// Writes a caught exception to the engine log as an exception entry.
void LogCaughtException(const std::exception_ptr& exception);

// Runs fn; an exception it throws is logged and goes no further. Every callback into behaviour
// or hook code goes through here, so one failing callback never stops a frame.
template <class F>
void GuardedCall(F&& fn) {
  try {
    std::forward<F>(fn)();
  } catch (...) {
    LogCaughtException(std::current_exception());
  }
}

}  // namespace rt
