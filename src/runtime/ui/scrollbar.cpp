/*
 * Keeps the raw clamped value and snaps it to the steps when it is read. Changes to value, size,
 * direction or handle end in UpdateVisuals, which turns them into handle anchors. A drag runs the
 * other way: OnBeginDrag records where the handle was gripped, then OnDrag turns the pointer
 * position into a value and stores it through SetValue, so listeners are told as for a change from
 * code.
 */
#include "runtime/ui/scrollbar.h"

#include <cmath>

#include "runtime/core/scene_object.h"
#include "runtime/math/mathf.h"
#include "runtime/ui/pointer_drag_point.h"

namespace rt {

Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other),
      value_(other.value_),
      size_(other.size_),
      number_of_steps_(other.number_of_steps_),
      direction_(other.direction_),
      handle_rect_(other.handle_rect_) {}

// With 5 steps there are 4 intervals, so a stored 0.3 becomes round(1.2) / 4 = 0.25.
float Scrollbar::value() const {
  if (number_of_steps_ <= 1) return value_;
  float steps = static_cast<float>(number_of_steps_ - 1);
  return std::round(value_ * steps) / steps;
}

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
  // Snapped values are compared, so a move within one step calls no listener.
  float before = this->value();
  value_ = Mathf::Clamp01(value);
  UpdateVisuals();
  if (notify && this->value() != before) on_value_changed_.Invoke(this->value());
}

void Scrollbar::SetSize(float size) {
  size_ = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  number_of_steps_ = steps < 0 ? 0 : steps;
  Set(value_, true);
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(const Ref<RectTransform>& rect) {
  handle_rect_ = rect;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  if (!handle_rect_) return;
  int axis = vertical() ? 1 : 0;
  // The handle travels only the part of the bar it leaves free: size 0.2 and value 0.5 give
  // anchors 0.4 to 0.6.
  float movement = value() * (1.0f - size_);
  Vector2 anchorMin = Vector2::zero();
  Vector2 anchorMax = Vector2::one();
  if (reversed()) {
    anchorMin[axis] = 1.0f - movement - size_;
    anchorMax[axis] = 1.0f - movement;
  } else {
    anchorMin[axis] = movement;
    anchorMax[axis] = movement + size_;
  }
  handle_rect_->SetAnchorMin(anchorMin);
  handle_rect_->SetAnchorMax(anchorMax);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  drag_offset_ = Vector2::zero();
  if (!handle_rect_ || eventData.button != PointerEventData::InputButton::Left) return;
  // Uses the press position, as the pointer may have moved since. A press outside the handle keeps
  // a zero offset, which centres the handle on the pointer.
  std::optional<Vector2> local =
      PointerLocalPoint(*handle_rect_, eventData, eventData.pressPosition);
  if (local && handle_rect_->rect().Contains(*local)) {
    drag_offset_ = *local - handle_rect_->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  Ref<RectTransform> area = HandleArea(handle_rect_);
  if (!area) return;
  std::optional<Vector2> local = PointerLocalPoint(*area, eventData);
  if (!local) return;
  int axis = vertical() ? 1 : 0;
  Rect bar = area->rect();
  float length = axis == 0 ? bar.width : bar.height;
  float free = length * (1.0f - size_);
  // A handle that fills the bar has nowhere to go, and the division below needs a positive length.
  if (free <= 0.0f) return;
  float low = axis == 0 ? bar.xMin() : bar.yMin();
  float handleCentre = (*local)[axis] - drag_offset_[axis];
  // Half a handle is taken off because its centre starts that far in: length 100, size 0.2 and
  // centre 50 from the low edge give (50 - 10) / 80 = 0.5. Set clamps results beyond the ends.
  float fraction = (handleCentre - low - length * size_ * 0.5f) / free;
  SetValue(reversed() ? 1.0f - fraction : fraction);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

}  // namespace rt
