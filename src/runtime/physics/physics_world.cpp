/*
 * Answers ray and box-cast queries by letting a Bullet AABB tree pick candidates and then deciding
 * on them with exact oriented-box maths. An added collider gets an Entry on the heap, and the slot
 * number kept in the collider ties the two together. Queries call Sync first, which recomputes the
 * boxes from the transforms and moves the changed ones in the tree. TraverseRay then hands each
 * candidate to a lambda that runs RayBox or SweepBox on the box stored in the Entry, applies the
 * filter and records the hit.
 */
#include "runtime/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/box_collider_2d.h"

namespace rt {
namespace {

// Smallest component of a direction along an axis that is still divided by. Below it the motion
// counts as parallel to that pair of faces, and position alone decides.
constexpr float kParallel = 1e-8f;
// Half the depth of a 2D box: through every plane a 2D query can use.
constexpr float kFlatDepth = 1e6f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }

// A box in world space with its axes spelled out, as the exact tests use it.
struct OrientedBox {
  Vector3 center;
  Vector3 axis[3];
  float half[3];

  // The rotation must have unit length, so that a dot product with an axis is a distance in world
  // units. The half extents must not be negative, since Clamp hands -half and half to std::clamp
  // as its bounds.
  static OrientedBox From(const Vector3& center, const Quaternion& rotation,
                          const Vector3& halfExtents) {
    OrientedBox box;
    box.center = center;
    box.axis[0] = rotation * Vector3::right();
    box.axis[1] = rotation * Vector3::up();
    box.axis[2] = rotation * Vector3::forward();
    box.half[0] = halfExtents.x;
    box.half[1] = halfExtents.y;
    box.half[2] = halfExtents.z;
    return box;
  }

  // Half the length of the box's shadow on l, for l of length 1. A box with half extents 1, 1, 1
  // turned 45 degrees about z reaches 0.707 + 0.707 + 0 = 1.414 along x.
  float RadiusAlong(const Vector3& l) const {
    return half[0] * std::abs(Vector3::Dot(axis[0], l)) +
           half[1] * std::abs(Vector3::Dot(axis[1], l)) +
           half[2] * std::abs(Vector3::Dot(axis[2], l));
  }
  // The world-axis half extents of the box.
  Vector3 AabbHalf() const {
    return {RadiusAlong(Vector3::right()), RadiusAlong(Vector3::up()),
            RadiusAlong(Vector3::forward())};
  }
  bool Contains(const Vector3& point) const {
    const Vector3 d = point - center;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(Vector3::Dot(d, axis[i])) > half[i]) return false;
    }
    return true;
  }
  // The point of the box nearest to point.
  Vector3 Clamp(const Vector3& point) const {
    const Vector3 d = point - center;
    Vector3 result = center;
    for (int i = 0; i < 3; ++i) {
      result += axis[i] * std::clamp(Vector3::Dot(d, axis[i]), -half[i], half[i]);
    }
    return result;
  }
  // The corner furthest along direction.
  Vector3 Support(const Vector3& direction) const {
    Vector3 result = center;
    for (int i = 0; i < 3; ++i) {
      // An axis at right angles to direction takes its positive side, so a face-on contact yields
      // one corner of the face and not its middle.
      result += axis[i] * (Vector3::Dot(axis[i], direction) >= 0.0f ? half[i] : -half[i]);
    }
    return result;
  }
};

// One collider in a world: a box collider (3D world) or a 2D box (2D world).
struct Entry {
  // AddEntry sets exactly one of these two pointers. The entry does not own the collider, so the
  // collider has to be removed from the world before it dies.
  BoxCollider* collider = nullptr;
  BoxCollider2D* collider2d = nullptr;
  // Points at the collider's own world_slot_, so RemoveSlot can renumber an entry it moves without
  // knowing the collider's type.
  int* slot = nullptr;
  btCollisionObject object;
  std::unique_ptr<btBoxShape> shape;
  OrientedBox box{};
  Vector3 halfExtents;
};

