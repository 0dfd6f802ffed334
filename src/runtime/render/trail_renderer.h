#pragma once

#include <vector>

#include "runtime/math/vector3.h"
#include "runtime/render/renderer.h"

namespace rt {

// Draws the trail its object leaves: the world positions it passed, oldest first.
class TrailRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  const std::vector<Vector3>& positions() const { return positions_; }
  void AddPosition(const Vector3& position) { positions_.push_back(position); }
  // Forgets every position: the trail starts again from where the object is.
  void Clear() { positions_.clear(); }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace rt
