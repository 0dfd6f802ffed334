/*
 * Adds up frame time and turns it into the text's alpha, writing the colour back only during the
 * two fades.
 */
#include "ui/fading_msg.h"

#include <algorithm>

#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

void FadingMsg::Reset(float val) {
  TimeAcc = 0.0f;
  Duration = val;
}

void FadingMsg::Awake() { text_ = gameObject()->GetComponent<rt::Text>(); }

void FadingMsg::Update() {
  TimeAcc += rt::Time::deltaTime();
  if (!text_) return;
  float t = TimeAcc;
  rt::Color color = text_->color();
  if (t < Lhs) {
    // With Lhs 0.5, t 0.25 gives alpha 0.75.
    color.a = 0.5f + 0.5f * t / Lhs;
  } else if (t > Duration - Rhs) {
    // With Duration 1 and Rhs 0.5, t 0.75 gives alpha 0.5; max keeps it at 0 past the end.
    color.a = std::max(0.0f, 1.0f - (t - (Duration - Rhs)) / Rhs);
  } else {
    return;
  }
  text_->SetColor(color);
}
