/*
 * Sizes and places children in one row. Each child is reduced to minimum, preferred and flexible
 * sizes, which are summed along the width and compared by maximum across the height. The same
 * totals answer layout queries and drive the horizontal placement, so measuring and arranging
 * agree. Vertical placement treats each child on its own.
 */
#include "runtime/ui/horizontal_layout_group.h"

#include <algorithm>

#include "runtime/math/mathf.h"

namespace rt {

void HorizontalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  Changed();
}

void HorizontalLayoutGroup::SetFlag(bool& flag, bool value) {
  flag = value;
  Changed();
}

ChildSizes HorizontalLayoutGroup::SizesOf(const RectTransform& child, int axis) const {
  ChildSizes sizes;
  if (control_[axis]) {
    sizes = LayoutSizesOf(child, axis);
    // Keeps preferred at or above the minimum, so the blend between them in ArrangeAlong never
    // shrinks a child below its minimum.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
  } else {
    // With equal minimum and preferred sizes, an uncontrolled child's slot does not shrink when
    // room is short.
    sizes.min = sizes.preferred = child.sizeDelta()[axis];
  }
  // Applies to uncontrolled children too: their slot grows, though their own size does not.
  if (force_expand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

ChildSizes HorizontalLayoutGroup::Totals(int axis) const { return Totals(Children(), axis); }

ChildSizes HorizontalLayoutGroup::Totals(const std::vector<RectTransform*>& children,
                                         int axis) const {
  const float paddingOnAxis =
      static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  ChildSizes totals{paddingOnAxis, paddingOnAxis, 0.0f};
  for (const RectTransform* child : children) {
    const ChildSizes sizes = SizesOf(*child, axis);
    if (axis == 1) {
      totals.min = std::max(totals.min, sizes.min + paddingOnAxis);
      totals.preferred = std::max(totals.preferred, sizes.preferred + paddingOnAxis);
      totals.flexible = std::max(totals.flexible, sizes.flexible);
    } else {
      totals.min += sizes.min + spacing_;
      totals.preferred += sizes.preferred + spacing_;
      totals.flexible += sizes.flexible;
    }
  }
  if (axis == 0 && !children.empty()) {
    // The loop added a spacing per child, but there is one gap fewer: padding 20, children of 50
    // and 80 and spacing 10 give 20 + 60 + 90 - 10 = 160.
    totals.min -= spacing_;
    totals.preferred -= spacing_;
  }
  totals.preferred = std::max(totals.min, totals.preferred);
  return totals;
}

void HorizontalLayoutGroup::Arrange(RectTransform& self,
                                    const std::vector<RectTransform*>& children) {
  ArrangeAlong(self, children);
  ArrangeAcross(self, children);
}

void HorizontalLayoutGroup::ArrangeAlong(RectTransform& self,
                                         const std::vector<RectTransform*>& children) {
  const float size = self.rect().width;
  const ChildSizes totals = Totals(children, 0);
  float pos = static_cast<float>(padding().left);
  float flexibleShare = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0.0f) {
    // With nothing flexible the whole row moves by the alignment. Otherwise the surplus is shared
    // by weight: 100 spare over a total weight of 2 adds 50 per unit. StartOffset is given the
    // content without padding, which the totals include.
    if (totals.flexible == 0.0f)
      pos = StartOffset(self, 0, totals.preferred - static_cast<float>(padding().horizontal()));
    else
      flexibleShare = surplus / totals.flexible;
  }
  float minToPreferred = 0.0f;
  // Between the two totals every child gives way by the same fraction: width 150 with totals 100
  // and 200 yields 0.5, so a child of 40 to 80 gets 60. Below the minimum total the fraction is 0
  // and the row overflows. Equal totals are skipped to avoid dividing by zero.
  if (totals.min != totals.preferred)
    minToPreferred = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
  const float alignment = AlignmentOnAxis(0);
  const std::size_t count = children.size();
  for (std::size_t i = 0; i < count; ++i) {
    RectTransform& child = *children[reverse_ ? count - 1 - i : i];
    const ChildSizes sizes = SizesOf(child, 0);
    const float childSize =
        sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleShare;
    if (control_[0]) {
      SetChildAlongAxis(child, 0, pos, childSize);
    } else {
      // The child keeps its width and is aligned inside its slot: a width of 80 in a slot of 120
      // at alignment 0.5 moves 20. The next child still starts after the full slot.
      SetChildAlongAxis(child, 0, pos + (childSize - child.sizeDelta().x) * alignment);
    }
    pos += childSize + spacing_;
  }
}

void HorizontalLayoutGroup::ArrangeAcross(RectTransform& self,
                                          const std::vector<RectTransform*>& children) {
  const float size = self.rect().height;
  const float inner = size - static_cast<float>(padding().vertical());
  const float alignment = AlignmentOnAxis(1);
  for (RectTransform* child : children) {
    const ChildSizes sizes = SizesOf(*child, 1);
    // The outer maximum keeps the upper bound from falling below the lower, as clamp requires.
    // With inner height 80, a child of minimum 20 and preferred 50 gets 50, or 80 if flexible; a
    // minimum of 100 stays 100 and overflows.
    const float required =
        std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred));
    const float start = StartOffset(self, 1, required);
    if (control_[1]) {
      SetChildAlongAxis(*child, 1, start, required);
    } else {
      SetChildAlongAxis(*child, 1, start + (required - child->sizeDelta().y) * alignment);
    }
  }
}

}  // namespace rt
