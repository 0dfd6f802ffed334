/*
 * Keeps one shared event record per pointer id and turns each pointer call into handler calls
 * through ExecuteEvents. Press, Move and Scroll fetch the record, refresh its position and top
 * hit, settle enter and exit, and then send their own events; Release reaches those steps through
 * Move. What Press stores (the pressed object, the drag object and the press position) decides
 * what later moves and the release send. The record is reset before each dispatch, so a used mark
 * left by one handler call does not carry into the next event.
 */
#include "runtime/ui/event_system.h"

#include <algorithm>

#include "runtime/core/player.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/ui/execute_events.h"
#include "runtime/ui/graphic_raycaster.h"

namespace rt {
namespace {

// Weak references in the order of enabling, so the list keeps no system alive and its last entry
// is the current one.
std::vector<Ref<EventSystem>>& Enabled() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// Whether `ancestor` is the object itself or one above it.
bool IsSelfOrAncestor(const Ref<SceneObject>& ancestor, const Ref<SceneObject>& object) {
  // Walks up from the object, which counts as its own ancestor; a null object gives false.
  for (Ref<Transform> t = object ? object->transform() : nullptr; t; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

}  // namespace

Ref<EventSystem> EventSystem::current() {
  auto& systems = Enabled();
  // Drops entries whose system is gone before the last one is taken.
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
  return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() {
  Enabled().push_back(Ref<EventSystem>(this).Weak());
  if (Player* player = Player::Current()) {
    // A press only sets the pending flag. The next input phase moves it to the flag that is read
    // and clears it, so each press shows for one whole frame wherever in the frame it came.
    frame_hook_ = player->AddFrameHook(FramePhase::Input, [this] {
      primary_down_this_frame_ = primary_down_pending_;
      primary_down_pending_ = false;
    });
  }
}

void EventSystem::OnDisable() {
  // Once this system is out of the list, the one enabled before it becomes current again.
  std::erase_if(Enabled(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
  if (Player* player = Player::Current(); player && frame_hook_ != 0) {
    player->RemoveFrameHook(frame_hook_);
  }
  frame_hook_ = 0;
  primary_down_pending_ = primary_down_this_frame_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
  std::vector<RaycastResult> results;
  for (const Ref<GraphicRaycaster>& raycaster : GraphicRaycaster::Active()) {
    if (raycaster->isActiveAndEnabled()) raycaster->Raycast(screenPosition, results);
  }
  // Hits equal in all three keys keep the order in which the raycasters added them, which makes
  // the top hit repeatable.
  std::stable_sort(results.begin(), results.end(),
                   [](const RaycastResult& a, const RaycastResult& b) {
                     // The layer outranks the order: a hit on layer 1 with order 0 comes before
                     // one on layer 0 with order 5.
                     if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
                     if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                     return a.depth > b.depth;
                   });
  return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found != pointers_.end() && found->second->pointerEnter;
}

bool EventSystem::IsScreenPointOverUI(const Vector2& screenPosition) const {
  return !RaycastAll(screenPosition).empty();
}

std::shared_ptr<PointerEventData> EventSystem::GetPointerEventData(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found == pointers_.end() ? nullptr : found->second;
}

bool EventSystem::IsPressed(int pointerId) const {
  // Looks up with find rather than the index operator, so asking about an unknown pointer adds no
  // entry.
  auto found = pressed_.find(pointerId);
  return found != pressed_.end() && found->second;
}

std::shared_ptr<PointerEventData> EventSystem::DataFor(int pointerId) {
  // Indexing makes an empty slot for a new id, which is filled at once, so the other methods can
  // follow a found pointer without a null test.
  std::shared_ptr<PointerEventData>& data = pointers_[pointerId];
  if (!data) {
    data = std::make_shared<PointerEventData>();
    data->pointerId = pointerId;
  }
  return data;
}

void EventSystem::UpdatePosition(PointerEventData& data, const Vector2& screenPosition) {
  // Must come before the position is overwritten, since the delta is measured from the old one.
  data.delta = screenPosition - data.position;
  data.position = screenPosition;
  std::vector<RaycastResult> hits = RaycastAll(screenPosition);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Moves the pointer's hover from the chain of objects above pointerEnter to the chain above
// newEnter, sending exits and enters only for the objects the two do not share. A null newEnter
// leaves everything.
void EventSystem::EnterAndExit(PointerEventData& data, const Ref<SceneObject>& newEnter) {
  if (!newEnter) {
    // Innermost first: up from the object entered last, then whatever else is still entered.
    std::vector<Ref<SceneObject>> left;
    for (Ref<Transform> t = data.pointerEnter ? data.pointerEnter->transform() : nullptr; t;
         t = t->parent()) {
      if (std::ranges::find(data.hovered, t->gameObject()) != data.hovered.end()) {
        left.push_back(t->gameObject());
      }
    }
    // Catches objects that were entered but are no longer above pointerEnter, such as after a
    // change of parent, so they still get their exit.
    for (const Ref<SceneObject>& object : data.hovered) {
      if (std::ranges::find(left, object) == left.end()) left.push_back(object);
    }
    // Emptied before the exits go out; the loop below runs over its own list, so handlers that
    // change hovered cannot disturb it.
    data.hovered.clear();
    for (const Ref<SceneObject>& object : left) {
      data.Reset();
      ExecuteEvents::Execute(object, data, EventTriggerType::PointerExit);
    }
    data.pointerEnter = nullptr;
    return;
  }
  if (data.pointerEnter == newEnter) return;

  // Leave the old chain up to (not including) the first object both chains share.
  Ref<SceneObject> common;
  // With a button and a label both under one panel, going from button to label finds the panel as
  // common: the button gets an exit, the label an enter, and the panel and all above it get
  // nothing. If nothing is shared, both loops run to their roots.
  for (Ref<Transform> t = data.pointerEnter ? data.pointerEnter->transform() : nullptr; t;
       t = t->parent()) {
    if (IsSelfOrAncestor(t->gameObject(), newEnter)) {
      common = t->gameObject();
      break;
    }
  }
  for (Ref<Transform> t = data.pointerEnter ? data.pointerEnter->transform() : nullptr; t;
       t = t->parent()) {
    Ref<SceneObject> object = t->gameObject();
    if (common && object == common) break;
    data.Reset();
    ExecuteEvents::Execute(object, data, EventTriggerType::PointerExit);
    std::erase(data.hovered, object);
  }
  // Switched between the two loops, so exit handlers still see the old object and enter handlers
  // see the new one.
  data.pointerEnter = newEnter;
  for (Ref<Transform> t = newEnter->transform(); t; t = t->parent()) {
    Ref<SceneObject> object = t->gameObject();
    if (common && object == common) break;
    data.Reset();
    ExecuteEvents::Execute(object, data, EventTriggerType::PointerEnter);
    data.hovered.push_back(object);
  }
}

void EventSystem::Press(int pointerId, const Vector2& screenPosition) {
  std::shared_ptr<PointerEventData> held = DataFor(pointerId);
  PointerEventData& data = *held;
  UpdatePosition(data, screenPosition);
  // The jump from the last known position to the press is no movement, so the handlers called from
  // here on see a zero delta.
  data.delta = Vector2::zero();
  pressed_[pointerId] = true;
  // The mouse and touch 0 both count as the primary pointer.
  if (pointerId == kMousePointerId || pointerId == 0) {
    primary_down_pending_ = true;
    primary_down_position_ = screenPosition;
  }
  Ref<SceneObject> target = data.pointerCurrentRaycast.gameObject;
  EnterAndExit(data, target);

  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = screenPosition;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.Reset();
  Ref<SceneObject> pressed = ExecuteEvents::ExecuteHierarchy(target, data,
                                                             EventTriggerType::PointerDown);
  // Without a down handler, the nearest click handler becomes the pressed object although it
  // received no event; it can still get the pointer up and the click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler(target, EventTriggerType::PointerClick);

  float now = Time::unscaledTime();
  if (pressed && pressed == data.pointerPress && now - data.clickTime < kDoubleClickTime) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = target;

  // The drag target is chosen once, at the press, and kept until the release, wherever the pointer
  // goes. Only a handler of Drag itself is found here, so one that handles just BeginDrag takes no
  // part.
  data.pointerDrag = ExecuteEvents::GetEventHandler(target, EventTriggerType::Drag);
  if (data.pointerDrag) {
    data.Reset();
    ExecuteEvents::Execute(data.pointerDrag, data, EventTriggerType::InitializePotentialDrag);
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  // A release at the last position has a zero delta and so neither starts nor continues a drag.
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging) {
    float threshold = static_cast<float>(pixel_drag_threshold_);
    // Compares squares to spare the root. With a threshold of 10, an offset of (6, 8) gives 100
    // and starts the drag, while (6, 7) gives 85 and does not.
    bool beyond = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
    if (data.useDragThreshold && !beyond) return;
    data.Reset();
    ExecuteEvents::Execute(data.pointerDrag, data, EventTriggerType::BeginDrag);
    data.dragging = true;
  }
  // For a button inside a scrolling list that takes the drag, the button gets its pointer up now
  // and the press is forgotten, so the release will not click it. An object that takes both press
  // and drag keeps its press.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    data.Reset();
    ExecuteEvents::Execute(data.pointerPress, data, EventTriggerType::PointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  data.Reset();
  ExecuteEvents::Execute(data.pointerDrag, data, EventTriggerType::Drag);
}

void EventSystem::Move(int pointerId, const Vector2& screenPosition) {
  // A touch exists only while it is down, so a move without a press is ignored and creates no
  // record.
  if (pointerId != kMousePointerId && !IsPressed(pointerId)) return;
  std::shared_ptr<PointerEventData> held = DataFor(pointerId);
  PointerEventData& data = *held;
  UpdatePosition(data, screenPosition);
  EnterAndExit(data, data.pointerCurrentRaycast.gameObject);
  if (IsPressed(pointerId)) ProcessDrag(data);
}

void EventSystem::Release(int pointerId, const Vector2& screenPosition) {
  if (!IsPressed(pointerId)) return;
  // Brings hover, top hit and drag up to the release point first. It has to run before the pressed
  // mark is erased, because Move ignores touches that are not pressed.
  Move(pointerId, screenPosition);
  std::shared_ptr<PointerEventData> held = DataFor(pointerId);
  PointerEventData& data = *held;
  pressed_.erase(pointerId);
  Ref<SceneObject> target = data.pointerCurrentRaycast.gameObject;

  data.Reset();
  ExecuteEvents::Execute(data.pointerPress, data, EventTriggerType::PointerUp);
  // Looked up from the object now under the pointer, so pressing a button's label and releasing on
  // its icon still finds the same button.
  Ref<SceneObject> clickHandler =
      ExecuteEvents::GetEventHandler(target, EventTriggerType::PointerClick);
  if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
    data.Reset();
    ExecuteEvents::Execute(data.pointerPress, data, EventTriggerType::PointerClick);
  } else if (data.pointerDrag && data.dragging) {
    data.Reset();
    ExecuteEvents::ExecuteHierarchy(target, data, EventTriggerType::Drop);
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  // End drag follows the drop, and dragging and pointerDrag are cleared only afterwards, so both
  // handlers can still read them.
  if (data.pointerDrag && data.dragging) {
    data.Reset();
    ExecuteEvents::Execute(data.pointerDrag, data, EventTriggerType::EndDrag);
  }
  data.dragging = false;
  data.pointerDrag = nullptr;

  if (pointerId != kMousePointerId) {
    // The exits go out before the record is erased, so handlers can still look the pointer up by
    // id.
    EnterAndExit(data, nullptr);
    pointers_.erase(pointerId);
  }
}

void EventSystem::Scroll(int pointerId, const Vector2& screenPosition,
                         const Vector2& scrollDelta) {
  std::shared_ptr<PointerEventData> held = DataFor(pointerId);
  PointerEventData& data = *held;
  UpdatePosition(data, screenPosition);
  EnterAndExit(data, data.pointerCurrentRaycast.gameObject);
  // Set for this dispatch only and zeroed after it, so later events of the pointer carry no old
  // scroll.
  data.scrollDelta = scrollDelta;
  data.Reset();
  ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject, data,
                                  EventTriggerType::Scroll);
  data.scrollDelta = Vector2::zero();
  // A touch that is not down would otherwise leave a hover behind that no release ends.
  if (pointerId != kMousePointerId && !IsPressed(pointerId)) {
    EnterAndExit(data, nullptr);
    pointers_.erase(pointerId);
  }
}

}  // namespace rt
