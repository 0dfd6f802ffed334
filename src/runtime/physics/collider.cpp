/*
 * Puts a 3D collider into the physics world on activation and takes it out on deactivation,
 * destruction or destructor.
 */
#include "runtime/physics/collider.h"

#include "runtime/physics/physics_world.h"

namespace rt {

// world_slot_ stays -1, as the copy has not been added yet.
Collider::Collider(const Collider& other)
    : Component(other), enabled_(other.enabled_), is_trigger_(other.is_trigger_) {}

Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

void Collider::ShapeChanged() { PhysicsWorld::Get().MarkChanged(); }

void Collider::HandleActivated() { PhysicsWorld::Get().Add(this); }

void Collider::HandleDeactivated() { PhysicsWorld::Get().Remove(this); }

void Collider::HandleDestroyed() { PhysicsWorld::Get().Remove(this); }

}  // namespace rt
