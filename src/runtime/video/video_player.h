#pragma once

#include <cstdint>
#include <string>

#include "runtime/assets/video_clip.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/event.h"
#include "runtime/render/render_texture.h"

namespace rt {

enum class VideoSource { VideoClip, Url };

// Plays a video clip, or the clip served under a URL, into a render texture. Nothing is decoded:
// the clip's description gives its frames and frame rate, and each frame shown fills the target
// texture with its frame number (see FrameColor). Preparation completes in a later frame than
// the one it was asked in. Time follows the game clock, times the playback speed, while playing.
// Events are raised from the player's Update. Main thread only.
class VideoPlayer final : public Behaviour {
 public:
  VideoSource source() const { return source_; }
  void SetSource(VideoSource source);
  const Ref<VideoClip>& clip() const { return clip_; }
  // Also switches the source to the clip; the player needs preparing again.
  void SetClip(const Ref<VideoClip>& clip);
  const std::string& url() const { return url_; }
  // Also switches the source to the URL; the player needs preparing again.
  void SetUrl(std::string url);
  // Makes the clip the one a URL plays (the stand-in of the network and the file system); none
  // forgets the URL. A URL nobody serves fails to prepare.
  static void ServeUrl(const std::string& url, const Ref<VideoClip>& clip);

  const Ref<RenderTexture>& targetTexture() const { return target_texture_; }
  void SetTargetTexture(const Ref<RenderTexture>& texture);

  bool isLooping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  // A multiplier of the game clock; negative counts as 0 (paused in place).
  float playbackSpeed() const { return playback_speed_; }
  void SetPlaybackSpeed(float speed);
  bool sendFrameReadyEvents() const { return send_frame_ready_events_; }
  void SetSendFrameReadyEvents(bool value) { send_frame_ready_events_ = value; }

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  // Every source of this player can be seeked.
  bool canSetTime() const { return true; }

  // Seconds into the video; 0 until prepared.
  double time() const { return time_; }
  // Clamped to [0, length]; earlier or later than now. Ignored until prepared.
  void SetTime(double seconds);
  // The frame shown; -1 until prepared.
  std::int64_t frame() const { return frame_; }
  // Clamped to [0, frameCount - 1]. Ignored until prepared.
  void SetFrame(std::int64_t frame);
  std::uint64_t frameCount() const;
  double frameRate() const;
  // Seconds.
  double length() const;

  // Starts preparing the source from its start, playing nothing until it is done; a prepared
  // player is prepared again. One preparing already goes on as it is.
  void Prepare();
  // Plays from where the video is; prepares first when needed. "started" is raised once the
  // video plays after not playing.
  void Play();
  // Holds the video where it is; prepares first (and holds at frame 0) when needed.
  void Pause();
  // Stops and forgets the preparation: the next Play prepares again, from the start.
  void Stop();

  // The frame number a shown frame writes into every pixel: its low three bytes as red, green
  // and blue, alpha opaque.
  static Color32 FrameColor(std::int64_t frame);

  Event<> prepareCompleted;
  Event<> started;
  // At the end of the video, and at each end of a looping one.
  Event<> loopPointReached;
  Event<const std::string&> errorReceived;
  // Each frame shown, with its number, while sendFrameReadyEvents is on.
  Event<std::int64_t> frameReady;

 protected:
  void Update() override;

 private:
  // The clip the source gives, or the reason there is none.
  Ref<VideoClip> ResolveClip(std::string& error) const;
  void CompletePreparation();
  void Advance(double seconds);
  std::int64_t FrameAt(double seconds) const;
  void ShowFrame(std::int64_t frame);
  void Unprepare();

  VideoSource source_ = VideoSource::VideoClip;
  Ref<VideoClip> clip_;
  std::string url_;
  Ref<VideoClip> playing_clip_;
  Ref<RenderTexture> target_texture_;
  bool looping_ = false;
  float playback_speed_ = 1.0f;
  bool send_frame_ready_events_ = false;

  bool preparing_ = false;
  int prepare_frame_ = 0;
  bool prepared_ = false;
  bool playing_ = false;
  bool play_when_prepared_ = false;
  bool started_pending_ = false;
  double time_ = 0.0;
  std::int64_t frame_ = -1;
};

}  // namespace rt
