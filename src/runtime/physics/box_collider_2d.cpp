/*
 * Ties a 2D box to the 2D physics world: activation adds it, the ways it can go away remove it,
 * and a new size or offset marks the world changed. Also registers the 2D and 3D collider types by
 * name.
 */
#include "runtime/physics/box_collider_2d.h"

#include <mutex>

#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics_world.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

// world_slot_ is left at -1, because the copy is not in the world; taking over the original's
// value would make it claim the original's place.
BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Component(other),
      enabled_(other.enabled_),
      is_trigger_(other.is_trigger_),
      size_(other.size_),
      offset_(other.offset_) {}

// Deactivation, destruction and this destructor can each call Remove for the same collider, so
// Remove has to accept one that is already out.
BoxCollider2D::~BoxCollider2D() { PhysicsWorld::Get2D().Remove(this); }

void BoxCollider2D::SetSize(const Vector2& size) {
  size_ = size;
  PhysicsWorld::Get2D().MarkChanged();
}

void BoxCollider2D::SetOffset(const Vector2& offset) {
  offset_ = offset;
  PhysicsWorld::Get2D().MarkChanged();
}

void BoxCollider2D::HandleActivated() { PhysicsWorld::Get2D().Add(this); }
void BoxCollider2D::HandleDeactivated() { PhysicsWorld::Get2D().Remove(this); }
void BoxCollider2D::HandleDestroyed() { PhysicsWorld::Get2D().Remove(this); }

void RegisterPhysicsTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::Register<BoxCollider2D>("rt.BoxCollider2D")
        .Property("enabled", &BoxCollider2D::enabled, &BoxCollider2D::SetEnabled)
        .Property("isTrigger", &BoxCollider2D::isTrigger, &BoxCollider2D::SetIsTrigger)
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize)
        .Property("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset);
    TypeRegistry::Register<Collider>("rt.Collider")
        .Property("enabled", &Collider::enabled, &Collider::SetEnabled)
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    TypeRegistry::Register<BoxCollider>("rt.BoxCollider")
        .Base<Collider>()
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    // Collider itself is not made addable: its bounds() is pure virtual, so no instance of it can
    // exist.
    ComponentAdders::Register<BoxCollider2D>();
    ComponentAdders::Register<BoxCollider>();
  });
}

}  // namespace rt
