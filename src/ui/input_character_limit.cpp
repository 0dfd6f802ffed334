/*
 * Cuts an input field's text to a width budget when editing ends or its value changes, then hands
 * the cut text to the matching callback. Both handlers ignore the value they are given:
 * GetCodingResult reads the field itself, so `inputField` must be set first, which Awake does.
 */
#include "ui/input_character_limit.h"

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/text_units.h"

namespace {

bool IsWide(char32_t codePoint, InputCharacterLimit::CodingType type) {
  switch (type) {
    case InputCharacterLimit::CodingType::UTF8:
    case InputCharacterLimit::CodingType::GB:
      return codePoint >= 0x80;
    case InputCharacterLimit::CodingType::ASCII:
      return codePoint >= 0x80 || codePoint == U'?';
    case InputCharacterLimit::CodingType::Unicode:
      return codePoint >= 0x100;
  }
  return false;
}

}  // namespace

void InputCharacterLimit::Awake() {
  inputField = gameObject()->GetComponent<rt::InputField>();
  if (!inputField) {
    rt::Debug::LogError("input field is null!!!");
    return;
  }
  // The listener holds only a weak reference, so a notification after this component is gone does
  // nothing.
  rt::Ref<InputCharacterLimit> self = rt::Ref<InputCharacterLimit>(this).Weak();
  end_edit_listener_ = inputField->onEndEdit().AddListener([self](const std::string& value) {
    if (self) self->OnEndEdit(value);
  });
  rt::Debug::Log("BYTE_LIMIT:" + std::to_string(BYTE_LIMIT));
}

void InputCharacterLimit::OnDestroy() {
  if (inputField) inputField->onEndEdit().RemoveListener(end_edit_listener_);
}

std::string InputCharacterLimit::GetCodingResult(CodingType type) const {
  bool known = type == CodingType::UTF8 || type == CodingType::ASCII ||
               type == CodingType::Unicode || type == CodingType::GB;
  if (!inputField || !known) return {};
  // A negative limit counts as 0, which yields the empty text.
  int limit = BYTE_LIMIT < 0 ? 0 : BYTE_LIMIT;
  // Every UTF-16 unit is at least 1 wide, so text past limit + 1 units can never fit and need not
  // be measured.
  std::string head = rt::CutToUtf16Units(inputField->text(), static_cast<std::size_t>(limit) + 1);
  int width = 0;
  std::size_t end = 0;
  for (const rt::TextCharacter& character : rt::SplitCharacters(head)) {
    int unitWidth = IsWide(character.codePoint, type) ? 2 : 1;
    // A character beyond the basic plane is two UTF-16 units, each wide.
    int characterWidth = character.utf16Units() == 2 ? 4 : unitWidth;
    // With limit 10 and UTF8, "abc" and four Chinese characters reach 3 + 2 + 2 + 2 = 9; the
    // fourth would make 11, so the result stops at width 9.
    if (width + characterWidth > limit) break;
    width += characterWidth;
    end = character.end;
  }
  std::string result = head.substr(0, end);
  if (type == CodingType::UTF8) rt::Debug::Log("CodingByUTF8:" + result);
  return result;
}

void InputCharacterLimit::OnEndEdit(const std::string& /*value*/) {
  std::string cut = GetCodingResult(codingType);
  if (inputField) inputField->SetTextWithoutNotify(cut);
  onEndEditCallBack.Invoke(cut);
}

void InputCharacterLimit::OnChangedValue(const std::string& value) {
  rt::Debug::Log("InputCharcterLimit.OnChagedValue:" + value);
  std::string cut = GetCodingResult(codingType);
  if (inputField) inputField->SetTextWithoutNotify(cut);
  onChangeValueCallBack.Invoke(cut);
}
