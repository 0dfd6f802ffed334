#pragma once

#include <functional>

#include "engine/base_manager.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/core/routine.h"

namespace Tessary {

// Starts resumable routines on the engine's host behaviour. Main thread only.
class TaskManager : public BaseManager {
 public:
  // Gives the routine to start.
  using CoroutineTaskDelegate = std::function<rt::Routine()>;

  // Throws ArgumentException ("Value cannot be null.", parameter "behaviour") for none.
  explicit TaskManager(const rt::Ref<rt::Behaviour>& behaviour);

  // Asks td for its routine and starts it on the behaviour (its first step runs before this
  // returns); a missing td is ignored.
  void CoroutineTask(const CoroutineTaskDelegate& td);

 private:
  rt::Ref<rt::Behaviour> m_Behaviour;
};

}  // namespace Tessary
