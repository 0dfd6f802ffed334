#pragma once

#include <array>

#include "runtime/core/transform.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"

namespace rt {

// The transform of a UI element: its anchors in the parent's rectangle, its pivot, its size
// relative to the anchors and the position of its pivot relative to them. Added to an object
// it replaces the plain transform, keeping pose, parent and children.
//
// The rectangle and the anchor reference point are kept computed: a change of anchors, pivot or
// size recomputes this rectangle and passes on to the child rectangles only when it changed, so a
// read never recomputes. The anchored position is the local position seen from the anchor
// reference, so a local position written through the plain transform is seen here too. A new
// parent is noticed on the next read here, keeping the local position.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;
  RectTransform(const RectTransform& other);

  const Vector2& anchorMin() const { return anchor_min_; }
  void SetAnchorMin(const Vector2& anchor);
  const Vector2& anchorMax() const { return anchor_max_; }
  void SetAnchorMax(const Vector2& anchor);
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot);
  const Vector2& sizeDelta() const { return size_delta_; }
  void SetSizeDelta(const Vector2& size);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);

  // This element's rectangle in its own local space (the pivot at the origin).
  Rect rect() const;
  // The rectangle's corners, bottom-left first, clockwise: in local space and in world space.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // Makes the rectangle size along the axis, the anchors unchanged.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

 private:
  struct Layout {
    Rect rect;
    Vector2 anchor_reference;
  };

  // The parent's rectangle, or the empty one when the parent has none.
  Rect ParentRect() const;
  Layout ComputeLayout(const Rect& parentRect) const;
  // Brings the cached layout up to date after a change of this element's own settings: the local
  // position moves with the anchor reference so the anchored position stays. Setters notice a
  // new parent before they change anything, so the anchored position kept is the one seen under
  // the new parent with the old settings.
  void Relayout();
  // Notices a new parent since the last layout.
  void EnsureCurrent() const;
  void PassToChildren() const;

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 size_delta_{100.0f, 100.0f};
  mutable Layout layout_{Rect(-50.0f, -50.0f, 100.0f, 100.0f), Vector2::zero()};
  mutable const Transform* laid_out_under_ = nullptr;
};

}  // namespace rt
