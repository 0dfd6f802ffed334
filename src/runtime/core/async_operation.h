#pragma once

#include "runtime/core/event.h"

namespace rt {

// Progress of work that finishes in a later frame (a scene load, for instance). Routines can
// wait on it (`co_yield operation`). The producer reports progress and completion; completion
// sets progress to 1 and raises completed once.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  // 0 to 1.
  float progress() const { return progress_; }
  // A scene load waits at progress 0.9 while this is false. True by default.
  bool allowSceneActivation() const { return allow_scene_activation_; }
  void SetAllowSceneActivation(bool allow) { allow_scene_activation_ = allow; }
  Event<AsyncOperation&>& completed() { return completed_; }

  // For the producer. An exception from a completed listener is logged.
  void SetProgress(float progress) { progress_ = progress; }
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  bool allow_scene_activation_ = true;
  Event<AsyncOperation&> completed_;
};

}  // namespace rt
