#include "runtime/physics/box_collider_2d.h"

#include <mutex>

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
    ComponentAdders::Register<BoxCollider2D>();
  });
}

}  // namespace rt
