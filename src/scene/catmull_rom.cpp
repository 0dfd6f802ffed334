/*
 * Evaluates the spline as cubic Hermite segments. GetPoint finds the segment by the progress
 * values, turns the path fraction into a local parameter t and blends the two end points with
 * slopes taken from their neighbours. It indexes both lists with the same index, which the
 * constructor makes valid by keeping them equally long.
 */
#include "scene/catmull_rom.h"

#include <cstddef>
#include <stdexcept>

#include "runtime/math/mathf.h"

namespace Quillory {

namespace {

constexpr const char* kOutOfBounds = "Index was outside the bounds of the array.";

}  // namespace

CatmullRom::CatmullRom(const std::vector<rt::Vector3>& controlPoints,
                       const std::vector<float>& controlPointProgress, float totalDistance)
    : controlPoints(controlPoints), totalDistance(totalDistance) {
  if (controlPointProgress.size() < controlPoints.size()) throw std::out_of_range(kOutOfBounds);
  // Surplus progress values are cut off. The member needs this-> because the parameter has the
  // same name.
  this->controlPointProgress.assign(
      controlPointProgress.begin(),
      controlPointProgress.begin() + static_cast<std::ptrdiff_t>(controlPoints.size()));
}

CatmullRom CatmullRom::CreateFromConfig(const std::vector<rt::Vector3>& controlPoints,
                                        const std::vector<float>& controlPointProgress,
                                        float totalDistance) {
  return CatmullRom(controlPoints, controlPointProgress, totalDistance);
}

CatmullRom::CatmullRomPoint CatmullRom::GetPoint(float value) const {
  const std::vector<rt::Vector3>& p = controlPoints;
  const std::vector<float>& q = controlPointProgress;
  const std::size_t n = p.size();

  const float v = rt::Mathf::Clamp(value, 0.001f, 0.999f);
  std::size_t i = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // There is no early exit, so the last point with a progress below v wins: with 0, 0.4, 1 and v
    // = 0.7, i is 1 and t becomes 0.3 / 0.6 = 0.5.
    if (q[k] < v) i = k;
  }
  if (i + 1 >= n) throw std::out_of_range(kOutOfBounds);

  const float t = (v - q[i]) / (q[i + 1] - q[i]);
  const rt::Vector3& p0 = p[i];
  const rt::Vector3& p1 = p[i + 1];
  // An end point stands in for its missing neighbour, so the slope there is half the end segment.
  const rt::Vector3& before = i == 0 ? p[i] : p[i - 1];
  const rt::Vector3& after = i + 2 >= n ? p[i + 1] : p[i + 2];
  const rt::Vector3 m0 = (p1 - before) / 2.0f;
  const rt::Vector3 m1 = (after - p0) / 2.0f;

  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;

  CatmullRomPoint point;
  point.position = h00 * p0 + h10 * m0 + h01 * p1 + h11 * m1;
  // These weights are the derivatives of h00, h10, h01 and h11 by t. Normalizing leaves the
  // direction only, not the speed.
  point.tangent = ((6.0f * t2 - 6.0f * t) * p0 + (3.0f * t2 - 4.0f * t + 1.0f) * m0 +
                   (6.0f * t - 6.0f * t2) * p1 + (3.0f * t2 - 2.0f * t) * m1)
                      .normalized();
  point.normal = rt::Vector3::Cross(point.tangent, rt::Vector3::up()).normalized() / 2.0f;
  return point;
}

}  // namespace Quillory
