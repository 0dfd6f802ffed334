#pragma once

#include "runtime/core/transform.h"
#include "runtime/math/vector2.h"

namespace rt {

// The transform of a UI element: its anchors in the parent's rectangle, its pivot, its size
// relative to the anchors and the position of its pivot relative to them. Added to an object
// it replaces the plain transform, keeping pose, parent and children.
class RectTransform : public Transform {
 public:
  const Vector2& anchorMin() const { return anchor_min_; }
  void SetAnchorMin(const Vector2& anchor) { anchor_min_ = anchor; }
  const Vector2& anchorMax() const { return anchor_max_; }
  void SetAnchorMax(const Vector2& anchor) { anchor_max_ = anchor; }
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
  const Vector2& sizeDelta() const { return size_delta_; }
  void SetSizeDelta(const Vector2& size) { size_delta_ = size; }
  const Vector2& anchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(const Vector2& position) { anchored_position_ = position; }

 private:
  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 size_delta_{100.0f, 100.0f};
  Vector2 anchored_position_;
};

}  // namespace rt
