/*
 * Holds an editable text and its focus. Text changes pass through one method that applies the
 * limit, ignores results equal to the current text and notifies last; focus decides whether typed
 * text is accepted and when an edit ends.
 */
#include "runtime/ui/input_field.h"

#include "runtime/ui/text_units.h"

namespace rt {

InputField::InputField(const InputField& other)
    : Selectable(other), text_(other.text_), character_limit_(other.character_limit_) {}

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::Set(std::string_view text, bool notify) {
  // Built as a separate string because text may be a view of text_ itself, as in
  // SetCharacterLimit.
  std::string limited = character_limit_ > 0
                            ? CutToUtf16Units(text, static_cast<std::size_t>(character_limit_))
                            : std::string(text);
  if (limited == text_) return;
  text_ = std::move(limited);
  if (notify) on_value_changed_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  character_limit_ = limit < 0 ? 0 : limit;
  Set(text_, false);
}

void InputField::ActivateInputField() {
  if (isActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again raises no second one.
  focused_ = false;
  // A copy, so a listener that sets the text does not alter the argument.
  std::string text = text_;
  on_end_edit_.Invoke(text);
}

void InputField::Append(std::string_view typed) {
  if (!focused_ || !IsInteractable()) return;
  // At limit 5, typing "!" after "hello" is cut back to "hello" and raises no event.
  SetText(text_ + std::string(typed));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace rt
