/*
 * Checks conversions between world, screen and canvas space against values that can be worked out
 * by hand. Most tests build a main camera, and some add a canvas filling the 1280 x 720 screen, so
 * its local origin is screen (640, 360) and its corners lie at ±640 and ±360. Points on the
 * camera's axis are used often, because they land on the screen centre at any depth in front of
 * the camera. When no camera is found or the ray misses the rectangle's plane, the conversions
 * answer zero, and callers see no error.
 */
#include <gtest/gtest.h>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "engine/lua_helper.h"
#include "ui/game_util.h"
#include "ui/transform_extensions.h"

namespace {

using Quillory::GameUtil;
using rt::Vector2;
using rt::Vector3;

// Compares each component on its own with an absolute tolerance; the default of 0.01 absorbs the
// float rounding of projecting a point and casting it back.
void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 1280 x 720 screen, a main camera at (0, 0, -10) looking along +z, and a camera canvas in
// front of it whose rectangle spans the screen (canvas units are pixels).
class SpaceConversionsTest : public testing::Test {
 protected:
  // The screen size is static state that camera projection and canvas size depend on, so it is set
  // before either is built.
  SpaceConversionsTest() { rt::Screen::SetSize(1280, 720); }

  rt::Ref<rt::Camera> MainCamera(bool orthographic = false) {
    auto object = rt::SceneObject::Create("Main Camera");
    // The tag is what makes this camera the main one; the helpers that take no camera depend on
    // finding it.
    object->SetTag(rt::Camera::kMainCameraTag);
    object->transform()->SetPosition({0, 0, -10});
    auto camera = object->AddComponent<rt::Camera>();
    camera->SetOrthographic(orthographic);
    return camera;
  }

  rt::Ref<rt::RectTransform> CameraCanvas(const rt::Ref<rt::Camera>& camera) {
    auto canvas = rt::SceneObject::Create("Canvas")->AddComponent<rt::Canvas>();
    canvas->SetRenderMode(rt::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // With the camera at z = -10 looking along +z, distance 1 puts the canvas plane at z = -9.
    canvas->SetPlaneDistance(1);
    // The canvas object was created without adding a RectTransform by hand; the one fetched here
    // comes with the Canvas component.
    return canvas->gameObject()->GetComponent<rt::RectTransform>();
  }

  rt::Player player;
};

TEST_F(SpaceConversionsTest, WithoutAMainCameraEverythingIsZero) {
  auto rect = rt::SceneObject::Create("rect")->AddComponent<rt::RectTransform>();
  auto target = rt::SceneObject::Create("target");
  auto follower = rt::SceneObject::Create("follower");
  // A non-zero start, so that a follower left alone can be told from one moved to zero.
  follower->transform()->SetPosition({1, 2, 3});
  ExpectNear(GameUtil::WorldToUISpace(rect, {1, 2, 3}), Vector3::zero());
  ExpectNear(GameUtil::ScreenToUISpace(rect, {10, 10}, nullptr), Vector2::zero());
  ExpectNear(GameUtil::ScreenToWorldPoint(10, 10), Vector3::zero());
  EXPECT_FALSE(GameUtil::IsUIRectContainsScreenPoint(rect, {0, 0}));
  EXPECT_FALSE(GameUtil::IsUIRectContainsScreenPoint(nullptr, {0, 0}));
  GameUtil::FollowMeOnUI(target, follower, 5, 5);
  ExpectNear(follower->transform()->position(), {1, 2, 3});
  auto scatter = GameUtil::RotateVectorWithRandomAngle({}, {}, 3, rect, {1, 2});
  ASSERT_TRUE(scatter.points);
  // A missing camera zeroes the coordinates but not the count: three points are still produced.
  EXPECT_EQ(scatter.points->size(), 3u);
}

TEST_F(SpaceConversionsTest, WorldAndScreenPointsIntoACanvasRectangle) {
  auto camera = MainCamera();
  auto canvas = CameraCanvas(camera);
  ExpectNear(GameUtil::WorldToUISpace(canvas, {0, 0, 50}), Vector3::zero());
  // The screen corner (0, 0) minus half the screen, (640, 360), gives (-640, -360). The null
  // camera works here because a main camera exists; without one the same call gives zero.
  ExpectNear(GameUtil::ScreenToUISpace(canvas, {0, 0}, nullptr), {-640, -360});
  ExpectNear(GameUtil::ScreenToUISpace(canvas, {1280, 720}, camera), {640, 360});

  auto child = rt::SceneObject::Create("child")->AddComponent<rt::RectTransform>();
  child->SetParent(canvas, false);
  // Anchors and pivot at the bottom left put the child's local origin on screen (0, 0), so screen
  // pixels and local units agree and (30, 20) maps to itself.
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0, 0});
  child->SetPivot({0, 0});
  child->SetSizeDelta({100, 50});
  child->SetAnchoredPosition({0, 0});
  ExpectNear(GameUtil::ScreenToUISpace(child, {30, 20}, camera), {30, 20});
  // The left and bottom edges are inside, the right and top ones outside.
  EXPECT_TRUE(GameUtil::IsUIRectContainsScreenPoint(child, {0, 0}));
  EXPECT_TRUE(GameUtil::IsUIRectContainsScreenPoint(child, {99.9f, 49.9f}));
  // The rectangle is 100 wide, so x = 99.9 is inside and x = 100.1 outside.
  EXPECT_FALSE(GameUtil::IsUIRectContainsScreenPoint(child, {100.1f, 10}));
  EXPECT_FALSE(GameUtil::IsUIRectContainsScreenPoint(child, {-0.1f, 10}));
}

