#pragma once

#include <vector>

#include "runtime/math/vector3.h"

namespace Quillory {

// Route length and the walking speed that grows with it.
class PathUtil {
 public:
  // The sum of the distances between consecutive points; 0 for fewer than two.
  static float GetPathLength(const std::vector<rt::Vector3>& points);
  // Units per second for a route of length L: 1 + 0.01 L below 6, 1 + 0.04 L below 12, else
  // 1 + 0.08 L capped at 2.5.
  static float GetPathSpeed(const std::vector<rt::Vector3>& points);
};

}  // namespace Quillory
