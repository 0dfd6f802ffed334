/*
 * Runs two animations side by side: Update steps the alpha by hand, while the scale is handed to a
 * tween sequence. FadeIn and FadeOut set up both through Begin and NewScaleSequence. The two have
 * only the given duration in common and neither waits for the other, so with BounceBack the scale
 * takes bounceTime longer than that duration.
 */
#include "ui/panel_fader.h"

#include <utility>

#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tweens.h"

namespace Quillory {
namespace {

// A linear scale step of a sequence to the same scale on every axis.
std::shared_ptr<rt::Tween> ScaleStep(const rt::Ref<rt::Transform>& transform, float scale,
                                     float seconds) {
  auto step = rt::TransformTweens::Scale(transform, {scale, scale, scale}, seconds);
  step->SetEase(rt::Ease::Linear);
  return step;
}

}  // namespace

void PanelFader::SetAlpha(float alpha) {
  if (!canvas_group_) canvas_group_ = gameObject()->GetOrAddComponent<rt::CanvasGroup>();
  canvas_group_->SetAlpha(alpha);
}

float PanelFader::CurrentAlpha() const {
  // Looks the group up without adding or keeping one, so asking for the alpha leaves the object as
  // it was.
  rt::Ref<rt::CanvasGroup> group =
      canvas_group_ ? canvas_group_ : gameObject()->GetComponent<rt::CanvasGroup>();
  return group ? group->alpha() : 0.0f;
}

void PanelFader::FadeIn(float duration, ACTION_FLOAT finishCallback) {
  // The alpha is read before Begin adds a missing group, so an object without one starts from 0
  // and not from the new group's own alpha.
  Begin(CurrentAlpha(), 1.0f, duration, std::move(finishCallback));
  rt::Ref<rt::Transform> transform = gameObject()->transform();
  transform->SetLocalScale({StartScale, StartScale, StartScale});
  rt::Sequence& sequence = NewScaleSequence();
  // With the default fields and a duration of 0.3, the scale goes from 0.1 to 1.1 in 0.3 s, then
  // back to 1.0 in 0.1 s.
  if (BounceBack) {
    sequence.Append(
        ScaleStep(transform, FinalScale * bounceScale, duration));
    sequence.Append(ScaleStep(transform, FinalScale, bounceTime));
  } else {
    sequence.Append(ScaleStep(transform, FinalScale, duration));
  }
  sequence.SetEase(rt::Ease::OutSine);
}

void PanelFader::FadeOut(float duration, ACTION_FLOAT finishCallback) {
  Begin(CurrentAlpha(), 0.0f, duration, std::move(finishCallback));
  rt::Ref<rt::Transform> transform = gameObject()->transform();
  rt::Sequence& sequence = NewScaleSequence();
  if (BounceBack) {
    sequence.Append(
        ScaleStep(transform, FinalScale * bounceScale, bounceTime));
  }
  sequence.Append(ScaleStep(transform, EndScale, duration));
  sequence.SetEase(rt::Ease::InSine);
}

void PanelFader::Begin(float from, float to, float duration, ACTION_FLOAT callback) {
  start_alpha_ = from;
  end_alpha_ = to;
  duration_ = duration;
  finish_callback_ = std::move(callback);
  SetAlpha(from);
  setup_ = true;
}

rt::Sequence& PanelFader::NewScaleSequence() {
  // A sequence left running would compete with the new one for the same transform's scale.
  if (scale_sequence_) scale_sequence_->Kill();
  scale_sequence_ = rt::Tweens::MakeSequence();
  scale_sequence_->SetTarget(gameObject()->transform());
  return *scale_sequence_;
}

void PanelFader::Update() {
  if (!setup_) return;
  // Tested before the alpha is computed, so a duration of 0 ends here and never reaches the
  // division below.
  if (time_passed_ >= duration_) {
    setup_ = false;
    SetAlpha(end_alpha_);
    // The callback is moved out before it is called, so it can start another fade: what Begin
    // stores then is not overwritten here.
    ACTION_FLOAT callback = std::exchange(finish_callback_, nullptr);
    if (callback) callback(0.0f);
    return;
  }
  SetAlpha(start_alpha_ + time_passed_ / duration_ * (end_alpha_ - start_alpha_));
  time_passed_ += rt::Time::deltaTime();
}

void PanelFader::OnDestroy() {
  if (scale_sequence_) scale_sequence_->Kill();
}

}  // namespace Quillory
