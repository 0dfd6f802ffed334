#pragma once

#include <vector>

#include "runtime/ui/layout_group.h"

namespace rt {

// Places the children side by side from left to right (right to left when reversed), spacing
// apart, each across the group's height after padding. A child whose size the group controls
// along an axis gets the size it asks for (see LayoutSizesOf), growing into spare room when it
// is flexible or the group forces expansion; otherwise it keeps its own size and only its place
// is set. Content smaller than the rectangle sits where the child alignment says.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool value) { SetFlag(control_[0], value); }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool value) { SetFlag(control_[1], value); }
  bool childForceExpandWidth() const { return force_expand_[0]; }
  void SetChildForceExpandWidth(bool value) { SetFlag(force_expand_[0], value); }
  bool childForceExpandHeight() const { return force_expand_[1]; }
  void SetChildForceExpandHeight(bool value) { SetFlag(force_expand_[1], value); }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool value) { SetFlag(reverse_, value); }

  float minSize(int axis) const override { return Totals(axis).min; }
  float preferredSize(int axis) const override { return Totals(axis).preferred; }
  float flexibleSize(int axis) const override { return Totals(axis).flexible; }

 protected:
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

 private:
  void SetFlag(bool& flag, bool value);
  ChildSizes SizesOf(const RectTransform& child, int axis) const;
  ChildSizes Totals(int axis) const;
  ChildSizes Totals(const std::vector<RectTransform*>& children, int axis) const;
  void ArrangeAcross(RectTransform& self, const std::vector<RectTransform*>& children);
  void ArrangeAlong(RectTransform& self, const std::vector<RectTransform*>& children);

  float spacing_ = 0.0f;
  bool control_[2] = {true, true};
  bool force_expand_[2] = {true, true};
  bool reverse_ = false;
};

}  // namespace rt
