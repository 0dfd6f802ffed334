#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace Quillory {

// A row of rewards laid out by the horizontal layout group on its object.
class RewardContainer : public rt::Behaviour {
 public:
  // Puts the item at the end of the row, its local position, rotation and scale kept.
  void AddItem(const rt::Ref<rt::SceneObject>& item);
  // Turns off every layout group and size fitter on target (a scene object, or a component's
  // object) and under it, inactive ones included, so the rectangles stay where they are.
  // Anything else is left alone.
  static void DisableLayout(const rt::Ref<rt::Object>& target);
  // The spacing of the row's layout group; nothing without one.
  void SetSpacing(float value);
};

}  // namespace Quillory
