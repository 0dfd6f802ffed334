#pragma once

#include <mutex>
#include <utility>

// A callback slot that the main thread sets and Java threads read: every access takes the
// slot's lock, and a reader gets a copy it can call without it.
template <class F>
class SharedCallback {
 public:
  void Set(F callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
  }
  F Get() const {
    std::lock_guard lock(mutex_);
    return callback_;
  }
  bool IsSet() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(callback_);
  }

 private:
  mutable std::mutex mutex_;
  F callback_;
};
