#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/behaviour.h"

namespace rt {

// The legacy clip player: named clips of a length, one playing at a time, its time moving on
// with the frames until the clip's end (or around again for a looping clip).
class Animation : public Behaviour {
 public:
  struct Clip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
  };

  // Adds the clip, replacing one of the same name.
  void AddClip(std::string name, float length, bool loop = false);
  const std::vector<Clip>& clips() const { return clips_; }
  // The clip played when Play is given no name; the first added until set.
  const std::string& clip() const { return default_clip_; }
  void SetClip(std::string name) { default_clip_ = std::move(name); }
  bool playAutomatically() const { return play_automatically_; }
  void SetPlayAutomatically(bool play) { play_automatically_ = play; }

  // Plays the clip from its start; false, changing nothing, for a name it does not hold.
  bool Play(std::string_view name);
  bool Play() { return Play(default_clip_); }
  void Stop() { playing_.clear(); }
  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(std::string_view name) const { return !playing_.empty() && playing_ == name; }
  // The clip playing, or the empty text.
  const std::string& playing() const { return playing_; }
  float time() const { return time_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  const Clip* Find(std::string_view name) const;

  std::vector<Clip> clips_;
  std::string default_clip_;
  std::string playing_;
  float time_ = 0.0f;
  bool play_automatically_ = true;
};

}  // namespace rt
