/*
 * Runs one fade at a time: the public methods pass their end points to Begin, which shows the
 * first alpha and arms Update to advance it each frame. Starting a fade while another runs
 * replaces it, and the earlier callback is dropped uncalled.
 */
#include "ui/base_fader.h"

#include <algorithm>
#include <utility>

#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace Quillory {

void BaseFader::Awake() {
  time_passed_ = 0.0f;
  canvas_group_ = gameObject()->GetOrAddComponent<rt::CanvasGroup>();
  ApplyAlpha(StartAlpha);
}

void BaseFader::SetStartAlpha(float startAlpha) {
  StartAlpha = startAlpha;
  ApplyAlpha(startAlpha);
}

void BaseFader::FadeIn(float duration, ACTION_FLOAT finishCallback) {
  Begin(canvas_group_ ? canvas_group_->alpha() : 0.0f, 1.0f, duration, std::move(finishCallback));
}

void BaseFader::FadeOut(float duration, ACTION_FLOAT finishCallback) {
  Begin(canvas_group_ ? canvas_group_->alpha() : 1.0f, 0.0f, duration, std::move(finishCallback));
}

void BaseFader::FadeInFromTo(float duration, float from, float to, ACTION_FLOAT callback) {
  Begin(from, to, duration, std::move(callback));
}

void BaseFader::Begin(float from, float to, float duration, ACTION_FLOAT callback) {
  time_passed_ = 0.0f;
  start_alpha_ = from;
  end_alpha_ = to;
  duration_ = duration;
  finish_callback_ = std::move(callback);
  ApplyAlpha(from);
  setup_ = true;
}

void BaseFader::Update() {
  if (!setup_) return;
  // Tested before the time advances, so a duration of 0 ends here and never reaches the division
  // below.
  if (time_passed_ >= duration_) {
    setup_ = false;
    ApplyAlpha(end_alpha_);
    // The callback is moved out after setup_ is cleared, so it can start a new fade without this
    // one overwriting it.
    ACTION_FLOAT callback = std::exchange(finish_callback_, nullptr);
    if (callback) callback(0.0f);
    return;
  }
  // Capped so the alpha cannot overshoot: with a duration of 1, 0.9 plus a frame of 0.2 gives 1,
  // not 1.1.
  time_passed_ = std::min(time_passed_ + rt::Time::deltaTime(), duration_);
  ApplyAlpha(start_alpha_ + time_passed_ / duration_ * (end_alpha_ - start_alpha_));
}

void BaseFader::ApplyAlpha(float alpha) {
  if (canvas_group_) canvas_group_->SetAlpha(alpha);
}

}  // namespace Quillory
