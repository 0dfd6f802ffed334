/*
 * Add fills queued_, and Drain trades it for the empty running_, so both vectors reuse their
 * storage.
 */
#include "platform/sdk_action_list.h"

#include <utility>

void SdkActionList::Add(Action action) {
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(action));
}

std::size_t SdkActionList::Drain(const std::string& argument, const FailureLog& onFailure) {
  {
    std::lock_guard lock(mutex_);
    if (queued_.empty()) return 0;
    queued_.swap(running_);
  }
  for (Action& action : running_) {
    try {
      action(argument);
    } catch (...) {
      onFailure(std::current_exception());
    }
  }
  const std::size_t ran = running_.size();
  // Must be empty before the next swap, or closures already run would return to queued_ and run
  // again.
  running_.clear();
  return ran;
}

std::size_t SdkActionList::Count() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

void SdkActionList::Clear() {
  std::lock_guard lock(mutex_);
  queued_.clear();
}
