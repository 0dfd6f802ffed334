#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"

namespace Quillory {

// Holds back the object's skeleton (scene or UI) for a random number of seconds from start,
// so that copies of one animation do not move in step.
class SkeletonRandomDelay : public rt::Behaviour {
 public:
  float min = 0.0f;
  float max = 2.0f;
  // The delay drawn at start, in [min, max].
  float delay = 0.0f;
  // The component held back; left disabled when it has no skeleton data.
  rt::Ref<rt::Behaviour> heldComponent;

 protected:
  void Start() override { StartCoroutine(HoldBack()); }

 private:
  rt::Routine HoldBack();
};

}  // namespace Quillory
