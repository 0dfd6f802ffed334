/*
 * Turns a camera's pose and lens settings into matrices, point conversions, rays and culling
 * planes, worked out from the current settings at the time of the call. World points pass through
 * the camera's local space to viewport fractions and then to pixels; the opposite conversions
 * retrace those steps. Both directions take the view's size from HalfHeightAt and aspect, which
 * keeps them inverse to one another. A list of live cameras, maintained by the constructors and
 * destructor, serves the search for the main camera.
 */
#include "runtime/core/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/transform.h"
#include "runtime/math/mathf.h"

namespace rt {
namespace {

// Every camera alive, in creation order, so the main camera is found without visiting the scene.
std::vector<Camera*>& Cameras() {
  // Built on first use, so a camera constructed during static initialisation still finds a valid
  // list. No lock guards it.
  static std::vector<Camera*> cameras;
  return cameras;
}

// Dividing the offset along with the normal keeps the plane in place and makes its distances world
// units: row (0, 0, 2, 6) becomes normal (0, 0, 1), distance 3. The row's x, y and z must not all
// be zero.
Plane PlaneFromRow(const Vector4& row) {
  Vector3 normal(row.x, row.y, row.z);
  float length = normal.magnitude();
  Plane plane;
  plane.normal = normal / length;
  plane.distance = row.w / length;
  return plane;
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

// Written out because the copy must register its own address; a field added to the class has to be
// copied here too, or copies start with its default.
Camera::Camera(const Camera& other) : Behaviour(other) {
  orthographic_ = other.orthographic_;
  field_of_view_ = other.field_of_view_;
  orthographic_size_ = other.orthographic_size_;
  near_clip_plane_ = other.near_clip_plane_;
  far_clip_plane_ = other.far_clip_plane_;
  aspect_ = other.aspect_;
  rect_ = other.rect_;
  depth_ = other.depth_;
  background_color_ = other.background_color_;
  culling_mask_ = other.culling_mask_;
  Cameras().push_back(this);
}

Camera::~Camera() { std::erase(Cameras(), this); }

// The gameObject check comes first so that detached cameras are skipped.
Ref<Camera> Camera::main() {
  for (Camera* camera : Cameras()) {
    if (camera->gameObject() && camera->isActiveAndEnabled() && camera->CompareTag(kMainCameraTag)) {
      return Ref<Camera>(camera);
    }
  }
  return nullptr;
}

// An aspect_ of 0 means none was set. A 1920 by 1080 pixel rectangle then gives about 1.78, and an
// empty one gives 1 instead of dividing by zero.
float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  Rect pixels = pixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::pixelRect() const {
  float width = static_cast<float>(Screen::width());
  float height = static_cast<float>(Screen::height());
  return {rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

// The pose is built with unit scale, so scaling the object does not distort the view. The z flip
// turns a point 5 units ahead into z = -5.
Matrix4x4 Camera::worldToCameraMatrix() const {
  Matrix4x4 pose = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic_) {
    return Matrix4x4::Perspective(field_of_view_, aspect(), near_clip_plane_, far_clip_plane_);
  }
  float halfWidth = orthographic_size_ * aspect();
  return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographic_size_, orthographic_size_,
                          near_clip_plane_, far_clip_plane_);
}

// For 60 degrees at depth 10 this is 10 * tan(30°), about 5.77. A negative depth gives a negative
// result, which mirrors points behind a perspective camera.
float Camera::HalfHeightAt(float depth) const {
  return orthographic_ ? orthographic_size_
                       : depth * std::tan(field_of_view_ * Mathf::Deg2Rad * 0.5f);
}

// With a half height of 5, a local y of 2.5 maps to 0.75. The half sizes are divisors, so a
// perspective camera needs a depth other than 0.
Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  Ref<Transform> pose = transform();
  Vector3 local = Quaternion::Inverse(pose->rotation()) * (position - pose->position());
  float halfHeight = HalfHeightAt(local.z);
  float halfWidth = halfHeight * aspect();
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToLocal(const Vector3& viewport) const {
  float halfHeight = HalfHeightAt(viewport.z);
  float halfWidth = halfHeight * aspect();
  return {(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
          viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  Ref<Transform> pose = transform();
  return pose->position() + pose->rotation() * ViewportToLocal(position);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
  Rect pixels = pixelRect();
  return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
  Rect pixels = pixelRect();
  return {(position.x - pixels.x) / pixels.width, (position.y - pixels.y) / pixels.height,
          position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

// The perspective direction is the offset from the camera to the near plane point, so the near
// distance must not be 0.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
  Ref<Transform> pose = transform();
  Vector3 onNear = ViewportToWorldPoint({position.x, position.y, near_clip_plane_});
  if (orthographic_) return {onNear, pose->forward()};
  return {onNear, onNear - pose->position()};
}

// A clip space point is inside when x, y and z lie between -w and w. Each bound becomes a plane: w
// + x >= 0 is the left one.
std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
  Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
  Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
  return {PlaneFromRow(w + x), PlaneFromRow(w - x), PlaneFromRow(w + y),
          PlaneFromRow(w - y), PlaneFromRow(w + z), PlaneFromRow(w - z)};
}

bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    Vector3 n = plane.normal;
    // Half the box's size along the normal: extents (1, 2, 3) with normal (0, 1, 0) reach 2, so a
    // centre 1.5 outside that plane still passes.
    float reach = bounds.extents.x * std::fabs(n.x) + bounds.extents.y * std::fabs(n.y) +
                  bounds.extents.z * std::fabs(n.z);
    if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace rt