// Entry distance of a ray into the box, with the normal of the face it enters; false when it
// misses the box, leaves it behind the origin, or starts inside it.
bool RayBox(const Vector3& origin, const Vector3& direction, float maxDistance,
            const OrientedBox& box, float* distance, Vector3* normal) {
  // Each axis gives the stretch of the ray between its two faces, and the ray is in the box from
  // the latest entry to the earliest exit. With half extent 1 around x = 0 and a ray from x = -5
  // along +x, o = -5 and d = 1 give t1 = 4 and t2 = 6, so the distance is 4 and the normal -x.
  const Vector3 rel = origin - box.center;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  bool inside = true;
  Vector3 enterNormal;
  for (int i = 0; i < 3; ++i) {
    const float o = Vector3::Dot(rel, box.axis[i]);
    const float d = Vector3::Dot(direction, box.axis[i]);
    if (std::abs(o) > box.half[i]) inside = false;
    if (std::abs(d) < kParallel) {
      if (std::abs(o) > box.half[i]) return false;
      continue;
    }
    float t1 = (-box.half[i] - o) / d;
    float t2 = (box.half[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterNormal = d > 0.0f ? -box.axis[i] : box.axis[i];
    }
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // A negative enter without inside means the box lies behind the origin. An origin exactly on the
  // surface counts as inside.
  if (inside || enter < 0.0f || enter > maxDistance) return false;
  *distance = enter;
  *normal = enterNormal;
  return true;
}

enum class SweepResult { Miss, Overlap, Hit };

// Where box a, moving along direction, first touches box b: separating-axis intervals over the
// fifteen axes of two boxes.
SweepResult SweepBox(const OrientedBox& a, const Vector3& direction, float maxDistance,
                     const OrientedBox& b, float* distance, Vector3* normal, Vector3* point) {
  Vector3 axes[15];
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = a.axis[i];
  for (int i = 0; i < 3; ++i) axes[count++] = b.axis[i];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const Vector3 c = Vector3::Cross(a.axis[i], b.axis[j]);
      const float length = c.magnitude();
      // Nearly parallel edges give a cross product too short to normalize well, and the face axes
      // cover that case. Axes need length 1 because one of them may be returned as the normal.
      if (length > 1e-4f) axes[count++] = c / length;
    }
  }
  const Vector3 between = b.center - a.center;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector3 enterAxis = -direction;
  for (int k = 0; k < count; ++k) {
    const Vector3& l = axes[k];
    const float p = Vector3::Dot(between, l);
    const float q = Vector3::Dot(direction, l);
    const float r = a.RadiusAlong(l) + b.RadiusAlong(l);
    if (std::abs(q) < kParallel) {
      if (std::abs(p) > r) return SweepResult::Miss;
      continue;
    }
    // The shadows overlap while the center gap p, shrinking by q per unit travelled, stays within
    // the summed radii r. A cast box of half extent 0.5 at x = 0 moving along +x towards one of
    // half extent 1 at x = 5 has p = 5, q = 1, r = 1.5, so t1 = 3.5 and t2 = 6.5.
    float t1 = (p - r) / q;
    float t2 = (p + r) / q;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = q > 0.0f ? -l : l;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return SweepResult::Miss;
  }
  // Boxes that parted before the start have a negative enter too and would pass for an overlap if
  // exit were not checked first. Boxes that just touch at the start count as overlapping.
  if (exit < 0.0f) return SweepResult::Miss;
  if (enter <= 0.0f) return SweepResult::Overlap;
  if (enter > maxDistance) return SweepResult::Miss;
  // Moves the cast box to the moment of contact and pulls its leading corner onto b. In the
  // example above that corner is at x = 3.5 + 0.5 = 4, on the near face of b.
  OrientedBox moved = a;
  moved.center = a.center + direction * enter;
  *distance = enter;
  *normal = enterAxis;
  *point = b.Clamp(moved.Support(-enterAxis));
  return SweepResult::Hit;
}

template <class C>
bool PassesFilter(const C* collider, const PhysicsWorld::Filter& filter) {
  // Reads the collider's present state, so a change of enabled, trigger or layer counts in the
  // next query without a Sync.
  if (!collider->enabled()) return false;
  if (collider->isTrigger() && !filter.hitTriggers) return false;
  Ref<SceneObject> go = collider->gameObject();
  // Layer 3 tests bit 1 << 3 = 8 of the mask. A collider without an object does not pass.
  return go && (filter.layerMask & (1 << go->layer())) != 0;
}

bool Passes(const Entry& entry, const PhysicsWorld::Filter& filter) {
  return entry.collider ? PassesFilter(entry.collider, filter)
                        : PassesFilter(entry.collider2d, filter);
}

