#include "runtime/physics/box_collider_2d.h"

#include <mutex>

#include "runtime/physics/box_collider.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

void RegisterPhysicsTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::Register<BoxCollider2D>("rt.BoxCollider2D")
        .Property("enabled", &BoxCollider2D::enabled, &BoxCollider2D::SetEnabled)
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize)
        .Property("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset);
    TypeRegistry::Register<Collider>("rt.Collider")
        .Property("enabled", &Collider::enabled, &Collider::SetEnabled)
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    TypeRegistry::Register<BoxCollider>("rt.BoxCollider")
        .Base<Collider>()
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    ComponentAdders::Register<BoxCollider2D>();
    ComponentAdders::Register<BoxCollider>();
  });
}

}  // namespace rt
