#pragma once

#include <string>
#include <string_view>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/math/color.h"
#include "runtime/render/renderer.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "ui/skeleton_completion_listener.h"

namespace Quillory {

// The scripts' handle on a skeleton in the scene: frozen until played, one-shot finish
// callbacks, values on its own material (colours blended a tenth of the way per frame), its
// place in the sorting layers.
class SkeletonAnimationCtrl : public rt::Behaviour {
 public:
  // Clears every track, runs at time scale 1 and plays the animation (its language variant)
  // on track 0; finished runs once, at the first completion.
  void Play(std::string_view animationName, bool loop, ACTION finished);
  void SetTimeScale(float scale);
  // The still pose of the animation time seconds in; finished is kept for the next completion.
  void SetAnimation(std::string_view animationName, float time, ACTION finished);
  void SetFinishCallback(ACTION finishCallback) { onFinished = std::move(finishCallback); }
  // On the renderer's own material; nothing (0 when read) without a renderer or material.
  void SetMaterialFloat(std::string_view filedName, float value);
  float GetMaterialFloat(std::string_view filedName);
  // frameCount ≤ 0 sets the colour now; otherwise it moves a tenth of the remaining way at
  // once and at each of the next frameCount − 1 ends of frame, then lands on color.
  void SetMaterialColor(std::string_view filedName, const rt::Color& color, int frameCount);
  void SetSortingLayer(std::string sortingLayerName);
  void SetSortingOrder(int order);

  ACTION onFinished;
  int colorFrame = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The animation, listened to, or none when it has no skeleton data.
  rt::Ref<rt::SkeletonAnimation> Animation();
  rt::Ref<rt::Renderer> TheRenderer();
  void Finished();
  rt::Routine BlendColor(std::string filedName, rt::Color color);

  rt::Ref<rt::SkeletonAnimation> _animation;
  rt::Ref<rt::Renderer> _renderer;
  SkeletonCompletionListener completion_;
};

}  // namespace Quillory
