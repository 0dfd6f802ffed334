/*
 * Scrolls a scroll view until an item's centre meets a marked view point. TweenCenterOnItem only
 * starts a coroutine; Seek waits for the end of the frame, then TweenTowards measures both centres
 * in the scroll view's space, turns the gap between them into a change of normalized position and
 * starts the tween. The coroutine and the tween's accessors hold weak references and test them
 * before use, since the objects may go in the meantime.
 */
#include "ui/scroll_view_item_seeker.h"

#include "engine/engine_system.h"
#include "runtime/core/debug_log.h"
#include "runtime/math/mathf.h"
#include "runtime/tween/tweens.h"

// localPosition places the pivot in the parent's space, so the centre lies (0.5 - pivot) times the
// size away from it: pivot x 0 and width 200 add 100. Without a parent, local space is already
// world space.
rt::Vector3 ScrollViewItemSeeker::WorldCentre(const rt::RectTransform& rect) {
  rt::Rect area = rect.rect();
  rt::Vector3 local = rect.localPosition() +
                      rt::Vector3((0.5f - rect.pivot().x) * area.width,
                                  (0.5f - rect.pivot().y) * area.height, 0.0f);
  rt::Ref<rt::Transform> parent = rect.parent();
  return parent ? parent->TransformPoint(local) : local;
}

void ScrollViewItemSeeker::TweenCenterOnItem(const rt::Ref<rt::RectTransform>& target) {
  Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  rt::Ref<rt::Behaviour> host = engine ? engine->Delay() : rt::Ref<rt::Behaviour>();
  if (!host) host = rt::Ref<rt::Behaviour>(this).Weak();
  host->StartCoroutine(Seek(rt::Ref<ScrollViewItemSeeker>(this).Weak(), target.Weak()));
}

rt::Routine ScrollViewItemSeeker::Seek(rt::Ref<ScrollViewItemSeeker> seeker,
                                       rt::Ref<rt::RectTransform> target) {
  co_yield rt::WaitForEndOfFrame{};
  if (seeker && target) seeker->TweenTowards(*target);
}

void ScrollViewItemSeeker::TweenTowards(const rt::RectTransform& target) {
  if (!scrollRect || !viewPointTransform || !contentTransform) {
    rt::Debug::LogError("ScrollViewItemSeeker: scrollRect, viewPointTransform and "
                        "contentTransform must be set");
    return;
  }
  rt::Ref<rt::Transform> scroll = scrollRect->transform();
  rt::Vector3 item = scroll->InverseTransformPoint(WorldCentre(target));
  rt::Vector3 point = scroll->InverseTransformPoint(WorldCentre(*viewPointTransform));
  rt::Debug::Log("Item Anchor Pos In Scroll: " + item.ToString());
  rt::Debug::Log("Target Anchor Pos In Scroll: " + point.ToString());
  rt::Rect content = contentTransform->rect();
  rt::Rect view = viewPointTransform->rect();
  rt::Vector3 gap = point - item;
  // Normalized position 0 to 1 spans just the part of the content that does not fit. With content
  // 1000 and view 400 wide, 600 is hidden, so a gap of 150 is a step of 0.25.
  float hiddenX = content.width - view.width;
  float hiddenY = content.height - view.height;
  rt::Vector2 d(hiddenX > 0.0f ? gap.x / hiddenX : 0.0f, hiddenY > 0.0f ? gap.y / hiddenY : 0.0f);
  // Subtracted because the content moves against the normalized position: to shift the item right
  // or up, the position has to fall.
  rt::Vector2 goal = scrollRect->normalizedPosition() - d;
  // An item near the content's edge stops short of the view point instead of pulling the content
  // past its end.
  goal = rt::Vector2(rt::Mathf::Clamp01(goal.x), rt::Mathf::Clamp01(goal.y));
  rt::Ref<rt::ScrollRect> view_ = scrollRect.Weak();
  rt::Tweens::To<rt::Vector2>(
      [view_] { return view_ ? view_->normalizedPosition() : rt::Vector2(); },
      [view_](const rt::Vector2& value) {
        if (view_) view_->SetNormalizedPosition(value);
      },
      goal, kSeekDuration)
      ->SetTarget(scrollRect);
}
