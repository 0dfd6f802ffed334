#pragma once

#include "runtime/physics/raycast_hit.h"

// The order of a pick's hits: ground hits first, then nearer before farther.
class RaycastHitSorter {
 public:
  RaycastHitSorter();

  // Negative when a comes first, positive when b does, 0 when they rank alike.
  int Compare(const rt::RaycastHit& a, const rt::RaycastHit& b) const;
  bool operator()(const rt::RaycastHit& a, const rt::RaycastHit& b) const {
    return Compare(a, b) < 0;
  }
  bool IsGround(const rt::RaycastHit& hit) const;

  int GROUND_LAYER;
};
