#pragma once

#include <memory>
#include <vector>

#include "runtime/core/routine.h"

namespace rt {

class Behaviour;

// One started routine: its stack of coroutines (the innermost nested one on top) and what it
// waits for. Shared between the behaviour that started it and the scheduler's queues.
class RoutineState {
 public:
  RoutineState(Behaviour* owner, Routine::Handle handle) : owner_(owner), stack_{handle} {}
  ~RoutineState() { DestroyFrames(); }
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;

  Behaviour* owner() const { return owner_; }
  bool ended() const { return stack_.empty() || stopped_; }

 private:
  friend class RoutineScheduler;

  void DestroyFrames();

  Behaviour* owner_;
  std::vector<Routine::Handle> stack_;
  bool running_ = false;
  bool stopped_ = false;
  int yield_frame_ = 0;
  double resume_at_ = 0.0;
};

// Steps every started routine: the first step at start, then each one in the frame phase its
// wait names. Owned by the player.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler() { Clear(); }

  // Adds the routine to started (the owner's list), runs its first step and queues it by what
  // it then waits for. Null for an empty routine.
  std::shared_ptr<RoutineState> Start(Behaviour* owner, Routine routine,
                                      std::vector<std::shared_ptr<RoutineState>>& started);
  // Ends the routine; a routine stopped while it runs ends when its current step returns.
  static void Stop(RoutineState& state);

  // Resumes the routines due in the frame's routine phase: next frame, seconds, conditions.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void ResumeFixedUpdate();
  // Ends every routine without running any more of it.
  void Clear();

 private:
  using Queue = std::vector<std::shared_ptr<RoutineState>>;

  void ResumeAll(Queue& queue);
  void Advance(const std::shared_ptr<RoutineState>& state);
  void Park(std::shared_ptr<RoutineState> state);
  bool Due(RoutineState& state);

  Queue frame_waits_;
  Queue end_of_frame_;
  Queue fixed_update_;
  // The queue being walked; kept to reuse its storage.
  Queue running_;
};

}  // namespace rt
