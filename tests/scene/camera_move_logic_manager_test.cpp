/*
 * Drives the camera rig through focus moves, pans, glides, zoom, path moves, edge scrolling and
 * following, and checks where the camera ends up. The rig is a singleton, so each test starts with
 * Init, which gives it the fixture's camera and the map bounds, and the fixture destroys it
 * afterwards. Immediate moves can be checked at once, while tweened ones advance only as the
 * player steps. Expected positions are mostly given as a ground point carried back along the view
 * axis to height 40.
 */
#include "scene/camera_move_logic_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"
#include "scene/camera_follow.h"
#include "ui/vector_helpers.h"

namespace {

using rt::Vector2;
using rt::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An 800 x 600 screen, an orthographic main camera of size 4 looking down the view axis with a
// child "SceneCamera", and a map from (-1000, 0, -1000) to (1000, 0, 1000) unless a test
// narrows it.
class CameraRigTest : public testing::Test {
 protected:
  CameraRigTest() {
    rt::Tweens::Attach(player);
    rt::Screen::SetSize(800, 600);
    auto eye = rt::SceneObject::Create("MainCamera");
    eye->SetTag(rt::Camera::kMainCameraTag);
    camera = eye->AddComponent<rt::Camera>();
    camera->SetOrthographic(true);
    // Size 4 is half the view's height, so 8 units fill 600 pixels: 75 pixels per unit, and a view
    // about 10.7 units wide.
    camera->SetOrthographicSize(4.0f);
    eye->transform()->SetRotation(rt::Quaternion::LookRotation({-1.0f, -1.0f, 1.0f}));
    auto child = rt::SceneObject::Create("SceneCamera");
    child->transform()->SetParent(eye->transform(), false);
    sceneCamera = child->AddComponent<rt::Camera>();
    sceneCamera->SetOrthographic(true);
  }
  // A destructor body runs before the members are destroyed, so the rig goes while the player and
  // cameras still exist, and the next test inherits none of its state.
  ~CameraRigTest() override { Rig().Destroy(); }

  static CameraMoveLogicManager& Rig() { return CameraMoveLogicManager::Instance(); }
  void Init(Vector3 at, Vector3 min = {-1000, 0, -1000}, Vector3 max = {1000, 0, 1000}) {
    Rig().InitializeMoveCameraVariable(camera, at, min, max);
  }
  Vector3 Position() const { return camera->transform()->position(); }
  // Runs frames of 0.1 s for that many seconds.
  void Run(float seconds) {
    // A float quotient can land just below a whole number, and the cast alone would then lose a
    // frame. Rounding first turns 0.6 s into six steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.1f)); ++i) player.Step(0.1f);
  }

