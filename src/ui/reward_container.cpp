#include "ui/reward_container.h"

#include "runtime/ui/horizontal_layout_group.h"
#include "runtime/ui/layout_group.h"

namespace Quillory {

void RewardContainer::AddItem(const rt::Ref<rt::SceneObject>& item) {
  if (item) item->transform()->SetParent(transform(), false);
}

void RewardContainer::DisableLayout(const rt::Ref<rt::Object>& target) {
  rt::Ref<rt::SceneObject> go(dynamic_cast<rt::SceneObject*>(target.get()));
  if (auto* component = dynamic_cast<rt::Component*>(target.get())) go = component->gameObject();
  if (!go) return;
  for (const rt::Ref<rt::Behaviour>& behaviour : go->GetComponentsInChildren<rt::Behaviour>(true)) {
    if (dynamic_cast<rt::ILayoutController*>(behaviour.get())) behaviour->SetEnabled(false);
  }
}

void RewardContainer::SetSpacing(float value) {
  if (auto row = gameObject()->GetComponent<rt::HorizontalLayoutGroup>()) row->SetSpacing(value);
}

}  // namespace Quillory
