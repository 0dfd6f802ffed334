/*
 * Plays one animation per track and turns passing time into callbacks and poses. Update moves each
 * current entry through Advance, which fires events and completions, then promotes the queued
 * entry once its delay has passed; Apply only reads the tracks and writes a pose. Callbacks may
 * change the tracks while Update runs, so it holds the entry by shared_ptr, and replaced_ marks an
 * entry that has left its track so that its remaining callbacks stop.
 */
#include "runtime/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace rt {
namespace {

// Loop ends dispatched by one update at most; a longer jump (a tiny duration skipped by a huge
// step) moves on without the rest of its callbacks.
constexpr double kMaxLoopsPerUpdate = 100000.0;

// Linear between the keys around time and constant outside them: values 0 at 0 s and 10 at 2 s
// give 2.5 at 0.5 s. Needs at least one key, sorted by time. The two early returns ensure that
// upper_bound finds a key with another before it.
float Sample(const std::vector<TimelineKey>& keys, float time, bool second) {
  auto value = [second](const TimelineKey& key) { return second ? key.b : key.a; };
  if (time <= keys.front().time) return value(keys.front());
  if (time >= keys.back().time) return value(keys.back());
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const TimelineKey& key) { return t < key.time; });
  const TimelineKey& b = *after;
  const TimelineKey& a = *(after - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  return value(a) + (value(b) - value(a)) * f;
}

}  // namespace

// With a duration of 2, a track time of 5 gives 1 when looping and 2 when not.
float TrackEntry::animationTime() const {
  const float duration = animation_->duration;
  if (loop_) return duration > 0.0f ? std::fmod(track_time_, duration) : 0.0f;
  return std::min(track_time_, duration);
}

AnimationState::~AnimationState() { ClearTracks(); }

const SkeletonAnimationData& AnimationState::Find(std::string_view name) const {
  const SkeletonAnimationData* animation = data_->FindAnimation(name);
  if (!animation) throw std::invalid_argument("Animation not found: " + std::string(name));
  return *animation;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track < 0) throw std::out_of_range("track index is negative");
  if (static_cast<std::size_t>(track) >= tracks_.size()) {
    tracks_.resize(static_cast<std::size_t>(track) + 1);
  }
  return tracks_[static_cast<std::size_t>(track)];
}

// Dropping the handler lets go of what it captured even if a caller still holds the entry.
void AnimationState::Release(const std::shared_ptr<TrackEntry>& entry) {
  if (!entry) return;
  entry->replaced_ = true;
  entry->complete2_ = nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name,
                                                         bool loop) {
  // Looked up before the track is touched, so an unknown name throws with the old animation still
  // playing.
  const SkeletonAnimationData& animation = Find(name);
  Track& t = TrackAt(track);
  Release(t.current);
  Release(t.next);
  t.next = nullptr;
  t.current = std::make_shared<TrackEntry>(track, animation, loop);
  return t.current;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name,
                                                         bool loop, float delay) {
  const SkeletonAnimationData& animation = Find(name);
  Track& t = TrackAt(track);
  if (!t.current) return SetAnimation(track, name, loop);
  Release(t.next);
  t.next = std::make_shared<TrackEntry>(track, animation, loop);
  // With a duration of 2, a delay of 0 becomes 2, -0.5 becomes 1.5 and -3 becomes 0.
  t.nextDelay = delay > 0.0f ? delay : std::max(0.0f, t.current->animation().duration + delay);
  return t.next;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  Release(t.current);
  Release(t.next);
  t = Track();
}

void AnimationState::ClearTracks() {
  for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
  tracks_.clear();
}