TEST_F(SpaceConversionsTest, OverlayCanvasSeenThroughNoCamera) {
  MainCamera();
  auto canvas = rt::SceneObject::Create("Overlay")->AddComponent<rt::Canvas>();
  auto rect = canvas->gameObject()->GetComponent<rt::RectTransform>();
  // Both points lie on the main camera's axis and differ in depth alone, so they must give the
  // same answer.
  ExpectNear(GameUtil::WorldToUISpace(rect, nullptr, {0, 0, 0}), Vector3::zero());
  ExpectNear(GameUtil::WorldToUISpace(rect, nullptr, {0, 0, 10}), Vector3::zero());
}

TEST_F(SpaceConversionsTest, RotatedRectangleAndARayParallelToIt) {
  auto camera = MainCamera(true);
  auto turned = rt::SceneObject::Create("turned")->AddComponent<rt::RectTransform>();
  // After a quarter turn about z the local y axis points along world -x, so a step to the right is
  // a step along local -y. With this orthographic camera 72 pixels are one world unit, hence (0,
  // -1).
  turned->SetLocalEulerAngles({0, 0, 90});
  // Screen right of the centre is the turned rectangle's local down.
  ExpectNear(GameUtil::ScreenToUISpace(turned, {640 + 72, 360}, camera), {0, -1});

  auto edgeOn = rt::SceneObject::Create("edge-on")->AddComponent<rt::RectTransform>();
  // Turned about y, the plane contains the viewing direction. The ray never crosses it, so there
  // is no point to convert and nothing counts as contained.
  edgeOn->SetLocalEulerAngles({0, 90, 0});
  ExpectNear(GameUtil::ScreenToUISpace(edgeOn, {700, 400}, camera), Vector2::zero());
  EXPECT_FALSE(GameUtil::IsUIRectContainsScreenPoint(edgeOn, {640, 360}));

  // A rectangle behind the camera is met behind the ray's origin: (0, 0).
  auto behind = rt::SceneObject::Create("behind")->AddComponent<rt::RectTransform>();
  behind->SetPosition({0, 0, -20});
  ExpectNear(GameUtil::ScreenToUISpace(behind, {700, 400}, camera), Vector2::zero());
}

