/*
 * Keeps a computed rectangle and anchor reference point for each UI transform and carries size
 * changes down the tree. A setter first makes the cache current, then changes its value and calls
 * Relayout, which moves the local position and updates the children if the rectangle changed.
 * laid_out_under_ names the parent the cache was computed for; a different parent makes the next
 * access recompute it. The anchored position is not stored but derived from the local position.
 */
#include "runtime/ui/rect_transform.h"

namespace rt {
// laid_out_under_ is left out and stays null, so a copy placed under a parent computes its layout
// afresh on first use.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchor_min_(other.anchor_min_),
      anchor_max_(other.anchor_max_),
      pivot_(other.pivot_),
      size_delta_(other.size_delta_),
      layout_(other.layout_) {}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
  EnsureCurrent();
  anchor_min_ = anchor;
  Relayout();
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
  EnsureCurrent();
  anchor_max_ = anchor;
  Relayout();
}

void RectTransform::SetPivot(const Vector2& pivot) {
  EnsureCurrent();
  pivot_ = pivot;
  Relayout();
}

void RectTransform::SetSizeDelta(const Vector2& size) {
  EnsureCurrent();
  size_delta_ = size;
  Relayout();
}

Vector2 RectTransform::anchoredPosition() const {
  EnsureCurrent();
  return static_cast<Vector2>(localPosition()) - layout_.anchor_reference;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  EnsureCurrent();
  Vector2 local = layout_.anchor_reference + position;
  SetLocalPosition({local.x, local.y, localPosition().z});
}

Rect RectTransform::rect() const {
  EnsureCurrent();
  return layout_.rect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  Matrix4x4 toWorld = localToWorldMatrix();
  for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Rect parentRect = ParentRect();
  float parentSize = i == 0 ? parentRect.width : parentRect.height;
  Vector2 delta = size_delta_;
  // With a parent 200 wide and anchors at 0.25 and 0.75, the anchors span 100, so a wanted size of
  // 150 needs a delta of 50.
  delta[i] = size - parentSize * (anchor_max_[i] - anchor_min_[i]);
  SetSizeDelta(delta);
}

Rect RectTransform::ParentRect() const {
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent().get());
  return parentRect ? parentRect->rect() : Rect();
}

RectTransform::Layout RectTransform::ComputeLayout(const Rect& parentRect) const {
  Vector2 parentSize(parentRect.width, parentRect.height);
  Vector2 size = Vector2::Scale(parentSize, anchor_max_ - anchor_min_) + size_delta_;
  // The reference point lies between the anchors in proportion to the pivot. For a parent from
  // -100 to 100, anchors 0 and 1, delta -20 and pivot 0.5, the size is 180, the rectangle starts
  // at -90 and the reference is -100 + 200 * 0.5 = 0.
  Vector2 anchor = anchor_min_ + Vector2::Scale(anchor_max_ - anchor_min_, pivot_);
  return {Rect(-Vector2::Scale(pivot_, size), size),
          parentRect.position() + Vector2::Scale(parentSize, anchor)};
}

void RectTransform::Relayout() {
  EnsureCurrent();
  Layout next = ComputeLayout(ParentRect());
  Vector2 moved = next.anchor_reference - layout_.anchor_reference;
  if (moved.x != 0.0f || moved.y != 0.0f) {
    Vector3 local = localPosition();
    SetLocalPosition({local.x + moved.x, local.y + moved.y, local.z});
  }
  bool resized = next.rect != layout_.rect;
  // Stored before passing on, because the children read this rectangle while they lay themselves
  // out.
  layout_ = next;
  if (resized) PassToChildren();
}

void RectTransform::EnsureCurrent() const {
  Ref<Transform> current = parent();
  if (current.get() == laid_out_under_) return;
  // The parent's rectangle first: bringing it up to date may pass on to its children, which skip
  // this one until it is laid out under them.
  Rect parentRect = ParentRect();
  // Set before PassToChildren, whose children call back into rect() here and must find the layout
  // current. Unlike Relayout, this leaves the local position alone, so the anchored position may
  // change with the parent.
  laid_out_under_ = current.get();
  Rect before = layout_.rect;
  layout_ = ComputeLayout(parentRect);
  if (before != layout_.rect) PassToChildren();
}

void RectTransform::PassToChildren() const {
  for (int i = 0; i < childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(GetChild(i).get());
    // A child not yet laid out under this parent is skipped, as it computes its layout on its own
    // next access.
    if (child && child->laid_out_under_ == this) child->Relayout();
  }
}

}  // namespace rt
