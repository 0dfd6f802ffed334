/*
 * Disables the object's skeleton component, waits for the drawn delay and enables it again. The
 * scene skeleton comes first; the UI one is looked up only when that is missing or has no data.
 */
#include "ui/skeleton_random_delay.h"

#include "runtime/core/scene_object.h"
#include "runtime/math/random.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_graphic.h"

namespace Quillory {

rt::Routine SkeletonRandomDelay::HoldBack() {
  delay = rt::Random::Range(min, max);
  bool hasData = false;
  auto spine = gameObject()->GetComponent<rt::SkeletonAnimation>();
  if (spine && spine->valid()) {
    hasData = true;
    heldComponent = spine;
  } else {
    auto graphic = gameObject()->GetComponent<rt::SkeletonGraphic>();
    hasData = graphic && graphic->valid();
    heldComponent = graphic;
  }
  if (heldComponent) heldComponent->SetEnabled(false);
  if (!hasData) co_return;
  co_yield rt::WaitForSeconds{delay};
  // Tested again because the component may have been destroyed during the wait.
  if (heldComponent) heldComponent->SetEnabled(true);
}

}  // namespace Quillory
