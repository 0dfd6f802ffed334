#include "runtime/ui/graphic_raycaster.h"

#include <algorithm>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/rect_transform_utility.h"
#include "runtime/ui/ui_components.h"

namespace rt {
namespace {

// Weak references: a raycaster that is gone without being disabled drops out on the next read.
std::vector<Ref<GraphicRaycaster>>& Registered() {
  static std::vector<Ref<GraphicRaycaster>> raycasters;
  return raycasters;
}

struct Walk {
  const Vector2& point;
  const Camera* camera;
  const Ref<GraphicRaycaster>& module;
  int sortingLayer;
  int sortingOrder;
  std::vector<RaycastResult>& results;
  int depth = 0;

  void Visit(const Transform& node, bool isRoot) {
    SceneObject& object = *node.gameObject();
    if (!object.activeInHierarchy()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    if (Ref<Graphic> graphic = object.GetComponent<Graphic>()) {
      int order = depth++;
      if (graphic->raycastTarget() && graphic->isActiveAndEnabled()) Test(*graphic, order);
    }
    for (int i = 0; i < node.childCount(); ++i) Visit(*node.GetChild(i), false);
  }

  void Test(const Graphic& graphic, int order) {
    auto* rect = dynamic_cast<RectTransform*>(graphic.transform().get());
    if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, point, camera)) return;
    if (!graphic.Raycast(point, camera)) return;
    RaycastResult hit;
    hit.gameObject = graphic.gameObject();
    hit.module = module;
    hit.depth = order;
    hit.sortingLayer = sortingLayer;
    hit.sortingOrder = sortingOrder;
    hit.screenPosition = point;
    hit.worldPosition =
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, point, camera)
            .value_or(Vector3::zero());
    results.push_back(std::move(hit));
  }
};

}  // namespace

Ref<Camera> GraphicRaycaster::eventCamera() const {
  Ref<Canvas> canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
  return canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
  Ref<SceneObject> owner = gameObject();
  Ref<Canvas> canvas = owner ? owner->GetComponent<Canvas>() : nullptr;
  if (!canvas) return;
  Ref<Canvas> root = canvas->rootCanvas();
  const Canvas& sorting = canvas->overrideSorting() ? *canvas : *root;
  Ref<Camera> camera = root->eventCamera();
  Walk walk{screenPoint,          camera.get(),           Ref<GraphicRaycaster>(this),
            sorting.sortingLayerValue(), sorting.sortingOrder(), results};
  walk.Visit(*owner->transform(), true);
}

std::vector<Ref<GraphicRaycaster>> GraphicRaycaster::Active() {
  auto& raycasters = Registered();
  std::erase_if(raycasters, [](const Ref<GraphicRaycaster>& r) { return !r; });
  return raycasters;
}

void GraphicRaycaster::OnEnable() { Registered().push_back(Ref<GraphicRaycaster>(this).Weak()); }

void GraphicRaycaster::OnDisable() {
  std::erase_if(Registered(), [this](const Ref<GraphicRaycaster>& r) {
    return !r || r.get() == this;
  });
}

}  // namespace rt
