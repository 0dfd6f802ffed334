#pragma once

#include "runtime/assets/material_properties.h"

namespace rt {

// Property values a renderer draws with on top of its materials' own, without changing the
// materials: a renderer keeps a copy of the block it was given.
class MaterialPropertyBlock : public MaterialProperties {
 public:
  bool isEmpty() const { return empty(); }
};

}  // namespace rt