// Flattens the box into the plane: the center goes to z = 0 and only the transform's z angle turns
// it. The absolute values keep half extents positive when a scale mirrors the box, so size 2 by 4
// with scale -3, 1 gives 3 and 2. Without a transform the offset is the world position.
BoxCollider::WorldBox WorldBoxOf(const BoxCollider2D& box) {
  const Vector2 size = box.size();
  const Vector2 offset = box.offset();
  Ref<Transform> t = box.transform();
  if (!t) {
    return {Vector3(offset.x, offset.y, 0.0f), Quaternion::identity(),
            Vector3(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, kFlatDepth)};
  }
  const Vector3 scale = t->lossyScale();
  Vector3 center = t->TransformPoint(Vector3(offset.x, offset.y, 0.0f));
  center.z = 0.0f;
  return {center, Quaternion::Euler(Vector3(0.0f, 0.0f, t->eulerAngles().z)),
          Vector3(std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                  kFlatDepth)};
}

BoxCollider::WorldBox WorldBoxOf(const Entry& entry) {
  return entry.collider ? entry.collider->worldBox() : WorldBoxOf(*entry.collider2d);
}

// Visits the entries whose boxes the ray (widened by a box's half extents) passes, nearest
// node first as the tree gives them.
template <class Visit>
struct TreeRay : btBroadphaseRayCallback {
  explicit TreeRay(const Vector3& direction, float length, Visit& visit_) : visit(visit_) {
    // The broadphase reads these inherited fields and does not derive them from the end points, so
    // they must be set before rayTest. A zero component gets a large number in place of a division
    // by zero.
    m_rayDirectionInverse.setValue(
        direction.x == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction.x,
        direction.y == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction.y,
        direction.z == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction.z);
    m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
    m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
    m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Relies on AddEntry having stored the Entry in the object's user pointer; an object put into
    // the world any other way would break this cast.
    visit(*static_cast<Entry*>(object->getUserPointer()));
    return true;
  }
  Visit& visit;
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  // Held by pointer because Bullet keeps the address of each object, which must not change when
  // the vector grows.
  std::vector<std::unique_ptr<Entry>> entries;

  // How far a query must reach to pass every collider from origin: the distance to the far
  // corner of the tree's box, plus the query box's reach.
  float Reach(const Vector3& origin, float extra) {
    btVector3 lo;
    btVector3 hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const Vector3 far(std::max(std::abs(lo.x() - origin.x), std::abs(hi.x() - origin.x)),
                      std::max(std::abs(lo.y() - origin.y), std::abs(hi.y() - origin.y)),
                      std::max(std::abs(lo.z() - origin.z), std::abs(hi.z() - origin.z)));
    return far.magnitude() + extra + 1.0f;
  }

  template <class Visit>
  void TraverseRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                   const Vector3& reach, Visit& visit) {
    if (entries.empty()) return;
    // With an infinite maxDistance, a zero direction component times the length would be NaN; the
    // reach keeps the end point finite without losing a collider.
    const float length = std::min(maxDistance, Reach(origin, reach.magnitude()));
    // Written as a negation so that a NaN length is turned away along with a negative one.
    if (!(length >= 0.0f)) return;
    TreeRay<Visit> callback(direction, length, visit);
    broadphase.rayTest(ToBt(origin), ToBt(origin + direction * length), callback,
                       ToBt(-reach), ToBt(reach));
  }
};

PhysicsWorld::PhysicsWorld(bool flat) : impl_(std::make_unique<Impl>()), flat_(flat) {}

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* world = new PhysicsWorld(false);
  return *world;
}

PhysicsWorld& PhysicsWorld::Get2D() {
  static PhysicsWorld* world = new PhysicsWorld(true);
  return *world;
}

btCollisionWorld* PhysicsWorld::bulletWorld() {
  Sync();
  return &impl_->world;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->entries.size()); }

