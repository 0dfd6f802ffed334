/*
 * Exposes the 3D and 2D physics queries, and the value and collider types that go with them, to
 * Lua scripts. OpenPhysicsBindings is the entry point: it sets up the physics types, then
 * registers the value and collider classes, then the query classes. Native queries report a hit
 * through a bool and an out parameter or through a testable result; the helpers here turn both
 * into a shared pointer that is empty on a miss, which scripts see as nil.
 */
#include <memory>

#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_2d.h"
#include "ui/game_util.h"

namespace Tessary {
namespace {

using Quillory::GameUtil;
using rt::lua::Class;
using rt::Physics;
using rt::Vector3;
using HitPtr = std::shared_ptr<rt::RaycastHit>;

// A hit for the scripts, or nil.
HitPtr Hit(bool hit, const rt::RaycastHit& found) {
  // Copies the hit to the heap, because the caller's local is gone by the time a script reads it.
  return hit ? std::make_shared<rt::RaycastHit>(found) : nullptr;
}

HitPtr Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask) {
  rt::RaycastHit hit;
  // Hit takes found by reference and copies it in its body, so the copy is made after the query
  // has filled hit, whichever argument is evaluated first.
  return Hit(Physics::Raycast(origin, direction, &hit, maxDistance, mask), hit);
}

void RegisterTypes(lua_State* L) {
  // size, min and max are bound with a getter alone; center and extents are bound as the data
  // members themselves.
  Class<rt::Bounds>("Bounds")
      .Constructor<Vector3, Vector3>()
      .Field("center", &rt::Bounds::center)
      .Field("extents", &rt::Bounds::extents)
      .Property("size", &rt::Bounds::size)
      .Property("min", &rt::Bounds::min)
      .Property("max", &rt::Bounds::max)
      .Register(L);
  Class<rt::RaycastHit>("RaycastHit")
      .Field("point", &rt::RaycastHit::point)
      .Field("normal", &rt::RaycastHit::normal)
      .Field("distance", &rt::RaycastHit::distance)
      .Field("collider", &rt::RaycastHit::collider)
      .Property("transform", &rt::RaycastHit::transform)
      .Register(L);
  Class<rt::Collider>("Collider")
      .Base<rt::Component>()
      .Property("enabled", &rt::Collider::enabled, &rt::Collider::SetEnabled)
      .Property("isTrigger", &rt::Collider::isTrigger, &rt::Collider::SetIsTrigger)
      .Property("bounds", &rt::Collider::bounds)
      .Register(L);
  // Names Collider as its base, so it comes after Collider's registration.
  Class<rt::BoxCollider>("BoxCollider")
      .Base<rt::Collider>()
      .Property("center", &rt::BoxCollider::center, &rt::BoxCollider::SetCenter)
      .Property("size", &rt::BoxCollider::size, &rt::BoxCollider::SetSize)
      .Register(L);
}

// The queries the scripts call: a hit or nil for the single forms, a list for the -All forms.
void RegisterPhysics(lua_State* L) {
  Class<Physics>("Physics")
      .Constant("DefaultRaycastLayers", Physics::DefaultRaycastLayers)
      .Constant("AllLayers", Physics::AllLayers)
      .Constant("IgnoreRaycastLayer", Physics::IgnoreRaycastLayer)
      .StaticProperty("queriesHitTriggers", &Physics::queriesHitTriggers,
                      &Physics::SetQueriesHitTriggers)
      .Static("Raycast", [](const Vector3& o, const Vector3& d) {
        // The shorter forms fill in the missing arguments: Raycast(o, d, 10) runs as Raycast(o, d,
        // 10, DefaultRaycastLayers), and leaving out the 10 as well gives kInfinity.
        return Raycast(o, d, Physics::kInfinity, Physics::DefaultRaycastLayers);
      })
      .Static("Raycast", [](const Vector3& o, const Vector3& d, float distance) {
        return Raycast(o, d, distance, Physics::DefaultRaycastLayers);
      })
      .Static("Raycast", &Raycast)
      .Static("RaycastAll",
              [](const Vector3& o, const Vector3& d, float distance, int mask) {
                return Physics::RaycastAll(rt::Ray(o, d), distance, mask);
              })
      .Static("BoxCast",
              [](const Vector3& center, const Vector3& half, const Vector3& direction,
                 const rt::Quaternion& orientation, float distance, int mask) {
                rt::RaycastHit hit;
                // The native call takes &hit before orientation, while scripts pass orientation
                // straight after direction.
                return Hit(Physics::BoxCast(center, half, direction, &hit, orientation, distance,
                                            mask),
                           hit);
              })
      .Static("BoxCastAll",
              [](const Vector3& center, const Vector3& half, const Vector3& direction,
                 const rt::Quaternion& orientation, float distance, int mask) {
                return Physics::BoxCastAll(center, half, direction, orientation, distance, mask);
              })
      .Register(L);
  Class<rt::RaycastHit2D>("RaycastHit2D")
      .Field("point", &rt::RaycastHit2D::point)
      .Field("normal", &rt::RaycastHit2D::normal)
      .Field("distance", &rt::RaycastHit2D::distance)
      .Field("collider", &rt::RaycastHit2D::collider)
      .Register(L);
  using Hit2D = std::shared_ptr<rt::RaycastHit2D>;
  auto hit2d = [](rt::RaycastHit2D hit) {
    // The 2D hit itself converts to bool, false meaning nothing was found; the test comes before
    // the move.
    return hit ? std::make_shared<rt::RaycastHit2D>(std::move(hit)) : Hit2D();
  };
  // The lambdas capture hit2d by value because they are called after this function has returned.
  // Unlike in Physics, Raycast has a two- and a four-argument form but none with three.
  Class<rt::Physics2D>("Physics2D")
      .StaticProperty("queriesHitTriggers", &rt::Physics2D::queriesHitTriggers,
                      &rt::Physics2D::SetQueriesHitTriggers)
      .Static("Raycast", [hit2d](const rt::Vector2& o, const rt::Vector2& d) {
        return hit2d(rt::Physics2D::Raycast(o, d));
      })
      .Static("Raycast", [hit2d](const rt::Vector2& o, const rt::Vector2& d, float distance,
                                 int mask) { return hit2d(rt::Physics2D::Raycast(o, d, distance, mask)); })
      .Static("OverlapPoint", [](const rt::Vector2& p) { return rt::Physics2D::OverlapPoint(p); })
      .Register(L);
  Class<GameUtil>("Quillory.GameUtil")
      .Static("CurrentRaycastObject", &GameUtil::CurrentRaycastObject)
      .Static("GetHitPosOnGround", &GameUtil::GetHitPosOnGround)
      .Static("GetScreenCenterPositionW", &GameUtil::GetScreenCenterPositionW)
      .Static("CastBounds", &GameUtil::CastBounds)
      .Static("CheckInScreen", &GameUtil::CheckInScreen)
      .Register(L);
}

}  // namespace

void OpenPhysicsBindings(lua_State* L) {
  rt::RegisterPhysicsTypes();
  RegisterTypes(L);
  RegisterPhysics(L);
}

}  // namespace Tessary
