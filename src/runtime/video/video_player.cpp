/*
 * Plays clips without decoding pictures: each frame is shown as one flat colour computed from its
 * number. Choosing a source resets the player, Prepare asks for the clip, and a later Update
 * resolves it, shows frame 0 and then lets time advance. Play and Pause before that only record
 * whether playback should follow. Frame changes pass through ShowFrame, which fills the target
 * texture and raises frameReady.
 */
#include "runtime/video/video_player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "runtime/core/time.h"

namespace rt {
namespace {

std::map<std::string, Ref<VideoClip>>& ServedUrls() {
  static std::map<std::string, Ref<VideoClip>> urls;
  return urls;
}

}  // namespace

void VideoPlayer::ServeUrl(const std::string& url, const Ref<VideoClip>& clip) {
  if (clip) {
    // Players look the address up when their preparation completes, so replacing or erasing an
    // entry leaves a clip already prepared in use.
    ServedUrls()[url] = clip;
  } else {
    ServedUrls().erase(url);
  }
}

void VideoPlayer::SetSource(VideoSource source) {
  // Setting the same source again keeps playback going, whereas SetClip and SetUrl reset even for
  // an equal value.
  if (source == source_) return;
  source_ = source;
  Unprepare();
}

void VideoPlayer::SetClip(const Ref<VideoClip>& clip) {
  clip_ = clip;
  source_ = VideoSource::VideoClip;
  Unprepare();
}

void VideoPlayer::SetUrl(std::string url) {
  url_ = std::move(url);
  source_ = VideoSource::Url;
  Unprepare();
}

void VideoPlayer::SetTargetTexture(const Ref<RenderTexture>& texture) {
  target_texture_ = texture;
  // ShowFrame skips a frame already shown, so a new texture must be filled here.
  if (prepared_ && target_texture_) std::ranges::fill(target_texture_->pixels(), FrameColor(frame_));
}

// At speed 0 the player still counts as playing but its time stands still.
void VideoPlayer::SetPlaybackSpeed(float speed) { playback_speed_ = std::max(0.0f, speed); }

std::uint64_t VideoPlayer::frameCount() const {
  return playing_clip_ ? playing_clip_->frameCount() : 0;
}

double VideoPlayer::frameRate() const { return playing_clip_ ? playing_clip_->frameRate() : 0.0; }

double VideoPlayer::length() const { return playing_clip_ ? playing_clip_->length() : 0.0; }

void VideoPlayer::SetTime(double seconds) {
  if (!prepared_) return;
  time_ = std::clamp(seconds, 0.0, length());
  ShowFrame(FrameAt(time_));
}

void VideoPlayer::SetFrame(std::int64_t frame) {
  if (!prepared_) return;
  const auto last = static_cast<std::int64_t>(frameCount()) - 1;
  frame = std::clamp<std::int64_t>(frame, 0, last);
  time_ = static_cast<double>(frame) / frameRate();
  ShowFrame(frame);
}

void VideoPlayer::Prepare() {
  // Repeated calls keep the first request's frame number, so asking every frame does not postpone
  // completion.
  if (preparing_) return;
  playing_ = false;
  started_pending_ = false;
  preparing_ = true;
  prepare_frame_ = Time::frameCount();
}

void VideoPlayer::Play() {
  if (!prepared_) {
    play_when_prepared_ = true;
    Prepare();
    return;
  }
  if (playing_) return;
  // A clip that ran to its end starts over; a paused one continues where it was.
  if (time_ >= length()) {
    time_ = 0.0;
    ShowFrame(0);
  }
  playing_ = true;
  started_pending_ = true;
}

void VideoPlayer::Pause() {
  if (!prepared_) {
    play_when_prepared_ = false;
    Prepare();
    return;
  }
  playing_ = false;
  started_pending_ = false;
}

// The target texture keeps its last colour, and the next Play has to prepare again.
void VideoPlayer::Stop() { Unprepare(); }

Color32 VideoPlayer::FrameColor(std::int64_t frame) {
  // Red holds the lowest byte: frame 300 (0x12C) gives red 44, green 1, blue 0.
  const auto bits = static_cast<std::uint64_t>(frame);
  return Color32(static_cast<std::uint8_t>(bits & 0xff), static_cast<std::uint8_t>((bits >> 8) & 0xff),
                 static_cast<std::uint8_t>((bits >> 16) & 0xff), 0xff);
}

void VideoPlayer::Update() {
  if (preparing_) {
    // Completion waits for a later frame, even when Prepare was called just before this frame's
    // Update.
    if (Time::frameCount() > prepare_frame_) CompletePreparation();
  } else if (playing_) {
    Advance(static_cast<double>(Time::deltaTime()) * playback_speed_);
  }
  // Checked after preparation and advance, so started follows prepareCompleted, and a Pause in
  // that handler cancels it.
  if (started_pending_ && playing_) {
    started_pending_ = false;
    started.Invoke();
  }
}

Ref<VideoClip> VideoPlayer::ResolveClip(std::string& error) const {
  Ref<VideoClip> clip;
  if (source_ == VideoSource::VideoClip) {
    clip = clip_;
    if (!clip) {
      error = "VideoPlayer has no clip to play";
      return {};
    }
  } else {
    const auto served = ServedUrls().find(url_);
    if (served != ServedUrls().end()) clip = served->second;
    if (!clip) {
      error = "Cannot read the video at \"" + url_ + "\"";
      return {};
    }
  }
  // SetFrame divides by the rate and clamps to the last frame, so both must be positive; the
  // negated test also refuses NaN.
  if (clip->frameCount() == 0 || !(clip->frameRate() > 0.0)) {
    error = "The video \"" + clip->name() + "\" has no frames";
    return {};
  }
  return clip;
}

void VideoPlayer::CompletePreparation() {
  preparing_ = false;
  std::string error;
  playing_clip_ = ResolveClip(error);
  if (!playing_clip_) {
    play_when_prepared_ = false;
    errorReceived.Invoke(error);
    return;
  }
  prepared_ = true;
  time_ = 0.0;
  // Unprepare leaves frame_ at -1, so after a reset frame 0 counts as a change and is drawn.
  ShowFrame(0);
  if (play_when_prepared_) {
    play_when_prepared_ = false;
    playing_ = true;
    started_pending_ = true;
  }
  prepareCompleted.Invoke();
}

void VideoPlayer::Advance(double seconds) {
  if (seconds <= 0.0) return;
  const double end = length();
  time_ += seconds;
  if (time_ < end) {
    ShowFrame(FrameAt(time_));
    return;
  }
  if (looping_) {
    // Keeps the overshoot: at length 2, 1.9 plus 0.3 continues from 0.2. A step over several
    // lengths still raises loopPointReached once.
    time_ = std::fmod(time_, end);
    ShowFrame(FrameAt(time_));
  } else {
    time_ = end;
    // The state is settled before the events, so a loopPointReached handler may call Play to
    // restart.
    playing_ = false;
    started_pending_ = false;
    ShowFrame(static_cast<std::int64_t>(frameCount()) - 1);
  }
  loopPointReached.Invoke();
}

std::int64_t VideoPlayer::FrameAt(double seconds) const {
  const auto last = static_cast<std::int64_t>(frameCount()) - 1;
  // At 5 frames per second, 2 seconds gives 10, which a 10-frame clip limits to 9.
  return std::min(static_cast<std::int64_t>(std::floor(seconds * frameRate())), last);
}

void VideoPlayer::ShowFrame(std::int64_t frame) {
  if (frame == frame_) return;
  frame_ = frame;
  if (target_texture_) std::ranges::fill(target_texture_->pixels(), FrameColor(frame));
  if (send_frame_ready_events_) frameReady.Invoke(frame);
}

void VideoPlayer::Unprepare() {
  preparing_ = false;
  prepared_ = false;
  playing_ = false;
  play_when_prepared_ = false;
  started_pending_ = false;
  playing_clip_ = {};
  time_ = 0.0;
  frame_ = -1;
}

}  // namespace rt
