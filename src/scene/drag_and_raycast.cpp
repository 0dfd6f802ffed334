/*
 * Forwards UI pointer events to optional listeners and adds to each drag step the transform that a
 * ray through the pointer meets. Start looks up the main camera once; without a camera OnDrag
 * still tells its listener, with an empty transform. The other handlers go through Tell, which
 * skips an unset listener.
 */
#include "scene/drag_and_raycast.h"

#include "runtime/physics/physics.h"

namespace {

void Tell(const PointerEventDelegate& listener, rt::PointerEventData& eventData) {
  if (listener) listener(rt::PointerEventData::Share(eventData));
}

}  // namespace

void DragAndRaycast::Start() { rayCamera = rt::Camera::main(); }

void DragAndRaycast::OnDrag(rt::PointerEventData& eventData) {
  rt::Ref<rt::Transform> met;
  if (rayCamera) {
    const rt::Ray ray =
        rayCamera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
    // The cast takes a bit mask, so the layer number becomes one bit: layer 8 gives 256. The
    // modulo keeps the shift below 32, where a larger one would be undefined; 33 ends up as layer
    // 1.
    const int mask = static_cast<int>(1u << (static_cast<unsigned>(layerMask) % 32u));
    rt::RaycastHit hit;
    if (rt::Physics::Raycast(ray, &hit, rt::Physics::kInfinity, mask)) met = hit.transform();
  }
  if (onDrag) onDrag(rt::PointerEventData::Share(eventData), met);
}

void DragAndRaycast::OnBeginDrag(rt::PointerEventData& eventData) { Tell(onBeginDrag, eventData); }
void DragAndRaycast::OnEndDrag(rt::PointerEventData& eventData) { Tell(onEndDrag, eventData); }
void DragAndRaycast::OnPointerDown(rt::PointerEventData& eventData) {
  Tell(onPointerDown, eventData);
}
void DragAndRaycast::OnPointerUp(rt::PointerEventData& eventData) { Tell(onPointerUp, eventData); }
void DragAndRaycast::OnPointerClick(rt::PointerEventData& eventData) {
  Tell(onPointerClick, eventData);
}
