/*
 * Scrolls a content rectangle behind a view in answer to drags, the wheel, scrollbars and
 * normalized positions. Measure brings both rectangles into the view's space, and CalculateOffset
 * tells how far the content must move back to cover the view; the other methods build on these
 * two. The event handlers move the content directly, while LateUpdate springs it back, lets it
 * coast and tracks the drag's velocity. LateUpdate also compares the result with the last recorded
 * state to refresh the scrollbars and notify listeners.
 */
#include "runtime/ui/scroll_rect.h"

#include <cmath>
#include <optional>

#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/math/mathf.h"
#include "runtime/ui/pointer_drag_point.h"

namespace rt {

// Copies the settings only. A drag in progress, the velocity, the scrollbar links and the value
// listeners stay with the original.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movement_type_(other.movement_type_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      deceleration_rate_(other.deceleration_rate_),
      scroll_sensitivity_(other.scroll_sensitivity_) {}

Ref<RectTransform> ScrollRect::viewRect() const {
  if (viewport_) return viewport_;
  return gameObject()->GetComponent<RectTransform>();
}

ScrollRect::Extent ScrollRect::Measure() const {
  Extent extent;
  Ref<RectTransform> view = viewRect();
  if (!view) return extent;
  Rect viewLocal = view->rect();
  extent.view = Bounds(Vector3(viewLocal.center().x, viewLocal.center().y, 0.0f),
                       Vector3(viewLocal.width, viewLocal.height, 0.0f));
  if (!content_) return extent;
  // Going through world space makes the content's own scale and rotation count; the box around its
  // four corners is what scrolls.
  Matrix4x4 toView = view->worldToLocalMatrix() * content_->localToWorldMatrix();
  std::array<Vector3, 4> corners = content_->GetLocalCorners();
  Bounds bounds(toView.MultiplyPoint3x4(corners[0]), Vector3::zero());
  for (int i = 1; i < 4; ++i) bounds.Encapsulate(toView.MultiplyPoint3x4(corners[i]));
  // Content smaller than the view is treated as view-sized, placed by its pivot.
  Vector3 size = bounds.size();
  Vector3 centre = bounds.center;
  for (int axis = 0; axis < 2; ++axis) {
    float excess = extent.view.size()[axis] - size[axis];
    if (excess > 0.0f) {
      // The added room is shared out by the pivot. Content 40 tall in a view of 100 with pivot y 1
      // has an excess of 60, so the centre drops by 30 and the top edge stays where it was.
      centre[axis] -= excess * (content_->pivot()[axis] - 0.5f);
      size[axis] = extent.view.size()[axis];
    }
  }
  extent.content = Bounds(centre, size);
  return extent;
}

// The correction that would bring the content back over the view after a trial move by delta; zero
// means it fits. Measure makes the content at least view-sized, so normally one edge per axis can
// show a gap. With a view from 0 to 100 and content from 0 to 300, a delta of 20 puts the low edge
// at 20 and gives -20.
Vector2 ScrollRect::CalculateOffset(const Extent& extent, const Vector2& delta) const {
  Vector2 offset;
  if (movement_type_ == MovementType::Unrestricted) return offset;
  Vector3 viewMin = extent.view.min();
  Vector3 viewMax = extent.view.max();
  Vector3 min = extent.content.min();
  Vector3 max = extent.content.max();
  if (horizontal_) {
    float low = min.x + delta.x;
    float high = max.x + delta.x;
    if (low > viewMin.x) {
      offset.x = viewMin.x - low;
    } else if (high < viewMax.x) {
      offset.x = viewMax.x - high;
    }
  }
  if (vertical_) {
    float low = min.y + delta.y;
    float high = max.y + delta.y;
    if (high < viewMax.y) {
      offset.y = viewMax.y - high;
    } else if (low > viewMin.y) {
      offset.y = viewMin.y - low;
    }
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Rises ever more slowly and stays below the view size. Pulling 100 too far in a view of 100
  // gives (1 - 1 / 1.55) * 100, about 35.5.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         Mathf::Sign(overStretching);
}

// An axis that does not scroll keeps its position whatever the caller worked out. Callers check
// content_ first, as it is used here without a test.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  Vector2 current = content_->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) content_->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Pressing stops content that is still coasting, even if no drag follows.
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !Ready()) return;
  Ref<RectTransform> view = viewRect();
  std::optional<Vector2> local = view ? PointerLocalPoint(*view, eventData) : std::nullopt;
  if (!local) return;
  // Both starting points are kept, and OnDrag works from them instead of adding up steps, so
  // corrections at an edge do not build up into drift. The pointer is measured in the view, which
  // does not move with the content.
  pointer_start_local_ = *local;
  content_start_position_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !Ready()) return;
  Ref<RectTransform> view = viewRect();
  std::optional<Vector2> local = view ? PointerLocalPoint(*view, eventData) : std::nullopt;
  if (!local) return;
  Extent extent = Measure();
  Vector2 position = content_start_position_ + (*local - pointer_start_local_);
  // CalculateOffset expects a move from where the content is now, not from where the drag began.
  Vector2 offset = CalculateOffset(extent, position - content_->anchoredPosition());
  position += offset;
  if (movement_type_ == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0.0f) {
        // The offset has just put the content at the edge; this lets it out again by the damped
        // amount. Dragged 100 past the edge of a view of 100, it comes to rest about 35.5 past it.
        position[axis] -= RubberDelta(offset[axis], extent.view.size()[axis]);
      }
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // The velocity is kept, so LateUpdate can carry the movement on after release.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!Ready()) return;
  Vector2 delta = eventData.scrollDelta;
  // The wheel's y scrolls down the content.
  delta.y = -delta.y;
  if (vertical_ && !horizontal_) {
    // On a single-axis scroller the stronger wheel direction drives that axis, so a sideways wheel
    // still scrolls a vertical list: (3, -1) becomes (0, 3).
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vector2 position = content_->anchoredPosition() + delta * scroll_sensitivity_;
  // Elastic content may be wheeled past its edge, and LateUpdate then pulls it back.
  if (movement_type_ == MovementType::Clamped) {
    position += CalculateOffset(Measure(), position - content_->anchoredPosition());
  }
  SetContentAnchoredPosition(position);
}

