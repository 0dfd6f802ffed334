#pragma once

#include <array>

#include "runtime/core/behaviour.h"
#include "runtime/math/bounds.h"
#include "runtime/math/color.h"
#include "runtime/math/matrix4x4.h"
#include "runtime/math/plane.h"
#include "runtime/math/ray.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector3.h"

namespace rt {

// A camera: where the scene is seen from (its object's world position and rotation, looking
// along its forward axis), how (perspective with a vertical field of view, or orthographic with a
// half height) and onto which part of the screen (a viewport rectangle in screen fractions).
//
// Points convert between three spaces: world; viewport, (0, 0) at the bottom left of the camera's
// rectangle and (1, 1) at its top right, z the depth along the camera's forward axis in world
// units; and screen, the same in pixels of the screen (Screen). A point behind a perspective
// camera has a negative depth and its x and y mirrored, as the projection gives them.
class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera"; none
  // when there is no such camera.
  static Ref<Camera> main();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // The vertical field of view in degrees, perspective only.
  float fieldOfView() const { return field_of_view_; }
  void SetFieldOfView(float degrees) { field_of_view_ = degrees; }
  // Half the viewed height in world units, orthographic only.
  float orthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size) { orthographic_size_ = size; }
  float nearClipPlane() const { return near_clip_plane_; }
  void SetNearClipPlane(float distance) { near_clip_plane_ = distance; }
  float farClipPlane() const { return far_clip_plane_; }
  void SetFarClipPlane(float distance) { far_clip_plane_ = distance; }
  // Width over height: the pixel rectangle's until set; ResetAspect goes back to that.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0.0f; }
  // The viewport rectangle in screen fractions, (0, 0, 1, 1) for the whole screen.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }
  // The viewport rectangle in screen pixels.
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  // Drawing order among cameras (lower first), the colour its image is cleared to and the
  // layers it draws (a LayerMask value, every layer at first): settings for the scene painter,
  // which does the drawing (CameraRendering).
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  const Color& backgroundColor() const { return background_color_; }
  void SetBackgroundColor(const Color& color) { background_color_ = color; }
  int cullingMask() const { return culling_mask_; }
  void SetCullingMask(int mask) { culling_mask_ = mask; }

  // From world space into the camera's eye space (right-handed, looking along -z) and from eye
  // space to clip space.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  // z is the depth in front of the camera; for a perspective camera depth 0 is its position.
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  // The ray from the near plane through the screen point (z ignored): from the camera's position
  // outwards for a perspective camera, along the forward axis for an orthographic one.
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;

  // The view volume's planes, normals inwards: left, right, bottom, top, near, far.
  std::array<Plane, 6> CalculateFrustumPlanes() const;
  // Whether the box lies inside or crosses every plane.
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

 private:
  // Half the viewed height at depth in front of the camera.
  float HalfHeightAt(float depth) const;
  Vector3 ViewportToLocal(const Vector3& viewport) const;

  bool orthographic_ = false;
  float field_of_view_ = 60.0f;
  float orthographic_size_ = 5.0f;
  float near_clip_plane_ = 0.3f;
  float far_clip_plane_ = 1000.0f;
  float aspect_ = 0.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  Color background_color_{0.19f, 0.3f, 0.47f, 0.0f};
  int culling_mask_ = -1;
};

}  // namespace rt
