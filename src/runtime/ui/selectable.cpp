/*
 * Turns pointer events and the interactable flag into a selection state, and that state into a
 * tint on the target graphic. The handlers only record whether the pointer is inside or down;
 * currentSelectionState derives the state afresh on each call, and Evaluate starts the fade to its
 * colour. Code here that changes an input of the state must therefore call Evaluate afterwards.
 */
#include "runtime/ui/selectable.h"

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_components.h"

namespace rt {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  Evaluate();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  if (!gameObject()) return true;
  // Walks up from the control's own object. Disabled groups neither forbid nor stop the walk, and
  // the other groups on an object are still checked after one that ignores its parents.
  for (Ref<Transform> t = transform(); t; t = t->parent()) {
    bool stop = false;
    for (const Ref<CanvasGroup>& group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable()) return false;
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) break;
  }
  return true;
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  Evaluate();
}

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
  target_graphic_ = graphic;
  Evaluate();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: disabled hides a press, and a press hides the highlight, so a held
  // control still shows as pressed after the pointer leaves it.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointer_down_) return SelectionState::Pressed;
  if (pointer_inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  pointer_down_ = true;
  Evaluate();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // Does not ask IsInteractable, so a control disabled while held still drops its press.
  if (eventData.button != PointerEventData::InputButton::Left) return;
  pointer_down_ = false;
  Evaluate();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
  // Recorded even when not interactable, so the highlight is right once the control can be used
  // again.
  pointer_inside_ = true;
  Evaluate();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
  pointer_inside_ = false;
  Evaluate();
}

void Selectable::Awake() {
  if (!target_graphic_ && gameObject()) target_graphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Both flags are cleared so that enabling the control again does not show an old press or
  // highlight.
  pointer_down_ = false;
  pointer_inside_ = false;
  Evaluate();
}

void Selectable::Evaluate() {
  if (transition_ != Transition::ColorTint || !target_graphic_) return;
  Color tint;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      tint = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      break;
  }
  tint = tint * colors_.colorMultiplier;
  target_graphic_->CrossFadeColor(tint, colors_.fadeDuration, true, true);
}

}  // namespace rt
