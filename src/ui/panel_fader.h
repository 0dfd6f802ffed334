#pragma once

#include <memory>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/tween/sequence.h"
#include "runtime/ui/canvas.h"

namespace Quillory {

// Shows and hides a panel: fades its object's canvas group linearly in frame time while a scale
// sequence pops the panel in (past its final scale and back, with BounceBack) or shrinks it
// away. The alpha reaches its end on one frame and the finish callback, called once with 0,
// follows on the next.
//
// The elapsed fade time starts at 0 on the panel's first frame and is never reset: a later
// FadeIn or FadeOut starts as far into its alpha fade as the earlier fades ran (one no longer
// than that ends on its next frame), while its scale sequence plays in full.
class PanelFader : public rt::Behaviour {
 public:
  static constexpr float bounceTime = 0.1f;
  static constexpr float bounceScale = 1.1f;

  bool BounceBack = true;
  float StartScale = 0.1f;
  float EndScale = 0.1f;
  float FinalScale = 1.0f;

  // The canvas group's alpha (the group added when missing).
  void SetAlpha(float alpha);
  // Alpha from its current value (0 without a group) to 1; the scale jumps to StartScale and
  // grows to FinalScale (by way of FinalScale x 1.1 with BounceBack), eased out-sine.
  void FadeIn(float duration, ACTION_FLOAT finishCallback);
  // Alpha from its current value (0 without a group) to 0; the scale shrinks to EndScale (with
  // BounceBack first up to FinalScale x 1.1 in 0.1 s), eased in-sine.
  void FadeOut(float duration, ACTION_FLOAT finishCallback);

  bool fading() const { return setup_; }

 protected:
  void Start() override { time_passed_ = 0.0f; }
  void Update() override;
  void OnDestroy() override;

 private:
  float CurrentAlpha() const;
  void Begin(float from, float to, float duration, ACTION_FLOAT callback);
  // Replaces the running scale sequence with a new one on this object's transform.
  rt::Sequence& NewScaleSequence();

  float start_alpha_ = 0.0f;
  float end_alpha_ = 0.0f;
  float duration_ = 0.0f;
  float time_passed_ = 0.0f;
  bool setup_ = false;
  rt::Ref<rt::CanvasGroup> canvas_group_;
  ACTION_FLOAT finish_callback_;
  std::shared_ptr<rt::Sequence> scale_sequence_;
};

}  // namespace Quillory
