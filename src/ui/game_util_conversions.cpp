/*
 * Converts points between world, screen and the local space of a UI rectangle, and places objects
 * or scattered points with the results. Most conversions go through the main camera, looked up
 * anew on each call, so a camera switch takes effect at once. A missing rectangle or camera gives
 * a zero vector or false instead of an error, so a caller can't tell a zero result from a real hit
 * at the origin. The scatter also advances a file-wide seed counter.
 */
#include <cmath>
#include <optional>

#include "runtime/core/time.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/random.h"
#include "runtime/ui/rect_transform_utility.h"
#include "ui/game_util.h"

namespace Quillory {
namespace {

using rt::Camera;
using rt::RectTransformUtility;
using rt::Vector2;
using rt::Vector3;

// Mixed into the random seed of each scatter, so two scatters in the same second differ.
int g_seedIndex = 1;

// screenPos in rect's local space through uiCamera, (0, 0) when the ray misses the plane.
Vector2 ScreenToLocal(const rt::RectTransform& rect, const Vector2& screenPos,
                      const Camera* uiCamera) {
  // A point whose ray misses the rectangle's plane yields no value, which becomes (0, 0) here.
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPos, uiCamera)
      .value_or(Vector2::zero());
}

// worldPos as the main camera sees it, in rect's local space through the main camera.
Vector2 WorldToLocal(const rt::RectTransform& rect, const Camera& mainCamera,
                     const Vector3& worldPos) {
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(&mainCamera, worldPos);
  return ScreenToLocal(rect, screen, &mainCamera);
}

}  // namespace

// Two cameras take part: the main one projects the world point to the screen, and uiCamera carries
// that screen point into the rectangle. uiCamera isn't checked and may reach the utility as null.
Vector3 GameUtil::WorldToUISpace(const rt::Ref<rt::RectTransform>& rect,
                                 const rt::Ref<Camera>& uiCamera, const Vector3& worldPos) {
  rt::Ref<Camera> mainCamera = Camera::main();
  if (!rect || !mainCamera) return Vector3::zero();
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(mainCamera.get(), worldPos);
  return Vector3(ScreenToLocal(*rect, screen, uiCamera.get()), 0.0f);
}

Vector3 GameUtil::WorldToUISpace(const rt::Ref<rt::RectTransform>& rect, const Vector3& worldPos) {
  return WorldToUISpace(rect, Camera::main(), worldPos);
}

Vector2 GameUtil::ScreenToUISpace(const rt::Ref<rt::RectTransform>& rect, const Vector2& screenPos,
                                  const rt::Ref<Camera>& cam) {
  // The main camera stands in only when the caller gives none.
  rt::Ref<Camera> camera = cam ? cam : Camera::main();
  if (!rect || !camera) return Vector2::zero();
  return ScreenToLocal(*rect, screenPos, camera.get());
}

Vector3 GameUtil::ScreenToWorldPoint(float x, float y) {
  rt::Ref<Camera> mainCamera = Camera::main();
  if (!mainCamera) return Vector3::zero();
  return mainCamera->ScreenToWorldPoint({x, y, 0.0f});
}

bool GameUtil::IsUIRectContainsScreenPoint(const rt::Ref<rt::RectTransform>& rect,
                                           const Vector2& screenPos) {
  if (!rect) return false;
  rt::Ref<Camera> mainCamera = Camera::main();
  if (!mainCamera) return false;
  return RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPos, mainCamera.get());
}

void GameUtil::FollowMe(const rt::Ref<rt::SceneObject>& target,
                        const rt::Ref<rt::SceneObject>& follower, float offsetX, float offsetY) {
  if (!target || !follower) return;
  // The offset is in world units, and the follower is placed once; call this again whenever the
  // target moves.
  follower->transform()->SetPosition(target->transform()->position() +
                                     Vector3(offsetX, offsetY, 0.0f));
}

void GameUtil::FollowMeOnUI(const rt::Ref<rt::SceneObject>& target,
                            const rt::Ref<rt::SceneObject>& follower, float offsetX,
                            float offsetY) {
  if (!target || !follower) return;
  rt::Ref<Camera> mainCamera = Camera::main();
  if (!mainCamera) return;
  Vector3 screen = mainCamera->WorldToScreenPoint(target->transform()->position());
  // The offset is added after projection, so it counts in screen units and stays the same size
  // however far away the target is. The follower's position is set to screen coordinates, not
  // world ones.
  follower->transform()->SetPosition(screen + Vector3(offsetX, offsetY, 0.0f));
}

// Picks random points on a horizontal ring around target and returns them, with target and to, in
// rect's local space. Without a rectangle or main camera the list still has its full length but
// holds zeros, and tPos and end keep their defaults.
GameUtil::Scatter GameUtil::RotateVectorWithRandomAngle(const Vector3& target, const Vector3& to,
                                                        float rotCount,
                                                        const rt::Ref<rt::RectTransform>& rect,
                                                        const Vector2& randomRadius) {
  Scatter scatter;
  // Written as a negated test so that NaN is turned away along with zero and negatives; points
  // then stays unset. A count of 0.5 passes but truncates to an empty list, and 3.7 gives three
  // points.
  if (!(rotCount > 0.0f)) return scatter;
  auto count = static_cast<std::size_t>(rotCount);
  scatter.points.emplace();
  scatter.points->reserve(count);
  auto seconds = static_cast<unsigned>(rt::Time::unscaledTime());
  // Unsigned arithmetic wraps on overflow where signed would be undefined. In second 10 the first
  // scatter seeds with 10 and the next with 20.
  rt::Random::InitState(static_cast<int>(seconds * static_cast<unsigned>(g_seedIndex)));
  ++g_seedIndex;
  rt::Ref<Camera> mainCamera = Camera::main();
  for (std::size_t i = 0; i < count; ++i) {
    int angle = rt::Random::Range(0, 360);
    float radius = rt::Random::Range(randomRadius.x, randomRadius.y);
    // Turning the forward vector about the up axis keeps the offset level, so each point shares
    // target's height before projection.
    Vector3 offset = rt::Quaternion::AngleAxis(static_cast<float>(angle), Vector3::up()) *
                     Vector3::forward() * radius;
    scatter.points->push_back(rect && mainCamera ? WorldToLocal(*rect, *mainCamera, target + offset)
                                                 : Vector2::zero());
  }
  if (rect && mainCamera) {
    scatter.tPos = WorldToLocal(*rect, *mainCamera, target);
    scatter.end = WorldToLocal(*rect, *mainCamera, to);
  }
  return scatter;
}

}  // namespace Quillory
