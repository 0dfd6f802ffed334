#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The locked list through which an SDK bridge hands results from Java threads to the main
// thread: Java threads append closures; the facade's per-frame drain runs them in the order
// they were appended. The drain takes the whole list by swapping it under the lock and runs the
// closures outside it, so a Java thread never waits for a script callback and a closure may
// queue another (it runs at the next drain).
class SdkActionList {
 public:
  using Action = std::function<void(const std::string&)>;
  using FailureLog = std::function<void(const std::exception_ptr&)>;

  // Any thread.
  void Add(Action action);
  // Main thread: runs every closure queued so far with `argument`; a closure that throws is
  // handed to onFailure and the others still run. Returns how many ran.
  std::size_t Drain(const std::string& argument, const FailureLog& onFailure);
  // Closures waiting for the next drain.
  std::size_t Count() const;
  // Drops every waiting closure.
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Action> queued_;
  // The list being run; only the draining thread touches it, and it keeps its capacity.
  std::vector<Action> running_;
};
