#pragma once

#include <memory>
#include <vector>

#include "runtime/assets/audio_clip.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace rt {

class AudioMixerClock;

// Plays audio clips on the virtual mixer: one voice for its clip (Play) and any number of
// one-shot voices (PlayOneShot). Positions follow the mixer clock; a voice that is not looping
// ends at its clip's end, and a voice whose clip is destroyed ends at once. Deactivating the
// object or disabling the source stops it; activating it plays its clip when playOnAwake is
// set. No sound is output. Main thread only.
class AudioSource final : public Behaviour {
 public:
  // A voice as the mixer plays it now.
  struct Voice {
    Ref<AudioClip> clip;
    float volume = 0.0f;  // the source's volume, times the one-shot's volume scale
    float time = 0.0f;    // seconds into the clip
    bool oneShot = false;
  };

  AudioSource();
  // A copy (Object::Instantiate) has the settings and clip, and plays nothing.
  AudioSource(const AudioSource& other);

  const Ref<AudioClip>& clip() const { return clip_; }
  // Another clip, or none, stops the clip's voice; one-shot voices play on.
  void SetClip(Ref<AudioClip> clip);
  float volume() const { return volume_; }
  // Clamped to [0, 1].
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // A voice past its clip's end when looping stops keeps its place within the clip.
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool playOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool playOnAwake) { play_on_awake_ = playOnAwake; }
  // 0 is purely 2D, 1 purely 3D; clamped to [0, 1].
  float spatialBlend() const { return spatial_blend_; }
  void SetSpatialBlend(float blend);

  // A voice, the clip's or a one-shot, is playing and the source is not paused.
  bool isPlaying() const;
  // Seconds into the clip of the clip's voice; 0 without one.
  float time() const;
  // The voices that play or are paused, the clip's first.
  std::vector<Voice> voices() const;

  // Plays the clip from its start (restarting it when it plays) and resumes paused one-shots.
  // Without a clip nothing happens; on a source that is not active and enabled it warns.
  void Play();
  // A new voice of the clip at the source's volume times volumeScale, beside the others; a
  // paused source is resumed first. None, or a source that is not active and enabled, warns.
  void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);
  // Holds every voice where it is until UnPause, Play or Stop.
  void Pause();
  void UnPause();
  // Ends every voice.
  void Stop();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale;
    double start;
  };

  double Now() const;
  // Seconds since a voice that started at start, held while paused.
  double Elapsed(double start) const;
  bool ClipVoicePlays() const;
  bool OneShotPlays(const OneShot& voice) const;
  // Forgets voices that have ended, and the pause once nothing is left to resume.
  void Settle();

  std::shared_ptr<const AudioMixerClock> clock_;
  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float spatial_blend_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool play_on_awake_ = true;
  bool clip_voice_ = false;
  bool paused_ = false;
  double clip_start_ = 0.0;
  double paused_at_ = 0.0;
  std::vector<OneShot> one_shots_;
};

}  // namespace rt
