#pragma once

#include <string>

#include "runtime/math/rect.h"

namespace Quillory::UI {

// One slot of a scroll list: where a data item sits in the list's slot coordinates, which data
// index it holds and its place in slot order.
class ScrollListItemRect {
 public:
  rt::Rect rect;
  int index = 0;
  int order = 0;

  void Init(float x, float y, float width, float height, int dataIndex, int slotOrder);
  // Strict overlap of the two rectangles.
  bool Overlaps(const rt::Rect& other) const { return rect.Overlaps(other); }
  // "index:{0}, x:{1}, y:{2}, w:{3}, h:{4}, order:{5}".
  std::string ToString() const;
};

}  // namespace Quillory::UI
