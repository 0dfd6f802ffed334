#pragma once

#include <cstdint>

#include "runtime/core/behaviour.h"
#include "runtime/core/event.h"
#include "runtime/math/bounds.h"
#include "runtime/math/vector2.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/layout_element.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scrollbar.h"

namespace rt {

// A view that scrolls its content rectangle inside a viewport (its own rectangle when no
// viewport is set), by pointer drags through the event system, scroll wheels, its scrollbars or
// code. Along an axis that does not scroll the content stays put. Once released the content
// glides on with its drag velocity, slowed by decelerationRate (the share of velocity left
// after one second); past the edges it springs back (Elastic, in about elasticity seconds),
// stops at them (Clamped) or goes on freely (Unrestricted). Content smaller than the viewport
// rests where its pivot puts it. The motion is stepped each late frame in unscaled time.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ILayoutController {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;
  // A copy starts without listeners, motion or scrollbars.
  ScrollRect(const ScrollRect& other);

  const Ref<RectTransform>& content() const { return content_; }
  void SetContent(const Ref<RectTransform>& content) { content_ = content; }
  const Ref<RectTransform>& viewport() const { return viewport_; }
  void SetViewport(const Ref<RectTransform>& viewport) { viewport_ = viewport; }
  // The viewport, or the view's own rectangle without one.
  Ref<RectTransform> viewRect() const;

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movement_type_; }
  void SetMovementType(MovementType type) { movement_type_ = type; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float decelerationRate() const { return deceleration_rate_; }
  void SetDecelerationRate(float rate) { deceleration_rate_ = rate; }
  float scrollSensitivity() const { return scroll_sensitivity_; }
  void SetScrollSensitivity(float value) { scroll_sensitivity_ = value; }

  // Canvas units per second of the content's anchored position.
  const Vector2& velocity() const { return velocity_; }
  void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
  // Ends the glide and the spring-back.
  void StopMovement() { velocity_ = Vector2::zero(); }

  // 0 at the content's left (bottom) edge in view, 1 at its right (top) edge. Setting moves
  // the content and stops the motion along that axis.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& value);
  float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedAlong(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(value, 1); }

  // Scrollbars show the position and the visible share, and scroll the view when moved.
  const Ref<Scrollbar>& horizontalScrollbar() const { return scrollbars_[0].bar; }
  void SetHorizontalScrollbar(const Ref<Scrollbar>& bar) { SetScrollbar(0, bar); }
  const Ref<Scrollbar>& verticalScrollbar() const { return scrollbars_[1].bar; }
  void SetVerticalScrollbar(const Ref<Scrollbar>& bar) { SetScrollbar(1, bar); }

  // The normalized position, whenever the content or the view moved in a late frame.
  Event<Vector2>& onValueChanged() { return on_value_changed_; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct ScrollbarLink {
    Ref<Scrollbar> bar;
    std::uint64_t listener = 0;
  };

  // Content and view bounds, both in the view's local space.
  struct Extent {
    Bounds view;
    Bounds content;
  };

  bool Ready() const { return content_ && isActiveAndEnabled(); }
  Extent Measure() const;
  // How far the content must move back, moved by delta, to cover the view (none Unrestricted).
  Vector2 CalculateOffset(const Extent& extent, const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(float value, int axis);
  void SetScrollbar(int axis, const Ref<Scrollbar>& bar);
  void UpdateScrollbars(const Extent& extent, const Vector2& offset);
  static float RubberDelta(float overStretching, float viewSize);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_type_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;
  float scroll_sensitivity_ = 1.0f;
  ScrollbarLink scrollbars_[2];
  Event<Vector2> on_value_changed_;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointer_start_local_;
  Vector2 content_start_position_;
  // What the last late frame saw, to tell a change.
  bool have_previous_ = false;
  Vector2 previous_position_;
  Extent previous_extent_;
};

}  // namespace rt
