/*
 * Fills and prints one slot record; Init overwrites the whole record, so a later layout can reuse
 * the same slot object instead of making a new one.
 */
#include "ui/scroll_list_item_rect.h"

#include "engine/composite_format.h"

namespace Quillory::UI {

void ScrollListItemRect::Init(float x, float y, float width, float height, int dataIndex,
                              int slotOrder) {
  rect = rt::Rect(x, y, width, height);
  index = dataIndex;
  order = slotOrder;
}

std::string ScrollListItemRect::ToString() const {
  return Tessary::FormatComposite("index:{0}, x:{1}, y:{2}, w:{3}, h:{4}, order:{5}",
                                  {index, rect.x, rect.y, rect.width, rect.height, order});
}

}  // namespace Quillory::UI
