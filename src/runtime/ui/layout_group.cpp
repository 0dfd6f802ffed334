/*
 * Keeps the part of laying out that its group classes share. Enabling, a changed setting and the
 * per-frame call all end in LayoutChildren, which collects the active child rectangles and hands
 * them to the subclass's Arrange. The helpers turn padding and alignment into a start offset and
 * write a child's anchors, size and position. LayoutSizesOf serves the opposite direction, telling
 * a parent group what a child asks for.
 */
#include "runtime/ui/layout_group.h"

#include <algorithm>

#include "runtime/core/scene_object.h"

namespace rt {

void LayoutGroup::SetPadding(const RectOffset& padding) {
  padding_ = padding;
  Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  child_alignment_ = alignment;
  Changed();
}

void LayoutGroup::LayoutChildren() {
  if (!isActiveAndEnabled()) return;
  auto* self = dynamic_cast<RectTransform*>(gameObject()->transform().get());
  if (!self) return;
  Arrange(*self, Children());
}

void LayoutGroup::Changed() { LayoutChildren(); }

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> children;
  Ref<Transform> self = gameObject()->transform();
  for (int i = 0; i < self->childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(self->GetChild(i).get());
    if (child && child->gameObject()->activeInHierarchy()) children.push_back(child);
  }
  return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // The enum's numeric order matters, as it is read as rows of three. If UpperLeft is 0 and the
  // others follow in reading order, MiddleRight is 5: 5 % 3 = 2 gives 1 on x, 5 / 3 = 1 gives 0.5
  // on y.
  const int anchor = static_cast<int>(child_alignment_);
  return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(const RectTransform& self, int axis, float requiredSpace) const {
  const float required =
      requiredSpace + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const Rect rect = self.rect();
  const float available = axis == 0 ? rect.width : rect.height;
  // Negative when the content overflows, so centred content then starts before the padding. Width
  // 200, padding 10 on both sides and content 100 leave 80, and centring starts at 10 + 40 = 50.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
         surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
  // actual size.
  child.SetAnchorMin({0.0f, 1.0f});
  child.SetAnchorMax({0.0f, 1.0f});
  Vector2 sizeDelta = child.sizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  Vector2 position = child.anchoredPosition();
  // Local y grows upwards while pos counts down from the top, hence the negation. With pos 10,
  // size 40 and pivot 0.5, x becomes 30 and y becomes -30.
  position[axis] = axis == 0 ? pos + size * child.pivot()[axis]
                             : -pos - size * (1.0f - child.pivot()[axis]);
  child.SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  child.SetAnchorMin({0.0f, 1.0f});
  child.SetAnchorMax({0.0f, 1.0f});
  const float size = child.sizeDelta()[axis];
  Vector2 position = child.anchoredPosition();
  position[axis] = axis == 0 ? pos + size * child.pivot()[axis]
                             : -pos - size * (1.0f - child.pivot()[axis]);
  child.SetAnchoredPosition(position);
}

ChildSizes LayoutSizesOf(const RectTransform& child, int axis) {
  ChildSizes sizes;
  for (const Ref<LayoutGroup>& group : child.gameObject()->GetComponents<LayoutGroup>()) {
    if (!group->isActiveAndEnabled()) continue;
    sizes.min = std::max(sizes.min, group->minSize(axis));
    sizes.preferred = std::max(sizes.preferred, group->preferredSize(axis));
    sizes.flexible = std::max(sizes.flexible, group->flexibleSize(axis));
  }
  return sizes;
}

}  // namespace rt
