#include "ui/scroll_list_item.h"

#include "runtime/core/scene_object.h"

namespace Quillory::UI {

void ScrollListItem::Awake() {
  uiRect = gameObject()->GetOrAddComponent<rt::RectTransform>();
  uiRect->SetAnchorMin({0.0f, 1.0f});
  uiRect->SetAnchorMax({0.0f, 1.0f});
  uiRect->SetPivot({0.0f, 1.0f});
}

void ScrollListItem::Init(int cellKey, const rt::Ref<rt::Transform>& parent, int layer,
                          ListTwoDelegate handler) {
  gameObject()->SetLayer(layer);
  rt::Ref<rt::Transform> own = transform();
  own->SetParent(parent, false);
  own->SetLocalRotation(rt::Quaternion::identity());
  own->SetLocalScale(rt::Vector3::one());
  onUpdateDataHandler = std::move(handler);
  key = cellKey;
}

void ScrollListItem::UpdateInfo(int index) {
  if (!onUpdateDataHandler) return;
  ListTwoDelegate handler = onUpdateDataHandler;
  handler(key, index);
}

void ScrollListItem::Destroy() { rt::Object::Destroy(gameObject()); }

void ScrollListItem::SetItemRect(std::shared_ptr<ScrollListItemRect> rect) {
  item_rect_ = std::move(rect);
  if (!item_rect_) transform()->SetPosition(hidePosition);
}

void ScrollListItem::SetDirty(bool dirty) {
  if (dirty_ == dirty) return;
  dirty_ = dirty;
  gameObject()->SetActive(!dirty);
}

}  // namespace Quillory::UI
