#pragma once

#include <list>
#include <string>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"

namespace Quillory {

// One-shot and repeating timers with integer ids, run from the behaviour's Update with the
// frame's scaled delta time. Each pass walks the timers in the order they were added: a repeat
// fires at most once per pass and keeps the remainder of its interval; a timer added by a
// callback is visited in the same pass unless the callback ran on the last timer. A throwing (or
// missing) callback is logged as an exception and its timer dropped. Main thread only.
class Scheduler : public rt::Behaviour {
 public:
  // One timer.
  struct Schedule {
    int id = 0;
    // Called with the elapsed seconds.
    ACTION_FLOAT finishCallback;
    bool isRepeat = false;
    // Seconds before the first call of a repeat.
    float startDelay = 0.0f;
    // Seconds between calls; the delay of a one-shot.
    float interval = 0.0f;
    // Seconds accumulated since the last call or reset.
    float passedTime = 0.0f;
    bool startDelayPassed = false;
    // Marked for removal by the next pass.
    bool canceled = false;
    // The caller's trace, kept for diagnosis.
    std::string traceBack;
  };

  // A one-shot timer calling back with the accumulated time once it reaches delay. Returns its
  // id: 1 for the first timer, then one more for each.
  int AddTimeout(ACTION_FLOAT callback, float delay, std::string traceBack);
  // A repeating timer: once startDelay has passed (when above 0) it calls back with 0, then each
  // time interval has accumulated with the accumulated time.
  int AddRepeat(ACTION_FLOAT callback, float startDelay, float interval, std::string traceBack);
  // Marks the first timer with the id canceled; an unknown id logs the warning
  // "the timeoutId does not exist! <id>\n<stackTrace>".
  void CancelTimeout(int timeoutId, const std::string& stackTrace);
  // Removes every timer. Called from a callback, it also ends the current pass: no cleared
  // timer runs again, and timers added after it wait for the next pass.
  void Clear();

 protected:
  void Update() override;

 private:
  int Add(Schedule schedule);
  // False when the callback threw; then the record is canceled and the exception logged.
  bool Call(Schedule& schedule, float elapsed);

  int id = 0;
  std::list<Schedule> schedules;
  // Timers cleared during a pass, kept until it ends: a callback being run may be among them.
  std::list<Schedule> cleared_;
  // Counts Clear calls made during passes, so that a pass sees one made by a callback.
  unsigned clears_ = 0;
  bool walking_ = false;
};

}  // namespace Quillory
