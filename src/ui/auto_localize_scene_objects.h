#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"

namespace Quillory {

// Each time it is enabled, activates `zhs` and deactivates `others` when the user's stored
// language is "zh", and the reverse for any other language.
class AutoLocalizeSceneObjects : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::SceneObject>> zhs;
  std::vector<rt::Ref<rt::SceneObject>> others;

 protected:
  void OnEnable() override;
};

}  // namespace Quillory
