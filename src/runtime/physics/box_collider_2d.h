#pragma once

#include "runtime/core/component.h"
#include "runtime/math/vector2.h"

namespace rt {

// A 2D box of its object's plane for physics queries: its size and its offset from the object's
// position, in the object's local units.
class BoxCollider2D : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }
  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& offset) { offset_ = offset; }

 private:
  bool enabled_ = true;
  Vector2 size_ = Vector2::one();
  Vector2 offset_;
};

// Registers the colliders with the type registry and makes them addable ("rt.BoxCollider2D",
// "rt.BoxCollider").
// Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace rt
