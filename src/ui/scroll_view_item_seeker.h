#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/math/vector3.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_rect.h"

// Tweens a scroll view so that an item's centre lands on the centre of a marked view point.
class ScrollViewItemSeeker : public rt::Behaviour {
 public:
  static constexpr float kSeekDuration = 0.75f;

  rt::Ref<rt::ScrollRect> scrollRect;
  rt::Ref<rt::RectTransform> viewPointTransform;
  rt::Ref<rt::RectTransform> contentTransform;

  // At the end of this frame, on the host's routine behaviour (this one without a host), starts
  // the tween of the normalized position. Along an axis where the content is no larger than the
  // view point the view does not move.
  void TweenCenterOnItem(const rt::Ref<rt::RectTransform>& target);

  // The world position of the rectangle's centre.
  static rt::Vector3 WorldCentre(const rt::RectTransform& rect);

 private:
  static rt::Routine Seek(rt::Ref<ScrollViewItemSeeker> seeker, rt::Ref<rt::RectTransform> target);
  void TweenTowards(const rt::RectTransform& target);
};
