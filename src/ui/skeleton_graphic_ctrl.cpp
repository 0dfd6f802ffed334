/*
 * Plays one-shot animations on a UI skeleton. Awake and SetAnimation both go through Graphic,
 * which keeps the completion listener on the skeleton's current state.
 */
#include "ui/skeleton_graphic_ctrl.h"

#include <utility>

#include "runtime/core/scene_object.h"
#include "ui/game_util.h"

namespace Quillory {

void SkeletonGraphicCtrl::Awake() {
  skGraphic = gameObject()->GetComponent<rt::SkeletonGraphic>();
  Graphic();
}

rt::Ref<rt::SkeletonGraphic> SkeletonGraphicCtrl::Graphic() {
  if (!skGraphic || !skGraphic->valid()) return {};
  completion_.Listen(skGraphic->sharedState(), [this] {
    // Runs a copy, so the callback may replace onFinished while it is running.
    ACTION callback = onFinished;
    if (callback) callback();
  });
  return skGraphic;
}

void SkeletonGraphicCtrl::SetAnimation(std::string_view animName, ACTION finishedCallback) {
  // Stored before the skeleton is checked, so the old callback is replaced even when nothing can
  // play.
  onFinished = std::move(finishedCallback);
  auto graphic = Graphic();
  if (!graphic) return;
  GameUtil::PlaySkeletonAnimationWithZh(graphic, animName, false);
  // Clears what the previous animation left on bones and slots; the zero-length update then
  // applies the new animation's first pose on top.
  graphic->skeleton().SetToSetupPose();
  graphic->Update(0.0f);
}

void SkeletonGraphicCtrl::SetTimeScale(float ts) {
  if (skGraphic) skGraphic->SetTimeScale(ts);
}

}  // namespace Quillory
