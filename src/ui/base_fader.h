#pragma once

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/ui/canvas.h"

namespace Quillory {

// Fades the alpha of its object's canvas group (added when missing) linearly in frame time. The
// end value is reached on one frame and the finish callback, called once with 0, follows on the
// next; a duration of 0 finishes on the first frame.
class BaseFader : public rt::Behaviour {
 public:
  // The alpha given to the canvas group when the fader is created.
  float StartAlpha = 1.0f;

  void SetStartAlpha(float startAlpha);
  // From the current alpha (0 without a group) to 1.
  void FadeIn(float duration, ACTION_FLOAT finishCallback);
  // From the current alpha (1 without a group) to 0.
  void FadeOut(float duration, ACTION_FLOAT finishCallback);
  void FadeInFromTo(float duration, float from, float to, ACTION_FLOAT callback);

  bool fading() const { return setup_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Begin(float from, float to, float duration, ACTION_FLOAT callback);
  void ApplyAlpha(float alpha);

  float start_alpha_ = 0.0f;
  float end_alpha_ = 0.0f;
  float duration_ = 0.0f;
  float time_passed_ = 0.0f;
  bool setup_ = false;
  rt::Ref<rt::CanvasGroup> canvas_group_;
  ACTION_FLOAT finish_callback_;
};

}  // namespace Quillory
