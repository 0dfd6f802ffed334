#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/ui/event_data.h"

namespace rt {

class Canvas;

// Makes pointer events reach the graphics of its canvas. Each enabled raycaster is known to the
// event system, which asks them all and sorts their hits.
class GraphicRaycaster : public Behaviour {
 public:
  // Appends the graphics of this canvas the screen point hits: active, enabled ray-cast targets
  // whose rectangle holds the point seen through the canvas camera and that no filter refuses.
  // Graphics of a nested canvas belong to that canvas, not this one. Each hit carries the
  // canvas's sorting layer and order (the root's, unless the canvas overrides sorting) and its
  // draw order. Nothing when the object has no canvas.
  void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results);
  // The camera the canvas is seen through (none for an overlay).
  Ref<Camera> eventCamera() const;

  // Every enabled raycaster, in the order they were enabled.
  static std::vector<Ref<GraphicRaycaster>> Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rt
