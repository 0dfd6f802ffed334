#pragma once

#include "runtime/core/behaviour.h"

// Marks a speaker for speech bubbles: the bubble hangs OffsetX, OffsetY world units from it.
class TalkMsgLocator : public rt::Behaviour {
 public:
  float OffsetX = 0.0f;
  float OffsetY = 0.0f;
};