template <class C>
void PhysicsWorld::AddEntry(C* collider) {
  // A slot of 0 or more means the collider is already in, so adding it again changes nothing.
  if (collider->world_slot_ >= 0) return;
  auto entry = std::make_unique<Entry>();
  if constexpr (std::is_same_v<C, BoxCollider2D>) {
    entry->collider2d = collider;
  } else {
    entry->collider = collider;
  }
  entry->slot = &collider->world_slot_;
  entry->object.setUserPointer(entry.get());
  // A placeholder size: changed_ makes the next Sync give the entry its real shape and pose.
  entry->shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
  entry->shape->setMargin(0.0f);
  entry->object.setCollisionShape(entry->shape.get());
  collider->world_slot_ = static_cast<int>(impl_->entries.size());
  impl_->world.addCollisionObject(&entry->object);
  impl_->entries.push_back(std::move(entry));
  changed_ = true;
}

void PhysicsWorld::Add(Collider* collider) {
  if (auto* box = dynamic_cast<BoxCollider*>(collider); box && !flat_) AddEntry(box);
}

void PhysicsWorld::Add(BoxCollider2D* collider) {
  if (flat_) AddEntry(collider);
}

// The slot is an index into one world's entries, so a collider must be removed from the world it
// was added to.
void PhysicsWorld::Remove(Collider* collider) { RemoveSlot(&collider->world_slot_); }

void PhysicsWorld::Remove(BoxCollider2D* collider) { RemoveSlot(&collider->world_slot_); }

void PhysicsWorld::RemoveSlot(int* slot_of) {
  const int slot = *slot_of;
  if (slot < 0) return;
  auto& entries = impl_->entries;
  // Bullet holds a bare pointer to the object, so it must let go before the entry is freed.
  impl_->world.removeCollisionObject(&entries[static_cast<std::size_t>(slot)]->object);
  *slot_of = -1;
  // Fills the hole with the last entry: of four entries with slot 1 removed, entry 3 moves to 1
  // and its collider is told so. When the removed entry is itself the last, writing the slot back
  // would undo the -1 set above.
  if (static_cast<std::size_t>(slot) + 1 != entries.size()) {
    entries[static_cast<std::size_t>(slot)] = std::move(entries.back());
    *entries[static_cast<std::size_t>(slot)]->slot = slot;
  }
  entries.pop_back();
}