  rt::Player player;
  rt::Ref<rt::Camera> camera;
  rt::Ref<rt::Camera> sceneCamera;
};

TEST_F(CameraRigTest, InitialisingPlacesTheCameraAboveTheGroundPoint) {
  Init({10.0f, 0.0f, 10.0f});
  // Height 40 is reached by going 40 times (1, 1, -1), against the view direction, from the ground
  // point: 10 + 40, 0 + 40, 10 - 40.
  ExpectNear(Position(), {50.0f, 40.0f, -30.0f});
  // The ground point under the screen centre is the one given.
  ExpectNear(Rig().GetRayCastPoint(camera->ScreenPointToRay({400.0f, 300.0f, 0.0f})),
             {10.0f, 0.0f, 10.0f}, 1e-2f);
}

TEST_F(CameraRigTest, FocusMoveDurationsFollowDistanceAndSizeChange) {
  struct Case {
    const char* name;
    float minSize, maxSize, startSize;
    float distance;
    float targetSize;
    float seconds;
  };
  // Ten units of travel or a size change across the whole range is each enough to reach 2.5 s. In
  // the last case minimum and maximum are equal, where a share of the range would be 0 / 0, so the
  // time must match that of the 1 unit move at constant size.
  const Case cases[] = {
      {"10 units, same size", 2, 6, 2, 10, 2, 2.5f},
      {"1 unit, size 2 to 6", 2, 6, 2, 1, 6, 2.5f},
      {"1 unit, same size", 2, 6, 2, 1, 2, 0.88f},
      {"far: capped at 2.5 s", 2, 6, 2, 100, 2, 2.5f},
      {"an empty size range gives the size no weight", 3, 3, 3, 1, 3, 0.88f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting again from the origin makes c.distance the real length of the move, whatever the
    // previous case left behind.
    Init({0.0f, 0.0f, 0.0f});
    Rig().SetCameraMinMaxSize(c.minSize, c.maxSize);
    Rig().SetCameraSize(c.startSize, false);
    // The 99 would appear in Duration() if the flag before it did not have the time computed
    // instead.
    Rig().MoveCameraToLook({c.distance, 0.0f, 0.0f}, true, 99.0f, c.targetSize, nullptr);
    ASSERT_TRUE(Rig().tweenMove);
    EXPECT_NEAR(Rig().tweenMove->Duration(), c.seconds, 1e-4f);
    // No frame has run yet, so the checks below show that stopping completes the move instead of
    // freezing it at its start.
    Rig().StopMoveCamera();
    ExpectNear(Position(), Vector3Extensions::Flat({c.distance, 0.0f, 0.0f}, 40.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.targetSize);
  }
}

TEST_F(CameraRigTest, FocusMoveRunsItsCourseAndCallsBack) {
  Init({0.0f, 0.0f, 0.0f});
  int calls = 0;
  Rig().MoveCameraToLook2({5.0f, 0.0f, 5.0f}, 1.0f, 5.0f, [&] { ++calls; }, true);
  Run(0.5f);
  // Halfway through the second, both position and size are at their midpoints, and the scene
  // camera keeps the same size as the main one.
  ExpectNear(Position(), Vector3Extensions::Flat({2.5f, 0.0f, 2.5f}, 40.0f), 1e-2f);
  EXPECT_NEAR(camera->orthographicSize(), 4.5f, 1e-2f);
  EXPECT_NEAR(sceneCamera->orthographicSize(), 4.5f, 1e-2f);
  Run(0.6f);
  EXPECT_EQ(calls, 1);
  ExpectNear(Position(), Vector3Extensions::Flat({5.0f, 0.0f, 5.0f}, 40.0f));

  // No duration and no size: a jump at the current size, called back at once.
  Rig().MoveCameraToLook2({-3.0f, 0.0f, 1.0f}, 0.0f, 0.0f, [&] { ++calls; }, false);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
  ExpectNear(Position(), Vector3Extensions::Flat({-3.0f, 0.0f, 1.0f}, 40.0f));
}

TEST_F(CameraRigTest, APanCompletesTheRunningFocusMoveFirst) {
  Init({0.0f, 0.0f, 0.0f});
  int calls = 0;
  Rig().MoveCameraToLook({8.0f, 0.0f, 0.0f}, true, 0.0f, 3.0f, [&] { ++calls; });
  Run(0.2f);
  // A pan of zero adds no movement of its own, so the position below is purely the end of the
  // focus move. With 8 units to go, that move was still running after 0.2 s.
  Rig().MoveCamera({0.0f, 0.0f}, false);
  EXPECT_EQ(calls, 1);
  ExpectNear(Position(), Vector3Extensions::Flat({8.0f, 0.0f, 0.0f}, 40.0f));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);
}

TEST_F(CameraRigTest, PansMoveAgainstTheFingerWithOrWithoutAGlide) {
  Init({0.0f, 0.0f, 0.0f});
  const Vector3 start = Position();
  // At 75 pixels per unit, 100 pixels are about 1.33 units on the ground. The camera moves by the
  // opposite amount, so the ground appears to follow the finger.
  const Vector3 ground = Rig().ScreenToWorldDelta({100.0f, 0.0f});
  Rig().MoveCamera({100.0f, 0.0f}, false);
  ExpectNear(Position(), start - ground);

  Run(0.1f);  // the glide's start velocity is the delta over this frame's time
  const Vector3 before = Position();
  Rig().MoveCamera({100.0f, 0.0f}, true);
  ExpectNear(Position(), before);  // a glide moves from the next frame on
  ASSERT_TRUE(Rig().tweenRoam);
  Run(0.9f);
  EXPECT_TRUE(Rig().tweenRoam->IsActive()) << "still gliding after 0.9 s";
  Run(0.2f);
  EXPECT_FALSE(Rig().tweenRoam->IsActive()) << "the glide lasts one second";
  const Vector3 moved = Position() - before;
  // A negative dot product means the directions are opposed. The height is left out because pans
  // stay level.
  EXPECT_LT(moved.x * ground.x + moved.z * ground.z, 0.0f) << "against the finger";
  const Vector3 settled = Position();
  Run(0.3f);
  ExpectNear(Position(), settled);

  // A glide of nothing does not start.
  Rig().MoveCamera({0.0f, 0.0f}, true);
  EXPECT_FALSE(Rig().tweenRoam);
}

TEST_F(CameraRigTest, EveryMoveKeepsTheCameraOnTheMap) {
  Init({0.0f, 0.0f, 0.0f}, {-20, 0, -20}, {20, 0, 20});
  Rig().SetCameraSize(4.0f, false);
  const Vector3 min = Rig().Min();
  const Vector3 max = Rig().Max();
  // If the limits were crossed or equal, the loop below would test the narrow map case instead.
  ASSERT_LT(min.x, max.x);
  // The screen axes run diagonally over the map, so a pan along one of them shifts both x and z.
  // 1e5 pixels are over 1300 units, enough to reach a limit on both, and the exact comparison
  // works because the position is set to the limit itself.
  for (Vector2 far : {Vector2(-1e5f, 0.0f), Vector2(1e5f, 0.0f), Vector2(0.0f, 1e5f),
                     Vector2(0.0f, -1e5f)}) {
    Rig().MoveCamera(far, false);
    EXPECT_TRUE(Position().x == min.x || Position().x == max.x) << Position().ToString();
    EXPECT_TRUE(Position().z == min.z || Position().z == max.z) << Position().ToString();
  }
  EXPECT_FLOAT_EQ(Position().y, 40.0f);

  // A map narrower than the view holds the camera at the middle.
  Init({0.0f, 0.0f, 0.0f}, {0, 0, -20}, {1, 0, 20});
  Rig().SetCameraSize(4.0f, false);
  // The mean is the same whichever of the two limits is larger, so it holds even if the narrow map
  // makes them cross.
  const float middle = (Rig().Min().x + Rig().Max().x) / 2.0f;
  for (float dx : {-500.0f, 0.0f, 500.0f}) {
    Rig().MoveCamera({dx, 0.0f}, false);
    EXPECT_FLOAT_EQ(Position().x, middle);
  }
  Rig().ZoomCamera(1.0f);
  // The limits are read again here because they may change with the size of the view.
  EXPECT_FLOAT_EQ(Position().x, (Rig().Min().x + Rig().Max().x) / 2.0f);
}

TEST_F(CameraRigTest, ZoomStaysInTheRangeAndTellsTheScripts) {
  Init({0.0f, 0.0f, 0.0f});
  std::vector<float> told;
  Rig().SetCameraSizeChangeCallback([&](float size) { told.push_back(size); });
  Rig().SetCameraSize(3.0f, true);
  Rig().ZoomCamera(-10.0f);
  EXPECT_EQ(told, (std::vector<float>{3.0f, 2.0f}));
  EXPECT_FLOAT_EQ(sceneCamera->orthographicSize(), 2.0f);
  Rig().ZoomCamera(1.5f);
  Rig().SetCameraSize(9.0f, true);
  // The callback receives the size after clamping, not the one asked for: 3 - 10 gives 2, 2 + 1.5
  // gives 3.5, and 9 gives 6.
  EXPECT_EQ(told, (std::vector<float>{3.0f, 2.0f, 3.5f, 6.0f}));
}

TEST_F(CameraRigTest, WithoutASceneCameraTheMainCameraTakesBothRoles) {
  // This has to come before Init, so that the rig is set up with no scene camera present.
  rt::Object::DestroyImmediate(sceneCamera->gameObject());
  Init({0.0f, 0.0f, 0.0f});
  Rig().SetCameraSize(5.0f, false);
  EXPECT_EQ(Rig().SceneCamera(), camera);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

TEST_F(CameraRigTest, PathMovesGoThroughTheCameraPositionsOfTheGroundPoints) {
  Init({0.0f, 0.0f, 0.0f});
  std::vector<Vector3> points = {{5, 0, 0}, {5, 0, 5}, {0, 2, 5}};
  int calls = 0;
  Rig().MoveCameraAlongPath(points, 1.0f, [&] { ++calls; });
  // The caller's vector is rewritten in place, with ground points replaced by camera positions.
  for (const Vector3& p : points) EXPECT_FLOAT_EQ(p.y, 40.0f);
  // The point (0, 2, 5) is 38 below the camera's height, so it moves 38 times (1, 1, -1): 0 + 38,
  // 2 + 38, 5 - 38.
  ExpectNear(points[2], {38.0f, 40.0f, -33.0f});
  Run(1.1f);
  EXPECT_EQ(calls, 1);
  ExpectNear(Position(), points[2]);
}

TEST_F(CameraRigTest, EdgeScrollMovesOnlyNearTheBorder) {
  Init({0.0f, 0.0f, 0.0f});
  // One frame is run first so that the scroll, which depends on frame time, has 0.1 s to work
  // with.
  Run(0.1f);
  const Vector3 start = Position();
  const Vector3 centre = Rig().GetRayCastPoint(camera->ScreenPointToRay({400, 300, 0}));
  ExpectNear(Rig().RoamCamera(centre), centre, 1e-2f);
  ExpectNear(Position(), start);

  const Vector3 nearLeft = Rig().GetRayCastPoint(camera->ScreenPointToRay({50, 300, 0}));
  const Vector3 under = Rig().RoamCamera(nearLeft);
  const Vector3 step = Position() - start;
  EXPECT_NEAR(std::sqrt(step.x * step.x + step.z * step.z), 1.0f, 1e-3f)
      << "10 units per second for a frame of 0.1 s";
  EXPECT_GT(camera->WorldToScreenPoint(centre).x, 400.0f) << "the view scrolled left";
  // Scrolling moves the ground under a resting finger, so RoamCamera returns the new point there.
  // Projecting it must give back the pixel that was started from.
  const Vector3 screen = camera->WorldToScreenPoint(under);
  EXPECT_NEAR(screen.x, 50.0f, 1e-2f) << "the ground point now under the same screen position";
  EXPECT_NEAR(screen.y, 300.0f, 1e-2f);
}

TEST_F(CameraRigTest, CameraFollowJumpsOntoItsFocusEveryFrame) {
  Init({0.0f, 0.0f, 0.0f});
  auto target = rt::SceneObject::Create("cart");
  auto follow = rt::SceneObject::Create("follow")->AddComponent<Quillory::CameraFollow>();
  follow->SetFocusOnSceneObject(target, 3.0f);
  // The target moves only after it was made the focus, so the camera must read its position each
  // frame, not once when the focus is set.
  target->transform()->SetPosition({4.0f, 0.0f, 2.0f});
  player.Step(0.1f);
  ExpectNear(Position(), Vector3Extensions::Flat({4.0f, 0.0f, 2.0f}, 40.0f));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);
  target->transform()->SetPosition({6.0f, 0.0f, 2.0f});
  player.Step(0.1f);
  ExpectNear(Position(), Vector3Extensions::Flat({6.0f, 0.0f, 2.0f}, 40.0f));

  rt::Object::DestroyImmediate(target);
  // A pan completes any focus move still running, so the position taken next is one at rest, and a
  // later change could only come from following the destroyed target.
  Rig().MoveCamera({0.0f, 0.0f}, false);
  const Vector3 left = Position();
  player.Step(0.1f);
  ExpectNear(Position(), left);
  follow->SetFocusOnTransform(camera->transform(), 0.0f);
  // No frame runs between setting the focus and stopping it, so the camera is not made to follow
  // itself.
  follow->StopFocus();
  EXPECT_FALSE(follow->focus);
}

}  // namespace
