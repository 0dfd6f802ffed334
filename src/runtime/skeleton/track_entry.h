#pragma once

#include <functional>
#include <string>

#include "runtime/skeleton/skeleton_data.h"

namespace rt {

// One animation playing on a track of an animation state.
class TrackEntry {
 public:
  using Handler = std::function<void(TrackEntry&)>;

  TrackEntry(int track, const SkeletonAnimationData& animation, bool loop)
      : track_(track), animation_(&animation), loop_(loop) {}

  int trackIndex() const { return track_; }
  const SkeletonAnimationData& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds played, growing past the duration while looping.
  float trackTime() const { return track_time_; }
  void SetTrackTime(float time) { track_time_ = time; }
  float timeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale; }
  // Where in the animation the entry is: wrapped while looping, held at the end otherwise.
  float animationTime() const;
  // A one-shot entry that reached its end.
  bool isComplete() const { return complete_; }

  // The single completion slot, called at each iteration's end (every loop end, or the end of
  // a one-shot). Setting it replaces the handler it held; clearing it lets the handler go.
  void SetComplete2(Handler handler) { complete2_ = std::move(handler); }
  void ClearComplete2() { complete2_ = nullptr; }
  bool hasComplete2() const { return static_cast<bool>(complete2_); }

 private:
  friend class AnimationState;

  int track_;
  const SkeletonAnimationData* animation_;
  bool loop_;
  float track_time_ = 0.0f;
  float time_scale_ = 1.0f;
  bool complete_ = false;
  bool replaced_ = false;
  Handler complete2_;
};

}  // namespace rt
