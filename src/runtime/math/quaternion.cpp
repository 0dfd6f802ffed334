/*
 * Builds, converts and blends rotations held as quaternions. The vector-based constructors fall
 * back to identity when a direction or axis has no usable length. The blends finish by
 * normalising, and their clamped forms limit t and then call the unclamped ones. Since q and -q
 * are the same rotation, the angle and blend code uses the sign of the dot product to take the
 * shorter arc.
 */
#include "runtime/math/quaternion.h"

#include <cmath>

#include "runtime/math/mathf.h"

namespace rt {

namespace {

// An angle in degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs a full turn added to become 330.
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  // A tiny negative angle such as -1e-9 turns into a double just under 360 that narrows to 360.0f,
  // which lies outside the range.
  return result >= 360.0f ? 0.0f : result;
}

// The rotation whose matrix has the orthonormal columns right, up, forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // In each branch s is four times the component then set to 0.25 * s. The tests pick a component
  // of at least about 0.5, so the divisions by s stay well conditioned. The identity basis has
  // trace 3, s = 4 and w = 1.
  float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

// The rightmost factor acts first: z, then x, then y. eulerAngles undoes exactly this order, so
// the two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
         AngleAxis(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  // For q = qY * qX * qZ the rotation matrix R has R12 = -sin(x), R02 / R22 = tan(y) and
  // R10 / R11 = tan(z), each scaled by cos(x). Worked in double so near-vertical rotations keep
  // their precision.
  double qx = x, qy = y, qz = z, qw = w;
  double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (norm == 0.0) return Vector3::zero();
  qx /= norm;
  qy /= norm;
  qz /= norm;
  qw /= norm;
  double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  double r02 = 2.0 * (qx * qz + qw * qy);
  double r10 = 2.0 * (qx * qy + qw * qz);
  double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double r12 = 2.0 * (qy * qz - qw * qx);
  double r20 = 2.0 * (qx * qz - qw * qy);
  double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

  // hypot gives the cosine without its sign, so x comes out between -90 and 90 before wrapping.
  // Euler(100, 0, 0) therefore reads back as about (80, 180, 180), the same rotation.
  double cosX = std::hypot(r10, r11);
  double ex = std::atan2(-r12, cosX);
  double ey;
  double ez;
  // Below this limit r02, r22, r10 and r11 are all close to zero, and their atan2 would return
  // noise.
  if (cosX > 1e-5) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all in y.
    ey = std::atan2(-r20, r00);
    ez = 0.0;
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ex * kToDegrees), WrapDegrees(ey * kToDegrees), WrapDegrees(ez * kToDegrees)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  float mag = axis.magnitude();
  if (mag < Vector3::kEpsilon) return identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  // Dividing by mag here allows an axis of other than unit length: 180 degrees about (0, 2, 0) has
  // s = 0.5 and gives (0, 1, 0, 0).
  float s = std::sin(half) / mag;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = normalized();
  // Rounding can leave w slightly beyond 1, where acos returns NaN.
  float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
  float s = std::sqrt(1.0f - cw * cw);
  // With almost no sine part the axis is undefined, so a fixed one is reported instead of dividing
  // by nearly zero.
  if (s < 0.00001f) {
    axis = Vector3::right();
  } else {
    axis = Vector3(q.x / s, q.y / s, q.z / s);
  }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(upwards, f);
  // When forward is parallel to upwards no right vector exists; the shortest turn from +z is used
  // and upwards has no say.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  // Recomputed because upwards need not be perpendicular to forward, while FromBasis needs
  // orthonormal columns.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: half a turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // The first cross product vanishes when from lies along x; crossing with up then works.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product and 1 + d are the half-angle sine and cosine parts, both scaled by the same
  // factor, which Normalize removes. For a quarter turn both have size 1 and become 0.7071, the
  // sine and cosine of 45 degrees.
  return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // Flipping b when the dot product is negative blends along the shorter arc.
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float s = 1.0f - t;
  float u = t * sign;
  return Normalize(
      Quaternion(a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {
    cosTheta = -cosTheta;
    to = {-b.x, -b.y, -b.z, -b.w};
  }
  // Nearly the same rotation: the arc is a line.
  if (cosTheta > 0.9995f) return LerpUnclamped(a, to, t);
  float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
  float sinTheta = std::sin(theta);
  // The near-equal case has already returned, so sinTheta is at least about 0.03 here and can be
  // divided by.
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return Normalize(Quaternion(a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb,
                              a.w * wa + to.w * wb));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Equal rotations leave here, before the division by angle.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3. Only the upper end is limited, so a negative
  // step turns away from to.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float mag = std::sqrt(Dot(q, q));
  // Epsilon is the smallest positive float, so just a magnitude of zero is replaced by identity.
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

std::string Quaternion::ToString() const {
  return "(" + FormatFixed(x, 5) + ", " + FormatFixed(y, 5) + ", " + FormatFixed(z, 5) + ", " +
         FormatFixed(w, 5) + ")";
}

}  // namespace rt