void PhysicsWorld::Sync() {
  // Read before the loop and stored after it, so a transform that changes meanwhile makes the next
  // Sync run again.
  const std::uint64_t transforms = Transform::changeCount();
  if (!changed_ && transforms == synced_transforms_) return;
  for (const std::unique_ptr<Entry>& entry : impl_->entries) {
    const BoxCollider::WorldBox box = WorldBoxOf(*entry);
    const OrientedBox oriented = OrientedBox::From(box.center, box.rotation, box.halfExtents);
    if (box.halfExtents != entry->halfExtents) {
      // A box shape keeps its half extents; a new size needs a new shape.
      entry->shape = std::make_unique<btBoxShape>(ToBt(box.halfExtents));
      entry->shape->setMargin(0.0f);
      entry->object.setCollisionShape(entry->shape.get());
      entry->halfExtents = box.halfExtents;
    } else if (oriented.center == entry->box.center && oriented.axis[0] == entry->box.axis[0] &&
               oriented.axis[1] == entry->box.axis[1]) {
      // The third axis needs no check, since a rotation fixes it once the other two are known.
      continue;
    }
    entry->box = oriented;
    btTransform pose;
    pose.setOrigin(ToBt(box.center));
    pose.setRotation(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
    entry->object.setWorldTransform(pose);
    // The tree keeps its own bounds and does not follow setWorldTransform without this call.
    impl_->world.updateSingleAabb(&entry->object);
  }
  synced_transforms_ = transforms;
  changed_ = false;
}

bool PhysicsWorld::RaycastClosest(const Vector3& origin, const Vector3& direction,
                                  float maxDistance, const Filter& filter, RaycastHit* hit) {
  Sync();
  Entry* best = nullptr;
  // Shrinks with each accepted hit, so RayBox itself rejects boxes further away. The first hit may
  // lie exactly at maxDistance, but later ones must be strictly nearer, so a tie keeps the one
  // visited first. Boxes the filter rejects leave the limit alone.
  float bestDistance = maxDistance;
  Vector3 bestNormal;
  auto visit = [&](Entry& entry) {
    float distance;
    Vector3 normal;
    if (RayBox(origin, direction, bestDistance, entry.box, &distance, &normal) &&
        (!best || distance < bestDistance) && Passes(entry, filter)) {
      best = &entry;
      bestDistance = distance;
      bestNormal = normal;
    }
  };
  impl_->TraverseRay(origin, direction, maxDistance, Vector3(), visit);
  if (!best) return false;
  hit->point = origin + direction * bestDistance;
  hit->normal = bestNormal;
  hit->distance = bestDistance;
  hit->collider = Ref<Collider>(best->collider);
  return true;
}

void PhysicsWorld::RaycastEach(const Vector3& origin, const Vector3& direction,
                               float maxDistance, const Filter& filter,
                               std::vector<RaycastHit>& hits) {
  Sync();
  auto visit = [&](Entry& entry) {
    float distance;
    Vector3 normal;
    if (RayBox(origin, direction, maxDistance, entry.box, &distance, &normal) &&
        Passes(entry, filter)) {
      hits.push_back({origin + direction * distance, normal, distance,
                      Ref<Collider>(entry.collider)});
    }
  };
  impl_->TraverseRay(origin, direction, maxDistance, Vector3(), visit);
}

bool PhysicsWorld::BoxCastClosest(const Vector3& center, const Vector3& halfExtents,
                                  const Vector3& direction, const Quaternion& orientation,
                                  float maxDistance, const Filter& filter, RaycastHit* hit) {
  Sync();
  const OrientedBox cast = OrientedBox::From(center, orientation, halfExtents);
  Entry* best = nullptr;
  RaycastHit found;
  // Doubles as the shrinking limit, like bestDistance in RaycastClosest.
  found.distance = maxDistance;
  auto visit = [&](Entry& entry) {
    float distance;
    Vector3 normal;
    Vector3 point;
    if (SweepBox(cast, direction, found.distance, entry.box, &distance, &normal, &point) ==
            SweepResult::Hit &&
        (!best || distance < found.distance) && Passes(entry, filter)) {
      best = &entry;
      found = {point, normal, distance, Ref<Collider>(entry.collider)};
    }
  };
  // The tree is walked along the path of the center, widened by the world-axis bounds of the
  // turned box. That may let in too many candidates, which SweepBox then rejects.
  impl_->TraverseRay(center, direction, maxDistance, cast.AabbHalf(), visit);
  if (!best) return false;
  *hit = found;
  return true;
}

void PhysicsWorld::BoxCastEach(const Vector3& center, const Vector3& halfExtents,
                               const Vector3& direction, const Quaternion& orientation,
                               float maxDistance, const Filter& filter,
                               std::vector<RaycastHit>& hits) {
  Sync();
  const OrientedBox cast = OrientedBox::From(center, orientation, halfExtents);
  auto visit = [&](Entry& entry) {
    float distance;
    Vector3 normal;
    Vector3 point;
    const SweepResult result =
        SweepBox(cast, direction, maxDistance, entry.box, &distance, &normal, &point);
    if (result == SweepResult::Miss || !Passes(entry, filter)) return;
    if (result == SweepResult::Overlap) {
      // SweepBox leaves its outputs unwritten for an overlap, so they must not be read here.
      hits.push_back({Vector3(), -direction, 0.0f, Ref<Collider>(entry.collider)});
    } else {
      hits.push_back({point, normal, distance, Ref<Collider>(entry.collider)});
    }
  };
  impl_->TraverseRay(center, direction, maxDistance, cast.AabbHalf(), visit);
}

void PhysicsWorld::Raycast2D(const Vector3& origin, const Vector3& direction, float maxDistance,
                             const Filter& filter, std::vector<RaycastHit2D>& hits) {
  Sync();
  auto visit = [&](Entry& entry) {
    if (!entry.collider2d || !Passes(entry, filter)) return;
    float distance = 0.0f;
    Vector3 normal = -direction;
    // RayBox gives no hit for an origin inside the box, so Contains is asked first, and the
    // distance and normal set above then stand as the hit.
    if (!entry.box.Contains(origin) &&
        !RayBox(origin, direction, maxDistance, entry.box, &distance, &normal)) {
      return;
    }
    const Vector3 point = origin + direction * distance;
    hits.push_back({Vector2(point.x, point.y), Vector2(normal.x, normal.y), distance,
                    Ref<BoxCollider2D>(entry.collider2d)});
  };
  impl_->TraverseRay(origin, direction, maxDistance, Vector3(), visit);
}

}  // namespace rt
