#pragma once

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/event.h"
#include "runtime/ui/input_field.h"

// Cuts an input field's text to a width budget in which wide characters count 2 and others 1.
// What counts as wide depends on the coding type. Characters are UTF-16 units, as the field
// counts them; a character outside the basic plane is two wide units and is kept or dropped
// whole, never cut in half.
class InputCharacterLimit : public rt::Behaviour {
 public:
  enum class CodingType { UTF8 = 1, ASCII = 2, Unicode = 3, GB = 4 };

  // The field's text cut to the budget: first to BYTE_LIMIT + 1 units, then up to the first
  // character that would take the width over BYTE_LIMIT. Wide: UTF8 and GB (the platform's text
  // encoding is UTF-8), more than one byte in UTF-8; ASCII, not ASCII or "?"; Unicode, from
  // U+0100 up. Another type gives the empty text.
  std::string GetCodingResult(CodingType type) const;
  // The field's text becomes the cut text, then onEndEditCallBack with it.
  void OnEndEdit(const std::string& value);
  // The same with onChangeValueCallBack, for the content to bind to the field's value changes.
  // The field's text is set without raising its value change again.
  void OnChangedValue(const std::string& value);

  int BYTE_LIMIT = 10;
  CodingType codingType = CodingType::UTF8;
  rt::Ref<rt::InputField> inputField;
  rt::Event<const std::string&> onChangeValueCallBack;
  rt::Event<const std::string&> onEndEditCallBack;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::uint64_t end_edit_listener_ = 0;
};
