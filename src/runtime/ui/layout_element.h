#pragma once

namespace rt {

class RectTransform;

// What a UI component tells layout about the size it wants. The element of the highest
// priority on an object speaks for it.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return 0.0f; }
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float minHeight() const { return 0.0f; }
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const { return -1.0f; }
  virtual int layoutPriority() const { return 0; }
};

// Sizes of a rectangle's object by its active layout elements: among those of the highest
// priority, the largest value; 0 without any. The preferred size is never below the minimum.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

// A component that sets the size or place of UI rectangles from their content: layout groups
// and size fitters. Turning one off leaves the rectangles where it put them.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
};

}  // namespace rt
