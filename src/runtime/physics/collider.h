#pragma once

#include "runtime/core/component.h"
#include "runtime/math/bounds.h"

namespace rt {

// Base of the 3D colliders the physics queries see. A collider is in the physics world while its
// object is active in the hierarchy; a disabled one stays there but no query reports it.
class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Triggers are reported unless a query leaves them out.
  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool trigger) { is_trigger_ = trigger; }
  // The world box holding the collider, from its object's current pose.
  virtual Bounds bounds() const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& other);

  // Tells the physics world the collider's own shape settings changed.
  void ShapeChanged();

  void HandleActivated() override;
  void HandleDeactivated() override;
  void HandleDestroyed() override;

 private:
  friend class PhysicsWorld;

  bool enabled_ = true;
  bool is_trigger_ = false;
  // Where the physics world keeps this collider; -1 while it is not there.
  int world_slot_ = -1;
};

}  // namespace rt
