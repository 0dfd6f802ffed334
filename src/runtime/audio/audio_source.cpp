/*
 * Works out playback from clock times instead of advancing each voice: a voice keeps its start
 * time, and its position is the time elapsed since then. Play and PlayOneShot record starts, Pause
 * records the moment at which time froze, and UnPause shifts the starts by the length of the
 * pause. Ended voices are recognised when something asks, and forgotten by Settle or Stop.
 */
#include "runtime/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/audio/audio_mixer_clock.h"
#include "runtime/core/debug_log.h"
#include "runtime/math/mathf.h"

namespace rt {
namespace {

double LengthOf(const Ref<AudioClip>& clip) { return clip ? clip->length() : 0.0; }

}  // namespace

AudioSource::AudioSource() : clock_(AudioMixerClock::Current()) {}

// Voices, pause and their times keep their defaults. The clock is looked up again, so copying
// needs a running player just as construction does.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clock_(AudioMixerClock::Current()),
      clip_(other.clip_),
      volume_(other.volume_),
      spatial_blend_(other.spatial_blend_),
      loop_(other.loop_),
      mute_(other.mute_),
      play_on_awake_(other.play_on_awake_) {}

void AudioSource::SetClip(Ref<AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  // Cleared before Settle, which then also drops the pause if no one-shot is left to resume.
  clip_voice_ = false;
  Settle();
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }

void AudioSource::SetLoop(bool loop) {
  if (loop_ && !loop && clip_voice_) {
    const double length = LengthOf(clip_);
    // Moves the start past the finished rounds. A 4 s clip started at 10 has 9 s elapsed at 19, so
    // the start becomes 10 + 2 * 4 = 18 and the position stays 1. Without this, 9 would exceed the
    // length and the voice would end.
    if (length > 0.0) clip_start_ += std::floor(Elapsed(clip_start_) / length) * length;
  }
  loop_ = loop;
}

void AudioSource::SetSpatialBlend(float blend) { spatial_blend_ = Mathf::Clamp01(blend); }

double AudioSource::Now() const { return clock_->now(); }

double AudioSource::Elapsed(double start) const { return (paused_ ? paused_at_ : Now()) - start; }

bool AudioSource::ClipVoicePlays() const {
  const double length = LengthOf(clip_);
  // A looping voice has no end of its own, but a missing or empty clip still ends it.
  return clip_voice_ && length > 0.0 && (loop_ || Elapsed(clip_start_) < length);
}

bool AudioSource::OneShotPlays(const OneShot& voice) const {
  return Elapsed(voice.start) < LengthOf(voice.clip);
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  return ClipVoicePlays() || std::any_of(one_shots_.begin(), one_shots_.end(),
                                         [this](const OneShot& v) { return OneShotPlays(v); });
}

float AudioSource::time() const {
  if (!ClipVoicePlays()) return 0.0f;
  const double elapsed = Elapsed(clip_start_);
  return static_cast<float>(loop_ ? std::fmod(elapsed, LengthOf(clip_)) : elapsed);
}

std::vector<AudioSource::Voice> AudioSource::voices() const {
  std::vector<Voice> voices;
  if (ClipVoicePlays()) voices.push_back({clip_, volume_, time(), false});
  for (const OneShot& voice : one_shots_) {
    if (!OneShotPlays(voice)) continue;
    voices.push_back(
        {voice.clip, volume_ * voice.volumeScale, static_cast<float>(Elapsed(voice.start)), true});
  }
  return voices;
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  // Has to come before the new start is set: UnPause adds the pause to clip_start_, which would
  // put a start of Now() in the future.
  UnPause();
  clip_voice_ = true;
  clip_start_ = Now();
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  UnPause();
  // Dropping ended voices here keeps the list from growing as one-shots are fired over and over.
  Settle();
  one_shots_.push_back({clip, volumeScale, Now()});
}

void AudioSource::Pause() {
  // Settling first keeps a source whose voices have all ended from becoming paused. A second Pause
  // keeps the first paused_at_.
  Settle();
  if (paused_ || (!clip_voice_ && one_shots_.empty())) return;
  paused_ = true;
  paused_at_ = Now();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  // Paused at 12 and resumed at 15, a voice started at 10 now starts at 13, so its position is
  // still 2.
  const double held = Now() - paused_at_;
  clip_start_ += held;
  for (OneShot& voice : one_shots_) voice.start += held;
  paused_ = false;
}

void AudioSource::Stop() {
  clip_voice_ = false;
  paused_ = false;
  one_shots_.clear();
}

void AudioSource::Settle() {
  if (clip_voice_ && !ClipVoicePlays()) clip_voice_ = false;
  std::erase_if(one_shots_, [this](const OneShot& voice) { return !OneShotPlays(voice); });
  if (!clip_voice_ && one_shots_.empty()) paused_ = false;
}

// Runs each time the source becomes enabled on an active object, so the clip starts over from its
// beginning each time, not just the first.
void AudioSource::OnEnable() {
  if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace rt