void AnimationState::Completed(const std::shared_ptr<TrackEntry>& entry) {
  if (entry->complete2_) {
    // A copy: the handler may replace itself or the entry while it runs.
    TrackEntry::Handler handler = entry->complete2_;
    handler(*entry);
  }
  // The entry's own handler may have replaced it, and then the Complete listeners are not told.
  if (!entry->replaced_) Complete.Invoke(*entry);
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
  const SkeletonAnimationData& animation = entry->animation();
  const float duration = animation.duration;
  const float from = entry->track_time_;
  const float to = from + std::max(0.0f, delta);
  entry->track_time_ = to;
  auto fire = [&](float begin, float end, bool includeEnd) {
    for (const SkeletonEvent& event : animation.events) {
      if (entry->replaced_) return;
      if (event.time >= begin && (event.time < end || (includeEnd && event.time <= end))) {
        EventFired.Invoke(*entry, event);
      }
    }
  };
  if (!entry->loop_) {
    if (entry->complete_) return;
    // The finishing step includes its end, since no later step would fire an event placed exactly
    // at the duration.
    const bool ends = to >= duration;
    fire(from, std::min(to, duration), ends);
    if (ends && !entry->replaced_) {
      entry->complete_ = true;
      Completed(entry);
    }
    return;
  }
  // Without a length there are no loops to count: each update fires the events at time 0 and
  // completes once.
  if (duration <= 0.0f) {
    fire(0.0f, 0.0f, true);
    if (!entry->replaced_) Completed(entry);
    return;
  }
  // With duration 1, a step from 0.75 to 2.25 covers loops 0 to 2: windows 0.75 to 1, 0 to 1 and 0
  // to 0.25, with a completion after each of the first two.
  const double first = std::floor(static_cast<double>(from) / duration);
  const double last =
      std::min(std::floor(static_cast<double>(to) / duration), first + kMaxLoopsPerUpdate);
  for (double loop = first; loop <= last && !entry->replaced_; loop += 1.0) {
    const float base = static_cast<float>(loop) * duration;
    fire(std::max(0.0f, from - base), std::min(duration, to - base), false);
    if (loop < last && !entry->replaced_) Completed(entry);
  }
}

void AnimationState::Update(float delta) {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    std::shared_ptr<TrackEntry> current = tracks_[i].current;
    if (!current) continue;
    Advance(current, delta * time_scale_ * current->time_scale_);
    // A callback may have cleared or grown the tracks, so the index is checked again and the Track
    // fetched afresh.
    if (i >= tracks_.size()) break;
    Track& t = tracks_[i];
    if (t.current == current && t.next && current->track_time_ >= t.nextDelay) {
      std::shared_ptr<TrackEntry> next = std::move(t.next);
      // Time past the delay carries over: a delay of 1 and a track time of 1.25 start the next
      // entry at 0.25.
      next->track_time_ = current->track_time_ - t.nextDelay;
      Release(current);
      t.current = std::move(next);
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetBonesToSetupPose();
  skeleton.SetSlotsToSetupPose();
  const SkeletonData& data = skeleton.data();
  for (const Track& track : tracks_) {
    if (!track.current) continue;
    const float time = track.current->animationTime();
    const SkeletonAnimationData& animation = track.current->animation();
    // Each value is worked out from the setup pose, not the current one, so a higher track
    // replaces a lower one's value instead of adding to it.
    for (const BoneTimeline& timeline : animation.bones) {
      const BonePose& setup = data.bones()[static_cast<std::size_t>(timeline.bone)].setup;
      BonePose& pose = skeleton.bone(timeline.bone);
      switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate:
          pose.rotation = setup.rotation + Sample(timeline.keys, time, false);
          break;
        case BoneTimeline::Kind::Translate:
          pose.x = setup.x + Sample(timeline.keys, time, false);
          pose.y = setup.y + Sample(timeline.keys, time, true);
          break;
        case BoneTimeline::Kind::Scale:
          pose.scaleX = setup.scaleX * Sample(timeline.keys, time, false);
          pose.scaleY = setup.scaleY * Sample(timeline.keys, time, true);
          break;
      }
    }
    for (const AttachmentTimeline& timeline : animation.attachments) {
      const AttachmentKey* shown = nullptr;
      for (const AttachmentKey& key : timeline.keys) {
        // Relies on keys in time order; before the first key the slot keeps what it had.
        if (key.time > time) break;
        shown = &key;
      }
      if (shown) skeleton.SetAttachment(timeline.slot, shown->name);
    }
  }
}

}  // namespace rt
