/*
 * Ranks hits by whether they lie on the ground layer and then by distance, looking the layer
 * number up once at construction. A hit without a collider counts as not ground.
 */
#include "scene/raycast_hit_sorter.h"

#include "runtime/core/layer_mask.h"
#include "runtime/core/scene_object.h"
#include "runtime/physics/collider.h"

RaycastHitSorter::RaycastHitSorter() : GROUND_LAYER(rt::LayerMask::NameToLayer("ground")) {}

bool RaycastHitSorter::IsGround(const rt::RaycastHit& hit) const {
  return hit.collider && hit.collider->gameObject()->layer() == GROUND_LAYER;
}

int RaycastHitSorter::Compare(const rt::RaycastHit& a, const rt::RaycastHit& b) const {
  const bool groundA = IsGround(a);
  const bool groundB = IsGround(b);
  // Distance matters only within one group: a ground hit at 9 still precedes a building hit at 2.
  if (groundA != groundB) return groundA ? -1 : 1;
  if (a.distance < b.distance) return -1;
  if (a.distance > b.distance) return 1;
  return 0;
}
