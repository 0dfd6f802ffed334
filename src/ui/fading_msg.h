#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/ui/ui_components.h"

// Fades its object's UI text: from half alpha up to full over Lhs seconds, then, in the last
// Rhs seconds of Duration, down to 0, where it stays. Only the alpha of the colour changes.
class FadingMsg : public rt::Behaviour {
 public:
  float Lhs = 0.5f;
  float Rhs = 0.5f;
  float Duration = 1.0f;
  float TimeAcc = 0.0f;

  // Starts again with a new duration.
  void Reset(float val);

 protected:
  void Awake() override;
  void Update() override;

 private:
  rt::Ref<rt::Text> text_;
};
