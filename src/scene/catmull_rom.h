#pragma once

#include <vector>

#include "runtime/math/vector3.h"

namespace Quillory {

// An open Catmull-Rom spline through control points that lie at given fractions of the path.
// Turns a path fraction into a position and the direction of travel there.
class CatmullRom {
 public:
  // One evaluated place on the spline.
  struct CatmullRomPoint {
    rt::Vector3 position;
    rt::Vector3 tangent;  // unit length
    rt::Vector3 normal;   // tangent x up, length 0.5
  };

  // Copies the points and, index by index, one progress value per point. Throws
  // std::out_of_range when there are fewer progress values than points.
  CatmullRom(const std::vector<rt::Vector3>& controlPoints,
             const std::vector<float>& controlPointProgress, float totalDistance);

  static CatmullRom CreateFromConfig(const std::vector<rt::Vector3>& controlPoints,
                                     const std::vector<float>& controlPointProgress,
                                     float totalDistance);

  // The point at the path fraction value, clamped to [0.001, 0.999]. Throws std::out_of_range
  // when the spline has no segment there (fewer than two points, or a last progress value
  // below the clamped fraction).
  CatmullRomPoint GetPoint(float value) const;

  float TotalDistance() const { return totalDistance; }

 private:
  std::vector<rt::Vector3> controlPoints;
  std::vector<float> controlPointProgress;
  float totalDistance = 0.0f;
};

}  // namespace Quillory
