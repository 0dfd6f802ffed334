#pragma once

#include <functional>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/core/routine.h"

namespace Tessary {

// Routines for native code: run an action after a delay, on the next frame, once a condition
// holds, or repeatedly for a duration. They can be started on this hidden behaviour or on any
// other. Main thread only.
class DelayToInvoke : public rt::Behaviour {
 public:
  // The behaviour, made on first use (and again once its object was destroyed) on a new object
  // "DelayInvoker", hidden in the hierarchy and never saved.
  static rt::Ref<DelayToInvoke> Instance();

  // Waits delaySeconds of scaled time, then runs action.
  static rt::Routine DelayToInvokeDo(ACTION action, float delaySeconds);
  // Waits one frame, then runs action.
  static rt::Routine InvokeNextFrame(ACTION action);
  // Waits until condition holds (tested once per frame), then runs callback when given. Without
  // a condition ends at once and never runs callback.
  static rt::Routine WaitUntill(ACTION callback, std::function<bool()> condition);
  // Without update: waits duration, then runs onFinished when given. With it: every interval
  // runs update until interval has been added up to duration (ceil(duration / interval) calls,
  // the first one interval after the start), then runs onFinished when given.
  static rt::Routine RepeatUpdate(ACTION update, ACTION onFinished, float interval, float duration);

  // Start DelayToInvokeDo, respectively WaitUntill, on this behaviour.
  void StartWait(ACTION action, float delaySeconds);
  void StartWaitUntill(ACTION action, std::function<bool()> condition);
  // Starts RepeatUpdate on this behaviour when interval is less than duration; otherwise runs
  // update once at once (when given) and never onFinished.
  void StartUpdate(ACTION update, ACTION onFinished, float interval, float duration);
};

}  // namespace Tessary
