#pragma once

#include <vector>

#include "runtime/math/vector3.h"

namespace Quillory {

// Points and directions on Bézier curves, for arcs the scripts draw. t is not clamped.
class BezierUtil {
 public:
  // The curve of degree n over points[0..n] in Bernstein form; degree 0 gives points[0] and a
  // negative degree the zero vector. Throws std::out_of_range when points holds fewer than
  // n + 1 entries.
  static rt::Vector3 GetBezierPoint(const std::vector<rt::Vector3>& points, int n, float t);
  // Quadratic curve.
  static rt::Vector3 GetBezierPoint2(const rt::Vector3& p0, const rt::Vector3& p1,
                                     const rt::Vector3& p2, float t);
  // Cubic curve.
  static rt::Vector3 GetBezierPoint3(const rt::Vector3& p0, const rt::Vector3& p1,
                                     const rt::Vector3& p2, const rt::Vector3& p3, float t);
  // Unit direction of the cubic curve at t.
  rt::Vector3 BezierTangent3(const rt::Vector3& p0, const rt::Vector3& p1, const rt::Vector3& p2,
                             const rt::Vector3& p3, float t) const;
};

}  // namespace Quillory
