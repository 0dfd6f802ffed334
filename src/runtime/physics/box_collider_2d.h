#pragma once

#include "runtime/core/component.h"
#include "runtime/math/vector2.h"

namespace rt {

// A 2D box of its object's plane (x, y) for the 2D physics queries: its size and its offset from
// the object's position, in the object's local units, turned by the object's z rotation. In the
// 2D world while its object is active in the hierarchy.
class BoxCollider2D : public Component {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D& other);
  ~BoxCollider2D() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool trigger) { is_trigger_ = trigger; }
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size);
  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& offset);

 protected:
  void HandleActivated() override;
  void HandleDeactivated() override;
  void HandleDestroyed() override;

 private:
  friend class PhysicsWorld;

  bool enabled_ = true;
  bool is_trigger_ = false;
  Vector2 size_ = Vector2::one();
  Vector2 offset_;
  int world_slot_ = -1;
};

// Registers the colliders with the type registry and makes them addable ("rt.BoxCollider2D",
// "rt.BoxCollider").
// Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace rt
