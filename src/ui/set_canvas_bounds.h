#pragma once

#include "runtime/core/behaviour.h"

namespace Quillory {

// On its first frame fits its own UI rectangle's anchors to the safe area of the screen. A
// screen with an empty side leaves the anchors as they are.
class SetCanvasBounds : public rt::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Quillory
