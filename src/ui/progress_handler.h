#pragma once

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/ui/scrollbar.h"

namespace Quillory {

// Fills its object's scroll bar (its size), at once or over ⌈duration × framerate⌉ frames.
class ProgressHandler : public rt::Behaviour {
 public:
  static constexpr int framerate = 30;
  float duration = 0.5f;

  void SetToPercent(float toPercent);
  // One step a frame, the first within the call, step i of n setting from + (to − from) × i / n;
  // callback (when set) the frame after the last step, or at once without a bar. A duration of
  // 0 takes one step, so the bar still reaches toPercent.
  void AnimateToPercent(float fromPercent, float toPercent, ACTION callback);

 protected:
  void Awake() override;

 private:
  rt::Routine Animate(float fromPercent, float toPercent, ACTION callback);

  rt::Ref<rt::Scrollbar> scrollbar;
};

}  // namespace Quillory
