#pragma once

#include <functional>
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/core/transform.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/pointer_delegates.h"

// The event data and the transform of the scene object under the pointer, or none.
using PointerEventAndRayHitDelegate =
    std::function<void(const std::shared_ptr<rt::PointerEventData>&, const rt::Ref<rt::Transform>&)>;

// A UI element dragged over the city: every drag step casts a ray from rayCamera through the
// pointer into the one layer numbered layerMask and tells onDrag what it met. The other pointer
// events go to their listeners as they come.
class DragAndRaycast : public rt::Behaviour,
                       public rt::IDragHandler,
                       public rt::IBeginDragHandler,
                       public rt::IEndDragHandler,
                       public rt::IPointerDownHandler,
                       public rt::IPointerUpHandler,
                       public rt::IPointerClickHandler {
 public:
  void OnDrag(rt::PointerEventData& eventData) override;
  void OnBeginDrag(rt::PointerEventData& eventData) override;
  void OnEndDrag(rt::PointerEventData& eventData) override;
  void OnPointerDown(rt::PointerEventData& eventData) override;
  void OnPointerUp(rt::PointerEventData& eventData) override;
  void OnPointerClick(rt::PointerEventData& eventData) override;

  PointerEventAndRayHitDelegate onDrag;
  PointerEventDelegate onBeginDrag;
  PointerEventDelegate onEndDrag;
  PointerEventDelegate onPointerDown;
  PointerEventDelegate onPointerUp;
  PointerEventDelegate onPointerClick;
  rt::Ref<rt::Camera> rayCamera;
  // A layer number, not a mask.
  int layerMask = 0;

 protected:
  void Start() override;
};
