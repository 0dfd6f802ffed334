#pragma once

#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/transform.h"
#include "runtime/math/vector3.h"
#include "runtime/ui/rect_transform.h"
#include "ui/list_delegates.h"
#include "ui/scroll_list_item_rect.h"

namespace Quillory::UI {

// One cell of a scroll list: the scripts' object made for the data index `key`, shown at a slot
// or parked out of sight without one.
class ScrollListItem : public rt::Behaviour {
 public:
  // Where a cell without a slot waits, in world space.
  static constexpr float kHideCoordinate = 1000000.0f;

  int key = 0;
  rt::Ref<rt::RectTransform> uiRect;
  ListTwoDelegate onUpdateDataHandler;
  rt::Vector3 hidePosition{kHideCoordinate, kHideCoordinate, 0.0f};
  // The data index of its slot, or -1 without one; refreshed every pass.
  int tempIndex = -1;

  // Sets the layer, parents the object under parent (local coordinates kept), resets its local
  // rotation and scale, stores the handler and the key.
  virtual void Init(int key, const rt::Ref<rt::Transform>& parent, int layer,
                    ListTwoDelegate onUpdateDataHandler);
  // Calls the handler with (key, index) when set.
  virtual void UpdateInfo(int index);
  // Destroys its object.
  virtual void Destroy();

  const std::shared_ptr<ScrollListItemRect>& ItemRect() const { return item_rect_; }
  // None parks the cell out of sight.
  void SetItemRect(std::shared_ptr<ScrollListItemRect> rect);
  bool Dirty() const { return dirty_; }
  // A change deactivates the object for true and activates it for false.
  void SetDirty(bool dirty);

 protected:
  // Anchors and pivot at the top-left corner.
  void Awake() override;

 private:
  std::shared_ptr<ScrollListItemRect> item_rect_;
  bool dirty_ = false;
};

}  // namespace Quillory::UI