TEST_F(SpaceConversionsTest, ScreenToWorldAndFollowers) {
  auto camera = MainCamera();
  // The point is taken at depth 0, where a perspective camera's rays all meet, so any pixel gives
  // the camera's own position.
  ExpectNear(GameUtil::ScreenToWorldPoint(100, 100), {0, 0, -10});
  auto target = rt::SceneObject::Create("target");
  target->transform()->SetPosition({0, 0, 10});
  auto follower = rt::SceneObject::Create("follower");
  GameUtil::FollowMe(target, follower, 2, 3);
  // The offsets are added to x and y in world units, and the target's z is taken over unchanged.
  ExpectNear(follower->transform()->position(), {2, 3, 10});
  GameUtil::FollowMeOnUI(target, follower, 2, 3);
  // The follower gets screen coordinates as its position: the target projects to (640, 360), the
  // offset (2, 3) is added, and z is the distance from the camera, 10 - (-10) = 20.
  ExpectNear(follower->transform()->position(), {642, 363, 20});
  // A null target leaves the follower where the previous call put it.
  GameUtil::FollowMe(nullptr, follower, 0, 0);
  ExpectNear(follower->transform()->position(), {642, 363, 20});
}

TEST_F(SpaceConversionsTest, RandomScatterAroundATarget) {
  auto camera = MainCamera();
  auto canvas = CameraCanvas(camera);
  // A count of 0 yields no list at all, not an empty one, so callers have to test `points` before
  // using it.
  auto none = GameUtil::RotateVectorWithRandomAngle({0, 0, 10}, {0, 0, 10}, 0, canvas, {1, 2});
  EXPECT_FALSE(none.points);
  ExpectNear(none.tPos, Vector2::zero());

  // The count 2.7 is cut down to 2 points. A radius range of {0, 0} leaves no room for scatter, so
  // each point equals tPos, which lies right of the centre because the first position has x = 1.
  auto still = GameUtil::RotateVectorWithRandomAngle({1, 0, 10}, {0, 0, 10}, 2.7f, canvas, {0, 0});
  ASSERT_TRUE(still.points);
  ASSERT_EQ(still.points->size(), 2u);
  for (const Vector2& point : *still.points) ExpectNear(point, still.tPos);
  EXPECT_GT(still.tPos.x, 0.0f);
  ExpectNear(still.end, Vector2::zero());

  auto spread = GameUtil::RotateVectorWithRandomAngle({0, 0, 10}, {}, 20, canvas, {1, 1});
  for (const Vector2& point : *spread.points) {
    Vector2 offset = point - spread.tPos;
    // The angle is random, so the direction can't be predicted; with the range {1, 1} the offset
    // must at least have a length.
    EXPECT_GT(offset.magnitude(), 0.0f);
  }
}

TEST_F(SpaceConversionsTest, WorldPointsOntoCanvasesForScriptHelpers) {
  auto camera = MainCamera();
  auto canvasRect = CameraCanvas(camera);
  auto canvas = canvasRect->gameObject()->GetComponent<rt::Canvas>();
  auto marker = rt::SceneObject::Create("marker")->AddComponent<rt::RectTransform>();
  marker->SetParent(canvasRect, false);
  TransformExtensions::WorldPosition2CanvasLocalPosition(*marker, {0, 0, 50}, *canvas,
                                                         *canvasRect);
  ExpectNear(marker->anchoredPosition(), Vector2::zero());
  // The marker keeps its default centred anchors, so an anchored position of zero means that it
  // sits exactly on the canvas's own position.
  ExpectNear(marker->position(), canvasRect->position());

  // The canvas's camera sees the point at the screen centre; the main camera's world point there
  // at depth 0 is its own position.
  ExpectNear(Quillory::LuaHelper::UIScreenToWorldPoint(*canvas, {0, 0, 5}), {0, 0, -10});
  // This one object is both the canvas's camera and the main camera; with it gone the helper falls
  // back to zero.
  rt::Object::DestroyImmediate(camera->gameObject());
  ExpectNear(Quillory::LuaHelper::UIScreenToWorldPoint(*canvas, {0, 0, 5}), Vector3::zero());
}

}  // namespace
