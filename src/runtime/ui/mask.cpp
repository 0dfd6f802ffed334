/*
 * Decides whether a mask lets a pointer location through, and finds how deeply a graphic is nested
 * in masks. Both MaskUtilities functions climb the parent chain, one counting masks and the other
 * looking for a canvas.
 */
#include "runtime/ui/mask.h"

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/rect_transform_utility.h"

namespace rt {

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) {
  if (!MaskEnabled()) return true;
  auto* rect = dynamic_cast<RectTransform*>(transform().get());
  return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint,
                                                                     eventCamera);
}

int MaskUtilities::GetStencilDepth(const Transform& transform, const Transform* stopAfter) {
  int depth = 0;
  // The walk starts at the parent, so it would miss a limit that is the transform itself and count
  // on to the root.
  if (&transform == stopAfter) return depth;
  for (Ref<Transform> t = transform.parent(); t; t = t->parent()) {
    for (const Ref<Mask>& mask : t->gameObject()->GetComponents<Mask>()) {
      if (mask->MaskEnabled()) {
        ++depth;
        // Several masks on one object add a single level.
        break;
      }
    }
    if (t.get() == stopAfter) break;
  }
  return depth;
}

const Transform* MaskUtilities::FindRootSortOverrideCanvas(const Transform& start) {
  const Transform* found = nullptr;
  for (Ref<Transform> t(const_cast<Transform*>(&start)); t; t = t->parent()) {
    Ref<Canvas> canvas = t->gameObject()->GetComponent<Canvas>();
    if (!canvas) continue;
    // Overwritten by each canvas on the way up, which leaves the topmost when none overrides
    // sorting, and null without a canvas.
    found = t.get();
    if (canvas->overrideSorting()) break;
  }
  return found;
}

}  // namespace rt
