/*
 * Drives a video player and turns its events into one-shot script callbacks. Play stores the
 * callbacks and prepares the video; the prepared event starts it or leaves it paused, the started
 * event runs captions and the dissolve, and the loop point ends it. LateUpdate watches the
 * position for the flash, with isDone marking that it has been given. The controller listens only
 * between being enabled and being disabled or destroyed.
 */
#include "scene/video_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log.h"
#include "runtime/core/scene_object.h"
#include "scene/video_dissolve_effect.h"
#include "ui/component_extensions.h"

namespace Quillory {

// Stops exceptions here, so a throwing callback cannot cut short the event handler that called it.
void VideoController::Invoke(const ACTION& func) {
  if (!func) return;
  try {
    func();
  } catch (const std::exception& e) {
    Log::LogError(e.what());
  } catch (...) {
    Log::LogError("VideoController: a callback failed");
  }
}

void VideoController::CallOnce(ACTION& slot) {
  ACTION func = std::move(slot);
  // A moved-from callable may still hold something, so the slot is emptied explicitly.
  slot = nullptr;
  Invoke(func);
}

void VideoController::Play(ACTION onStart, ACTION onFlash, ACTION onFinish,
                           ACTION onPrepareFinish, ACTION_STRING onPrepareFailed) {
  m_OnStart = std::move(onStart);
  m_OnFlashScreen = std::move(onFlash);
  m_OnFinish = std::move(onFinish);
  m_OnPrepareFinish = std::move(onPrepareFinish);
  m_OnPrepareFailed = std::move(onPrepareFailed);
  // Prepare comes after the callbacks are stored, so its events find the new ones.
  if (video) video->Prepare();
}

void VideoController::SetCaptions(const std::optional<std::string>& text) {
  Captions().SetCaptions(text);
}

void VideoController::SetVideoClip(const rt::Ref<rt::VideoClip>& clip) {
  if (video) video->SetClip(clip);
}

void VideoController::SetVideoUrl(const std::string& url) {
  if (video) video->SetUrl(url);
}

void VideoController::PlayVideo() {
  if (video) video->Play();
}

void VideoController::PauseVideo() {
  if (video && video->isPlaying()) video->Pause();
}

void VideoController::StopVideo() {
  if (video) video->Stop();
}

void VideoController::RestartVideo() {
  if (!IsPrepared()) return;
  video->Pause();
  Seek(0.0f);
}

void VideoController::LoopVideo(bool toggle) {
  if (IsPrepared()) video->SetLooping(toggle);
}

void VideoController::Seek(float nTime) {
  if (!video || !video->canSetTime() || !video->isPrepared()) return;
  // Duration is in whole seconds, so nTime 0.5 of a 9.6 s video seeks to 4.5 s.
  const float t = std::clamp(nTime, 0.0f, 1.0f) * static_cast<float>(Duration());
  Log::LogWarning("time:" + Tessary::FormatArg(t).ToString() +
                  "  video.time:" + Tessary::FormatArg(video->time()).ToString());
  video->SetTime(t);
  StopCaptions();
  ComponentExtensions::SetActive(captions, false);
}

void VideoController::AddDissolveEffect() {
  gameObject()->AddComponent<VideoDissolveEffect>()->Attach(cgImage);
}

// Setting isDone keeps LateUpdate and the loop point from flashing again until the next prepare.
void VideoController::Trigger() {
  isDone = true;
  CallOnce(m_OnFlashScreen);
}

bool VideoController::IsPlaying() const { return video && video->isPlaying(); }

bool VideoController::IsLooping() const { return video && video->isLooping(); }

bool VideoController::IsPrepared() const { return video && video->isPrepared(); }

double VideoController::Time() const { return video ? video->time() : 0.0; }

std::uint64_t VideoController::Duration() const {
  if (!video || !(video->frameRate() > 0.0)) return 0;
  // The cast drops the fraction: 240 frames at 25 per second are 9.6 s and give 9.
  return static_cast<std::uint64_t>(static_cast<double>(video->frameCount()) / video->frameRate());
}

void VideoController::OnEnable() {
  ResolveOwnPlayer();
  Subscribe();
}

void VideoController::Start() {
  ResolveOwnPlayer();
  Subscribe();
  // SetCaptions may have created the captions controller before this point, so its text target is
  // set again.
  Captions().Titles = captions;
}

void VideoController::LateUpdate() {
  if (isDone || !IsPrepared()) return;
  // With a Duration of 10 the flash comes once the time is past 9.9.
  if (Time() / static_cast<double>(Duration()) > kFlashFraction) Flash();
}

void VideoController::OnDisable() { Unsubscribe(); }

// The listeners go before the player does. The player is destroyed along with the controller, even
// when it was an authored one on another object.
void VideoController::OnDestroy() {
  Unsubscribe();
  if (video) rt::Object::Destroy(video);
}

void VideoController::ResolveOwnPlayer() {
  if (auto own = gameObject()->GetComponent<rt::VideoPlayer>()) video = own;
}

// Can be called repeatedly: the same player is left as it is, while a changed one first loses its
// listeners. The listeners hold the controller weakly, so the player does not keep it alive.
void VideoController::Subscribe() {
  if (subscription_ && subscription_->player == video) return;
  Unsubscribe();
  if (!video) return;
  const rt::Ref<VideoController> self = rt::Ref<VideoController>(this).Weak();
  Subscription s{video};
  s.prepared = video->prepareCompleted.AddListener([self] {
    if (self) self->OnPrepareCompleted();
  });
  s.started = video->started.AddListener([self] {
    if (self) self->OnStarted();
  });
  s.loopPoint = video->loopPointReached.AddListener([self] {
    if (self) self->OnLoopPointReached();
  });
  s.error = video->errorReceived.AddListener([self](const std::string& message) {
    if (self) self->OnError(message);
  });
  subscription_ = std::move(s);
}

void VideoController::Unsubscribe() {
  if (!subscription_) return;
  // Listeners are removed from the player they were added to, which may no longer be the one in
  // video.
  if (const auto& player = subscription_->player) {
    player->prepareCompleted.RemoveListener(subscription_->prepared);
    player->started.RemoveListener(subscription_->started);
    player->loopPointReached.RemoveListener(subscription_->loopPoint);
    player->errorReceived.RemoveListener(subscription_->error);
  }
  subscription_.reset();
}

CaptionsController& VideoController::Captions() {
  if (!captionsCtrl) {
    captionsCtrl = std::make_shared<CaptionsController>();
    captionsCtrl->Titles = captions;
  }
  return *captionsCtrl;
}

void VideoController::StopCaptions() {
  StopCoroutine(routine);
  routine = {};
}

void VideoController::Flash() {
  isDone = true;
  CallOnce(m_OnFlashScreen);
}

void VideoController::OnPrepareCompleted() {
  // Arms the flash again for the newly prepared video.
  isDone = false;
  if (!noPlayAfterPrepare) {
    video->Play();
    return;
  }
  // onPrepareFinish is given only in this mode, and before the video is set to frame 1 and paused.
  CallOnce(m_OnPrepareFinish);
  video->SetFrame(1);
  video->Pause();
}

void VideoController::OnStarted() {
  CallOnce(m_OnStart);
  if (auto effect = gameObject()->GetComponent<VideoDissolveEffect>()) {
    const rt::Ref<VideoController> self = rt::Ref<VideoController>(this).Weak();
    effect->Play(1, [self] {
      if (self && self->video) self->video->Play();
    }, kDissolveSpeed);
  }
  // The earlier caption routine is stopped first, so a repeated start does not leave two running.
  StopCaptions();
  routine = StartCoroutine(Captions().Display());
}

void VideoController::OnLoopPointReached() {
  // A video that ends before LateUpdate saw the flash moment still flashes, and does so before
  // onFinish.
  if (!isDone) Flash();
  auto effect = gameObject()->GetComponent<VideoDissolveEffect>();
  if (!effect) {
    CallOnce(m_OnFinish);
    return;
  }
  const rt::Ref<VideoController> self = rt::Ref<VideoController>(this).Weak();
  // The effect stores this callback, so a strong reference to itself would form a cycle. The
  // second test covers an onFinish that has already destroyed the effect.
  effect->Play(0, [self, effect = effect.Weak()] {
    if (self) CallOnce(self->m_OnFinish);
    if (effect) rt::Object::Destroy(effect);
  }, kDissolveSpeed);
}

void VideoController::OnError(const std::string& message) {
  // A failure gives the flash callback too, ahead of the error message.
  CallOnce(m_OnFlashScreen);
  ACTION_STRING failed = std::move(m_OnPrepareFailed);
  m_OnPrepareFailed = nullptr;
  // Wraps the one-argument callback to fit Invoke; capturing by reference works because Invoke
  // calls it at once.
  Invoke([&failed, &message] {
    if (failed) failed(message);
  });
}

}  // namespace Quillory
