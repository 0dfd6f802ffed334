/*
 * Sums the segments of a route and picks a walking speed from the band its length falls in.
 */
#include "scene/path_util.h"

#include <algorithm>

namespace Quillory {

float PathUtil::GetPathLength(const std::vector<rt::Vector3>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += rt::Vector3::Distance(points[i - 1], points[i]);
  }
  return length;
}

float PathUtil::GetPathSpeed(const std::vector<rt::Vector3>& points) {
  const float length = GetPathLength(points);
  // The speed jumps at the band edges: length 10 gives 1.4, length 12 gives 1.96, and the cap
  // applies from 18.75 on.
  if (length < 6.0f) return 1.0f + 0.01f * length;
  if (length < 12.0f) return 1.0f + 0.04f * length;
  return std::min(1.0f + 0.08f * length, 2.5f);
}

}  // namespace Quillory
