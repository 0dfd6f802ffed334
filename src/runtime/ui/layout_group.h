#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/text/text_generation_settings.h"
#include "runtime/ui/layout_element.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Places the active child rectangles of its object inside its own rectangle, keeping padding.
// A child is anchored at the rectangle's top-left corner and given its place through its
// anchored position and size, so the rect pass carries it on to the child's own children. The
// group lays its children out when it is enabled, when one of its settings changes, when
// LayoutChildren is called, and once a frame after the behaviours' Update.
class LayoutGroup : public Behaviour, public ILayoutController {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  TextAnchor childAlignment() const { return child_alignment_; }
  void SetChildAlignment(TextAnchor alignment);

  // Lays the children out now.
  void LayoutChildren();

  // The sizes the group asks of its own rectangle along an axis (0 x, 1 y), from its children:
  // the least it needs, what it would like, and its share of spare room in a parent group.
  virtual float minSize(int axis) const = 0;
  virtual float preferredSize(int axis) const = 0;
  virtual float flexibleSize(int axis) const = 0;

 protected:
  void OnEnable() override { LayoutChildren(); }
  void LateUpdate() override { LayoutChildren(); }

  virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
  // Lays the children out again when the group is live; for setters.
  void Changed();

  // The active child rectangles in sibling order.
  std::vector<RectTransform*> Children() const;
  // The offset along the axis of content needing requiredSpace (padding excluded) inside the
  // rectangle, after padding and the child alignment.
  float StartOffset(const RectTransform& self, int axis, float requiredSpace) const;
  // 0, 0.5 or 1 along the axis (x: left to right, y: top to bottom).
  float AlignmentOnAxis(int axis) const;
  // Puts the child at pos from the rectangle's left (x) or top (y) edge, size long.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  // The same keeping the child's size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

 private:
  RectOffset padding_;
  TextAnchor child_alignment_ = TextAnchor::UpperLeft;
};

// The sizes a rectangle asks of a parent group along the axis: the largest any layout group on
// it asks, 0 without one.
struct ChildSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};
ChildSizes LayoutSizesOf(const RectTransform& child, int axis);

// Registers the layout groups, their enums and RectOffset with the type registry and makes the
// groups addable ("rt.HorizontalLayoutGroup", "rt.GridLayoutGroup"). Safe to call more than
// once; RegisterUiTypes calls it.
void RegisterLayoutTypes();

}  // namespace rt
