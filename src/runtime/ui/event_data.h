#pragma once

#include <memory>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace rt {

class GraphicRaycaster;

// What every UI event carries: whether a handler has used it.
class BaseEventData {
 public:
  virtual ~BaseEventData() = default;

  bool used() const { return used_; }
  void Use() { used_ = true; }
  // Clears the used mark, as the event system does before each dispatch.
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

// One hit of a UI ray cast, topmost first in a sorted list.
struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<GraphicRaycaster> module;
  // Draw order inside its canvas: a later graphic draws above an earlier one.
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

// The state of one pointer (the mouse or a touch) as its events hand it to the handlers. The
// event system holds each in a std::shared_ptr, so a handler may keep the live data.
class PointerEventData : public BaseEventData,
                         public std::enable_shared_from_this<PointerEventData> {
 public:
  // The live data when a std::shared_ptr holds it, else a copy of it.
  static std::shared_ptr<PointerEventData> Share(PointerEventData& data) {
    std::shared_ptr<PointerEventData> held = data.weak_from_this().lock();
    return held ? held : std::make_shared<PointerEventData>(data);
  }

  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vector2 position;
  // The move since the pointer's previous event.
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  // A release over the object pressed counts as a click while this holds; a drag clears it.
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;

  // The object under the pointer that receives enter and exit, and every object entered.
  Ref<SceneObject> pointerEnter;
  std::vector<Ref<SceneObject>> hovered;
  // The object that took the press (its down handler or, failing that, its click handler).
  Ref<SceneObject> pointerPress;
  // The object hit at the press, whatever handled it.
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace rt
