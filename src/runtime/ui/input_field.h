#pragma once

#include <string>
#include <string_view>

#include "runtime/core/event.h"
#include "runtime/ui/selectable.h"

namespace rt {

// An editable UI text. A click focuses it; typed text is appended while it is focused; losing
// the focus ends the edit. The character limit counts UTF-16 units, as the UI counts characters,
// and cuts only between characters (never inside a surrogate pair); 0 means no limit.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  InputField() = default;
  // A copy starts without listeners and without the focus.
  InputField(const InputField& other);

  const std::string& text() const { return text_; }
  // Cut to the limit; a change calls onValueChanged with the new text.
  void SetText(std::string_view text);
  // The same without calling onValueChanged.
  void SetTextWithoutNotify(std::string_view text);
  int characterLimit() const { return character_limit_; }
  // Negative limits count as 0; the text is cut to a new limit at once, without events.
  void SetCharacterLimit(int limit);

  Event<const std::string&>& onValueChanged() { return on_value_changed_; }
  Event<const std::string&>& onEndEdit() { return on_end_edit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit: onEndEdit with the text, when the field was focused.
  void DeactivateInputField();
  // Keyboard input: appended while focused and interactable, then cut to the limit.
  void Append(std::string_view typed);

  // A left click focuses the field.
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool notify);

  std::string text_;
  int character_limit_ = 0;
  bool focused_ = false;
  Event<const std::string&> on_value_changed_;
  Event<const std::string&> on_end_edit_;
};

}  // namespace rt
