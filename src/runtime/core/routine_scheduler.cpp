/*
 * Runs routines as stacks of coroutine handles: Advance steps the top one until it waits, and Park
 * files the state in the queue that suits the wait. The Resume functions later swap such a queue
 * into running_ and walk it there, so a routine that parks again lands in the emptied queue and
 * runs in a later pass. Frames may be destroyed only while suspended, so running_ tells Stop
 * whether to destroy them itself or leave that to Advance.
 */
#include "runtime/core/routine_scheduler.h"

#include <utility>

#include "runtime/core/guarded_call.h"
#include "runtime/core/time.h"

namespace rt {

// Goes from the innermost routine outwards, so a nested frame is gone before the frame that waits
// on it.
void RoutineState::DestroyFrames() {
  while (!stack_.empty()) {
    stack_.back().destroy();
    stack_.pop_back();
  }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(
    Behaviour* owner, Routine routine, std::vector<std::shared_ptr<RoutineState>>& started) {
  Routine::Handle handle = routine.Release();
  if (!handle) {
    return nullptr;
  }
  auto state = std::make_shared<RoutineState>(owner, handle);
  // Listed before the first step, so code called from that step already finds the state there.
  started.push_back(state);
  Advance(state);
  return state;
}

void RoutineScheduler::Stop(RoutineState& state) {
  if (state.stopped_) {
    return;
  }
  state.stopped_ = true;
  // A coroutine must not be destroyed while it executes. A running one is only flagged here, and
  // Advance destroys the frames once resume has returned.
  if (!state.running_) {
    state.DestroyFrames();
  }
}

// Needs a state that has not ended, since it reads the top of the stack unchecked. When an outer
// routine waits on an inner one, the stack grows from 1 to 2 and the inner one steps at once; when
// it is done, the stack is back at 1 and the outer one goes on in the same call.
void RoutineScheduler::Advance(const std::shared_ptr<RoutineState>& state) {
  RoutineState& s = *state;
  s.running_ = true;
  while (true) {
    Routine::Handle top = s.stack_.back();
    top.resume();
    Routine::promise_type& promise = top.promise();
    // Moved to the stack before the stop check, so DestroyFrames also reaches the nested frame if
    // this step stopped the routine.
    if (promise.nested) {
      s.stack_.push_back(std::exchange(promise.nested, nullptr));
    }
    if (s.stopped_) {
      break;
    }
    // An exception ends the whole stack; it is not passed on to the routine waiting below.
    if (promise.exception) {
      LogCaughtException(promise.exception);
      s.stopped_ = true;
      break;
    }
    if (top.done()) {
      top.destroy();
      s.stack_.pop_back();
      if (s.stack_.empty()) {
        break;
      }
      continue;  // the routine that waited on this one goes on at once
    }
    if (promise.wait_kind == Routine::WaitKind::Nested) {
      continue;  // the nested routine's first step runs now
    }
    // Cleared before parking, so a Stop from now on destroys the frames at once.
    s.running_ = false;
    Park(state);
    return;
  }
  s.running_ = false;
  if (s.stopped_) {
    s.DestroyFrames();
  }
}

void RoutineScheduler::Park(std::shared_ptr<RoutineState> state) {
  const Routine::promise_type& promise = state->stack_.back().promise();
  state->yield_frame_ = Time::frameCount();
  switch (promise.wait_kind) {
    case Routine::WaitKind::Seconds:
      // With time at 2.0 and a wait of 1.5 seconds, the routine is due from 3.5 on.
      state->resume_at_ = Time::timeAsDouble() + promise.wait_seconds;
      frame_waits_.push_back(std::move(state));
      break;
    case Routine::WaitKind::Realtime:
      state->resume_at_ = Time::realtimeSinceStartupAsDouble() + promise.wait_seconds;
      frame_waits_.push_back(std::move(state));
      break;
    case Routine::WaitKind::EndOfFrame:
      end_of_frame_.push_back(std::move(state));
      break;
    case Routine::WaitKind::FixedUpdate:
      fixed_update_.push_back(std::move(state));
      break;
    case Routine::WaitKind::Frame:
    case Routine::WaitKind::Condition:
    case Routine::WaitKind::Nested:
      frame_waits_.push_back(std::move(state));
      break;
  }
}

bool RoutineScheduler::Due(RoutineState& state) {
  // Holds for each kind of wait: a routine parked in frame 10 is not due before frame 11, even if
  // it waits for 0 seconds.
  if (Time::frameCount() <= state.yield_frame_) {
    return false;
  }
  const Routine::promise_type& promise = state.stack_.back().promise();
  switch (promise.wait_kind) {
    case Routine::WaitKind::Seconds:
      return Time::timeAsDouble() >= state.resume_at_;
    case Routine::WaitKind::Realtime:
      return Time::realtimeSinceStartupAsDouble() >= state.resume_at_;
    case Routine::WaitKind::Condition:
      try {
        // An empty condition counts as met.
        return !promise.condition || promise.condition();
      } catch (...) {
        LogCaughtException(std::current_exception());
        // The routine is suspended here, so its frames go at once, and ResumeFrameWaits then drops
        // the state because it has ended.
        Stop(state);
        return false;
      }
    case Routine::WaitKind::Frame:
    case Routine::WaitKind::EndOfFrame:
    case Routine::WaitKind::FixedUpdate:
    case Routine::WaitKind::Nested:
      break;
  }
  return true;
}

void RoutineScheduler::ResumeFrameWaits() {
  // The queue is taken whole; routines parked while it is walked wait for the next frame.
  running_.swap(frame_waits_);
  for (std::shared_ptr<RoutineState>& state : running_) {
    if (state->ended()) {
      continue;
    }
    if (Due(*state)) {
      Advance(state);
    } else if (!state->ended()) {
      frame_waits_.push_back(std::move(state));
    }
  }
  running_.clear();
}

// Makes no Due check: being in the queue is enough to be resumed. Stopped states are not taken out
// of a queue when they stop, so they are skipped here.
void RoutineScheduler::ResumeAll(Queue& queue) {
  running_.swap(queue);
  for (const std::shared_ptr<RoutineState>& state : running_) {
    if (!state->ended()) {
      Advance(state);
    }
  }
  running_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeAll(end_of_frame_); }

void RoutineScheduler::ResumeFixedUpdate() { ResumeAll(fixed_update_); }

void RoutineScheduler::Clear() {
  for (Queue* queue : {&frame_waits_, &end_of_frame_, &fixed_update_}) {
    for (const std::shared_ptr<RoutineState>& state : *queue) {
      state->stopped_ = true;
      state->DestroyFrames();
    }
    queue->clear();
  }
}

}  // namespace rt
