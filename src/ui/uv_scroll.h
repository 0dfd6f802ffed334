#pragma once

#include <vector>

#include "runtime/assets/material.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/vector2.h"

namespace Quillory {

// Scrolls each material's main texture vertically with the game's time, keeping the
// horizontal offset it had at start.
class UVScroll : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::Material>> materials;
  // Texture units per second, one per material; a material without one stays where it is.
  std::vector<float> speedsY;
  // One per material, made at start.
  std::vector<rt::Vector2> offsets;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Quillory
