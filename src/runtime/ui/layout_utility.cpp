/*
 * Works out the minimum and preferred size of a rectangle from the layout elements on its object.
 * Largest scans the components once and keeps the biggest answer among those of the highest
 * priority, while the two public functions choose which value is read for the axis.
 */
#include <algorithm>
#include <functional>

#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/layout_element.h"
#include "runtime/ui/rect_transform.h"

namespace rt::LayoutUtility {
namespace {

float Largest(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& read) {
  // An element of priority -1 still counts until a higher one turns up; lower priorities are
  // ignored.
  int priority = -1;
  float value = 0.0f;
  for (const auto& component : rect.gameObject()->GetComponents([](Component&) { return true; })) {
    auto* element = dynamic_cast<const ILayoutElement*>(component.get());
    if (!element) continue;
    auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
    if (behaviour && !behaviour->isActiveAndEnabled()) continue;
    int own = element->layoutPriority();
    if (own < priority) continue;
    if (own > priority) {
      priority = own;
      // A higher priority wins even with a smaller size: 80 at priority 0 followed by 30 at
      // priority 1 gives 30.
      value = 0.0f;
    }
    value = std::max(value, read(*element));
  }
  return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  return Largest(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  float preferred = Largest(rect, [axis](const ILayoutElement& e) {
    return axis == 0 ? e.preferredWidth() : e.preferredHeight();
  });
  return std::max(preferred, GetMinSize(rect, axis));
}

}  // namespace rt::LayoutUtility
