/*
 * Keeps named clips in a list and moves one clock along the clip being played, which is remembered
 * by name and looked up again on every update, so the list may grow meanwhile.
 */
#include "runtime/skeleton/clip_animation.h"

#include <cmath>

#include "runtime/core/time.h"

namespace rt {

void Animation::AddClip(std::string name, float length, bool loop) {
  for (Clip& clip : clips_) {
    if (clip.name == name) {
      clip.length = length;
      clip.loop = loop;
      return;
    }
  }
  if (default_clip_.empty()) default_clip_ = name;
  clips_.push_back({std::move(name), length, loop});
}

const Animation::Clip* Animation::Find(std::string_view name) const {
  for (const Clip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  if (!Find(name)) return false;
  playing_ = std::string(name);
  time_ = 0.0f;
  return true;
}

void Animation::Start() {
  if (play_automatically_ && !default_clip_.empty() && playing_.empty()) Play(default_clip_);
}

void Animation::Update() {
  const Clip* clip = playing_.empty() ? nullptr : Find(playing_);
  if (!clip) return;
  time_ += Time::deltaTime();
  if (time_ < clip->length) return;
  // The remainder keeps the overshoot: length 2 and time 5 give 1. A looping clip of length 0 ends
  // below instead, since fmod needs a non-zero divisor.
  if (clip->loop && clip->length > 0.0f) {
    time_ = std::fmod(time_, clip->length);
  } else {
    time_ = clip->length;
    playing_.clear();
  }
}

}  // namespace rt
