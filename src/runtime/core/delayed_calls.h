#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"

namespace rt {

// Calls a behaviour makes of itself by name after a delay, each cancellable by its name. Each
// call runs as a routine of the behaviour: a delay of 0 or less runs the call at once, inside
// Invoke; a longer one after that many seconds of scaled time. Stopping the behaviour's routines
// (or deactivating its object) drops the pending calls too. Main thread only.
class DelayedCalls {
 public:
  explicit DelayedCalls(Behaviour& owner) : owner_(owner) {}
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  void Invoke(std::string name, float delaySeconds, std::function<void()> call);
  // Drops every pending call of that name.
  void Cancel(std::string_view name);
  void CancelAll();
  bool IsPending(std::string_view name) const;

 private:
  struct Pending {
    std::string name;
    Coroutine routine;
    std::shared_ptr<bool> done;
  };

  static Routine Run(float delaySeconds, std::function<void()> call, std::shared_ptr<bool> done);
  void Sweep();

  Behaviour& owner_;
  std::vector<Pending> pending_;
};

}  // namespace rt
