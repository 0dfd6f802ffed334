#pragma once

#include <string_view>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "ui/skeleton_completion_listener.h"

namespace Quillory {

// The scripts' handle on a skeleton on the UI: plays one-shot animations from the setup pose
// and calls back at every completion.
class SkeletonGraphicCtrl : public rt::Behaviour {
 public:
  // Plays the animation (its language variant) once on track 0 from the setup pose, shown at
  // once; finishedCallback runs at each completion until replaced.
  void SetAnimation(std::string_view animName, ACTION finishedCallback);
  void SetTimeScale(float ts);

  rt::Ref<rt::SkeletonGraphic> skGraphic;
  ACTION onFinished;

 protected:
  void Awake() override;

 private:
  // The graphic, listened to, or none when it has no skeleton data.
  rt::Ref<rt::SkeletonGraphic> Graphic();

  SkeletonCompletionListener completion_;
};

}  // namespace Quillory