// Makes the next LateUpdate refresh the scrollbars and record a new starting state without
// notifying listeners.
void ScrollRect::OnEnable() { have_previous_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  Extent extent = Measure();
  float deltaTime = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(extent, Vector2::zero());
  // During a drag the pointer alone places the content, so springing and coasting wait for the
  // release.
  if (!dragging_ && deltaTime > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
    Vector2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Content past its edge is pulled back to it, and this takes precedence over coasting on
      // that axis. SmoothDamp updates the speed, which is stored for the next frame; speeds below
      // 1 are dropped so the movement comes to an end.
      if (movement_type_ == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                           elasticity_, Mathf::Infinity, deltaTime);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to the elapsed time makes the slowdown independent of the frame rate.
        // With a rate of 0.25, a speed of 100 falls to 50 after half a second, in one step or in
        // many.
        velocity_[axis] *= std::pow(deceleration_rate_, deltaTime);
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * deltaTime;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movement_type_ == MovementType::Clamped) {
      position += CalculateOffset(extent, position - content_->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
    // The content has moved, and the comparison and scrollbars below need its new place.
    extent = Measure();
  }
  Vector2 position = content_->anchoredPosition();
  if (dragging_ && inertia_ && deltaTime > 0.0f && have_previous_) {
    Vector2 measured = (position - previous_position_) / deltaTime;
    // Blending in the measured speed keeps one uneven frame from deciding the throw: a frame of
    // 0.02 seconds moves the velocity 20 percent of the way.
    velocity_ = Vector2::Lerp(velocity_, measured, deltaTime * 10.0f);
  }
  if (!have_previous_ || !(extent.view == previous_extent_.view) ||
      !(extent.content == previous_extent_.content) || position != previous_position_) {
    UpdateScrollbars(extent, CalculateOffset(extent, Vector2::zero()));
    // The first pass after enabling only records the state. Later changes are recorded before
    // listeners run, so content moved by a listener is noticed as a new change in the next frame.
    bool announce = have_previous_;
    have_previous_ = true;
    previous_extent_ = extent;
    previous_position_ = position;
    if (announce) on_value_changed_.Invoke(normalizedPosition());
  }
}

Vector2 ScrollRect::normalizedPosition() const {
  return Vector2(NormalizedAlong(0), NormalizedAlong(1));
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
  SetNormalizedAlong(value.x, 0);
  SetNormalizedAlong(value.y, 1);
}

float ScrollRect::NormalizedAlong(int axis) const {
  if (!content_) return 0.0f;
  Extent extent = Measure();
  float contentSize = extent.content.size()[axis];
  float viewSize = extent.view.size()[axis];
  float contentMin = extent.content.min()[axis];
  float viewMin = extent.view.min()[axis];
  // Without hidden content there is nothing to divide by, so the answer is one of the two ends.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  // 0 shows the content's low edge (left or bottom) and 1 its high edge. Content of 300 starting
  // at -50 in a view from 0 to 100 gives 50 / 200 = 0.25. Content pulled past an edge gives values
  // outside 0 to 1.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAlong(float value, int axis) {
  if (!content_) return;
  Extent extent = Measure();
  float hidden = extent.content.size()[axis] - extent.view.size()[axis];
  // The reverse of NormalizedAlong: 0.25 with 200 hidden puts the content's low edge 50 below the
  // view's.
  float wantedMin = extent.view.min()[axis] - value * hidden;
  Vector3 local = content_->localPosition();
  float moved = local[axis] + wantedMin - extent.content.min()[axis];
  // Differences up to 0.01 change nothing and leave the velocity alone; a real jump also stops
  // coasting on this axis.
  if (std::fabs(local[axis] - moved) > 0.01f) {
    local[axis] = moved;
    content_->SetLocalPosition(local);
    velocity_[axis] = 0.0f;
  }
}

void ScrollRect::SetScrollbar(int axis, const Ref<Scrollbar>& bar) {
  ScrollbarLink& link = scrollbars_[axis];
  // Without this the replaced bar would go on moving the content.
  if (link.bar) link.bar->onValueChanged().RemoveListener(link.listener);
  link = ScrollbarLink{bar.Weak(), 0};
  if (!bar) return;
  // The listener holds a weak reference, so the bar does not keep the scroll rect alive, and the
  // null check covers a bar that outlives it.
  Ref<ScrollRect> self = Ref<ScrollRect>(this).Weak();
  link.listener = bar->onValueChanged().AddListener([self, axis](float value) {
    if (ScrollRect* live = self.get()) live->SetNormalizedAlong(value, axis);
  });
}

void ScrollRect::UpdateScrollbars(const Extent& extent, const Vector2& offset) {
  for (int axis = 0; axis < 2; ++axis) {
    const Ref<Scrollbar>& bar = scrollbars_[axis].bar;
    if (!bar) continue;
    float contentSize = extent.content.size()[axis];
    float viewSize = extent.view.size()[axis];
    // The handle shows the visible share and shrinks while the content is overstretched: a view of
    // 100 on content of 400 gives 0.25, and 0.2 when pulled 20 too far.
    bar->SetSize(contentSize > 0.0f
                     ? Mathf::Clamp01((viewSize - std::fabs(offset[axis])) / contentSize)
                     : 1.0f);
    // A notifying setter would call the listener from SetScrollbar and feed the value back into
    // the content's position.
    bar->SetValueWithoutNotify(NormalizedAlong(axis));
  }
}

}  // namespace rt
