#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/skeleton/skeleton.h"
#include "runtime/skeleton/track_entry.h"

namespace rt {

// The animations a skeleton plays, one per track; higher tracks pose over lower ones. Update
// advances the tracks and dispatches completions and events; Apply poses a skeleton. Handlers
// may set, add or clear animations while they run.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
  // Lets every entry's handlers go.
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  float timeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale; }

  // Plays the animation on the track from its start, replacing what the track played (whose
  // handlers are let go). Throws std::invalid_argument "Animation not found: <name>" for a
  // name the data does not hold, and std::out_of_range for a negative track.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues the animation to follow the track's current one once that has played delay
  // seconds (delay ≤ 0: its duration plus delay); on an empty track it plays at once.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                           float delay);
  // The entry playing on the track, or none.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Moves every track on by delta × the state's and the entry's time scales.
  void Update(float delta);
  // Poses the skeleton: the setup pose, then each track's animation at its time.
  void Apply(Skeleton& skeleton) const;

  // Every entry's completions and every event passed, after the entry's own Complete2.
  Event<TrackEntry&> Complete;
  Event<TrackEntry&, const SkeletonEvent&> EventFired;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::shared_ptr<TrackEntry> next;
    float nextDelay = 0.0f;
  };

  const SkeletonAnimationData& Find(std::string_view name) const;
  Track& TrackAt(int track);
  static void Release(const std::shared_ptr<TrackEntry>& entry);
  void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
  void Completed(const std::shared_ptr<TrackEntry>& entry);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  float time_scale_ = 1.0f;
};

}  // namespace rt
