/*
 * Checks the camera's conversions between world, viewport, screen and ray, its frustum test
 * against boxes, and the choice of the main camera. The expected values follow from a 1000 x 500
 * screen and a camera left at the origin looking along +z, unless a test moves it. Screen points
 * carry the depth in front of the camera as z, which is what lets them be turned back into world
 * points.
 */
#include <gtest/gtest.h>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"

namespace {

using rt::Camera;
using rt::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing::Test {
 protected:
  CameraTest() { rt::Screen::SetSize(1000, 500); }
  // The screen size is global state, so it is put back for whichever test runs next in the
  // process.
  ~CameraTest() override { rt::Screen::SetSize(1280, 720); }

  rt::Ref<Camera> MakeCamera(const char* tag = Camera::kMainCameraTag) {
    auto object = rt::SceneObject::Create("camera");
    object->SetTag(tag);
    return object->AddComponent<Camera>();
  }

  rt::Player player;
};

TEST_F(CameraTest, PerspectiveProjectsOntoThePixelRect) {
  auto camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
  // With a vertical field of view of 60 degrees, half the view's height at depth 10 is 10 *
  // tan(30) = 5.77. The aspect of 2 makes half the width 11.55, so this point is the top right
  // corner, viewport (1, 1).
  float top = 10.0f * std::tan(30.0f * rt::Mathf::Deg2Rad);
  ExpectNear(camera->WorldToViewportPoint({2 * top, top, 10}), {1, 1, 10});

  // The camera now draws to the right half, pixels 500 to 1000, so its centre moves to x = 750.
  camera->SetRect({0.5f, 0, 0.5f, 1});
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {750, 250, 10});
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForAMovedCamera) {
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    auto camera = MakeCamera();
    camera->SetOrthographic(orthographic);
    camera->transform()->SetPosition({3, 20, -7});
    camera->transform()->SetEulerAngles({45, 30, 0});
    Vector3 world(4, 1, 6);
    Vector3 screen = camera->WorldToScreenPoint(world);
    ExpectNear(camera->ScreenToWorldPoint(screen), world);

    rt::Ray ray = camera->ScreenPointToRay(screen);
    Vector3 toWorld = world - ray.origin;
    // A zero cross product shows that the point lies on the ray's line but would also accept a ray
    // pointing backwards; the positive dot product rules that out.
    ExpectNear(Vector3::Cross(toWorld.normalized(), ray.direction), Vector3::zero());
    EXPECT_GT(Vector3::Dot(toWorld, ray.direction), 0.0f);
    ExpectNear(camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane()}),
               ray.origin);
  }
}

TEST_F(CameraTest, PointBehindAPerspectiveCameraHasNegativeDepthAndIsMirrored) {
  auto camera = MakeCamera();
  // Dividing by a negative depth flips both axes, so a point to the upper right lands below 0.5 on
  // each.
  Vector3 viewport = camera->WorldToViewportPoint({1, 1, -10});
  EXPECT_FLOAT_EQ(viewport.z, -10.0f);
  EXPECT_LT(viewport.x, 0.5f);
  EXPECT_LT(viewport.y, 0.5f);
  // At depth 0 a perspective view shrinks to the camera's own position, here the origin, whatever
  // the pixel.
  ExpectNear(camera->ScreenToWorldPoint({200, 100, 0}), Vector3::zero());
}

TEST_F(CameraTest, FrustumPlanesAgainstBoxes) {
  auto camera = MakeCamera();
  camera->SetFarClipPlane(100);
  auto planes = camera->CalculateFrustumPlanes();
  struct Case {
    const char* name;
    rt::Bounds box;
    bool visible;
  };
  // The side planes pass through x = ±11.55 at depth 10. The box centred at -12 therefore reaches
  // into view, while the one at 100 does not.
  const Case cases[] = {
      {"ahead", {{0, 0, 10}, {1, 1, 1}}, true},
      {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
      {"past the far plane", {{0, 0, 150}, {1, 1, 1}}, false},
      {"across the near plane", {{0, 0, 0}, {1, 1, 1}}, true},
      {"far to the right", {{100, 0, 10}, {1, 1, 1}}, false},
      {"across the left edge", {{-12, 0, 10}, {4, 1, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Camera::TestPlanesAABB(planes, c.box), c.visible);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMain) {
  EXPECT_FALSE(Camera::main());
  auto untagged = MakeCamera("Untagged");
  EXPECT_FALSE(Camera::main());
  // The disabled and the inactive camera carry the main tag and are created before the valid one,
  // so a lookup that just took the first tagged camera would fail here.
  auto disabled = MakeCamera();
  disabled->SetEnabled(false);
  auto inactive = MakeCamera();
  inactive->gameObject()->SetActive(false);
  EXPECT_FALSE(Camera::main());
  auto main = MakeCamera();
  EXPECT_EQ(Camera::main().get(), main.get());
  rt::Object::DestroyImmediate(main->gameObject());
  EXPECT_FALSE(Camera::main());
}

}  // namespace
