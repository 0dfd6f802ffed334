/*
 * Evaluates Bézier curves by weighting each control point with its Bernstein term. GetBezierPoint
 * builds the weights in a loop for a given degree, while the quadratic, cubic and tangent
 * functions write them out directly.
 */
#include "scene/bezier_util.h"

#include <cstddef>
#include <stdexcept>

#include "runtime/math/mathf.h"

namespace Quillory {

rt::Vector3 BezierUtil::GetBezierPoint(const std::vector<rt::Vector3>& points, int n, float t) {
  // Testing n >= 0 first matters because a negative n cast to std::size_t becomes huge and would
  // throw instead of giving the zero vector.
  if (n >= 0 && points.size() <= static_cast<std::size_t>(n)) {
    throw std::out_of_range("Index was outside the bounds of the array.");
  }
  rt::Vector3 sum;
  double binomial = 1.0;  // C(n, i), advanced term by term
  for (int i = 0; i <= n; ++i) {
    const float weight = static_cast<float>(binomial) *
                         rt::Mathf::Pow(1.0f - t, static_cast<float>(n - i)) *
                         rt::Mathf::Pow(t, static_cast<float>(i));
    sum += weight * points[static_cast<std::size_t>(i)];
    // Multiplying before dividing keeps each step whole: for n = 3 the values run 1, 3, 3, 1.
    binomial = binomial * (n - i) / (i + 1);
  }
  return sum;
}

rt::Vector3 BezierUtil::GetBezierPoint2(const rt::Vector3& p0, const rt::Vector3& p1,
                                        const rt::Vector3& p2, float t) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

rt::Vector3 BezierUtil::GetBezierPoint3(const rt::Vector3& p0, const rt::Vector3& p1,
                                        const rt::Vector3& p2, const rt::Vector3& p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

rt::Vector3 BezierUtil::BezierTangent3(const rt::Vector3& p0, const rt::Vector3& p1,
                                       const rt::Vector3& p2, const rt::Vector3& p3,
                                       float t) const {
  const float u = 1.0f - t;
  // The cubic's derivative grouped by control point; at t = 0 it reduces to 3 * (p1 - p0) before
  // normalizing.
  return (-3.0f * u * u * p0 + 3.0f * (u * u - 2.0f * t * u) * p1 +
          3.0f * (2.0f * t * u - t * t) * p2 + 3.0f * t * t * p3)
      .normalized();
}

}  // namespace Quillory
