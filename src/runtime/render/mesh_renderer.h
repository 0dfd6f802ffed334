#pragma once

#include "runtime/render/renderer.h"

namespace rt {

// Draws the mesh its object's other components build; they tell it the mesh's box in the
// object's local space.
class MeshRenderer : public Renderer {
 public:
  const Bounds& localBounds() const { return local_bounds_; }
  void SetLocalBounds(const Bounds& bounds) { local_bounds_ = bounds; }
  Bounds bounds() const override;

 private:
  Bounds local_bounds_;
};

}  // namespace rt
