#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/math/color.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// Writes a progress bar's current and target numbers into its children "text_current" and
// "text_target" and gives them, and "text_symbol", the complete style (completeColor and their
// outline switched on) as the current number reaches the target. Nothing takes the style off.
class ProgressBarTextSetter : public rt::Behaviour {
 public:
  rt::Color notCompleteColor = rt::Color::white();
  rt::Color completeColor = rt::Color::white();

  // Both numbers in decimal; a current number of 0 gets no style, another one the complete
  // style, and the target and symbol get it too once current >= target.
  void SetTextStyle(int currentNumber, int targetNumber);

 protected:
  void Awake() override;

 private:
  void ApplyCompleteStyle(const rt::Ref<rt::Text>& text) const;

  rt::Ref<rt::Text> textCurrent;
  rt::Ref<rt::Text> textTarget;
  rt::Ref<rt::Text> textSymbol;
};

}  // namespace Quillory
