/*
 * Supplies a graphic's material, tint and canvas, and decides whether it accepts a ray cast. That
 * decision rests on the active, enabled behaviours of its object and ancestors; no rectangle is
 * tested here, so the caller has to do that itself. Graphics without a material of their own share
 * one default, created on first use.
 */
#include <memory>

#include "runtime/assets/shader.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/ui_components.h"

namespace rt {

Ref<Material> Graphic::material() const {
  return material_ ? material_ : defaultGraphicMaterial();
}

Ref<Material> Graphic::defaultGraphicMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(Shader::Find("UI/Default"), "Default UI Material");
  return material;
}

void Graphic::CrossFadeColor(const Color& target, float /*duration*/, bool /*ignoreTimeScale*/,
                             bool useAlpha) {
  // Without useAlpha the present alpha stays: a tint with alpha 0.5 faded to opaque red becomes
  // red with alpha 0.5.
  tint_color_ = useAlpha ? target : Color(target.r, target.g, target.b, tint_color_.a);
}

Ref<Canvas> Graphic::canvas() const {
  return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
  if (!gameObject()) return false;
  for (Ref<Transform> t = transform(); t; t = t->parent()) {
    bool stopAfter = false;
    for (const Ref<Behaviour>& behaviour : t->gameObject()->GetComponents<Behaviour>()) {
      if (!behaviour->isActiveAndEnabled()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(behaviour.get())) {
        if (!group->blocksRaycasts()) return false;
        // A flag instead of a break, so the remaining behaviours on this object can still refuse
        // before the walk ends here.
        stopAfter = stopAfter || group->ignoreParentGroups();
      } else if (auto* canvas = dynamic_cast<Canvas*>(behaviour.get())) {
        stopAfter = stopAfter || canvas->overrideSorting();
      } else if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(behaviour.get())) {
        if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
      }
    }
    if (stopAfter) break;
  }
  return true;
}

}  // namespace rt
