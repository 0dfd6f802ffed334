/*
 * Shows a current and a target number in child texts that Awake finds by name, and marks progress
 * with a colour and an outline. A child or text that is missing leaves its reference empty and is
 * skipped. Styles are only added here, so a styled text keeps its look through later calls.
 */
#include "ui/progress_bar_text_setter.h"

#include <string>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/shadow.h"

namespace Quillory {
namespace {

rt::Ref<rt::Text> ChildText(const rt::Transform& parent, std::string_view name) {
  auto child = parent.Find(name);
  return child ? child->gameObject()->GetComponent<rt::Text>() : rt::Ref<rt::Text>();
}

}  // namespace

void ProgressBarTextSetter::Awake() {
  textCurrent = ChildText(*transform(), "text_current");
  textTarget = ChildText(*transform(), "text_target");
  textSymbol = ChildText(*transform(), "text_symbol");
}

void ProgressBarTextSetter::SetTextStyle(int currentNumber, int targetNumber) {
  if (textCurrent) textCurrent->SetText(std::to_string(currentNumber));
  if (textTarget) textTarget->SetText(std::to_string(targetNumber));
  // 0 of 5 styles nothing, 3 of 5 the current number alone, 5 of 5 all three texts.
  if (currentNumber == 0) return;
  ApplyCompleteStyle(textCurrent);
  if (currentNumber >= targetNumber) {
    ApplyCompleteStyle(textTarget);
    ApplyCompleteStyle(textSymbol);
  }
}

void ProgressBarTextSetter::ApplyCompleteStyle(const rt::Ref<rt::Text>& text) const {
  if (!text) return;
  text->SetColor(completeColor);
  if (auto outline = text->gameObject()->GetComponent<rt::Outline>()) outline->SetEnabled(true);
}

}  // namespace Quillory
