/*
 * Plays walks and path tweens frame by frame in an AnimatedWorld and checks what Path reports and
 * where the object ends. FindPathAndMove between two different nodes waits for a search on another
 * thread, so those tests step frames until completion is reported, while the path tweens use a
 * fixed number of frames. Reports collects a walk's callbacks in the order they come. The speed
 * rule of PathUtil, tested first, supplies the expected speeds for the walks.
 */
#include "scene/bridge_path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "anim_test_support.h"
#include "runtime/core/camera.h"
#include "runtime/tween/tweens.h"
#include "scene/path_util.h"

namespace {

using animtest::AnimatedWorld;
using Bridge::Path;
using rt::Vector3;

// Frames until done() holds (the search runs on a thread of its own); false after a minute.
bool StepUntil(AnimatedWorld& world, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // done() is called before each frame, also before the first, which lets a caller sample the
  // scene in it as the walk goes on.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Frames(1);
  }
  return true;
}

// What one walk reported.
struct Reports {
  std::vector<float> speeds;
  std::vector<Vector3> points;
  std::vector<float> fractions;
  int completed = 0;

  // The callbacks hold this, so the Reports object must stay in place and outlive the walk that
  // uses them.
  std::shared_ptr<IFindPath> Callbacks() {
    auto cbks = std::make_shared<IFindPath>();
    cbks->OnSearchFinished = [this](float s) { speeds.push_back(s); };
    cbks->OnWayPoint = [this](const Vector3& p) { points.push_back(p); };
    cbks->OnUpdate = [this](float f) { fractions.push_back(f); };
    cbks->OnPathComplete = [this] { ++completed; };
    return cbks;
  }
};

bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }

TEST(PathUtilTest, SpeedGrowsWithTheRouteAndJumpsAtSixAndTwelve) {
  // The first two speeds fit 1 + 0.01 * length and those for 6 and 10 fit 1 + 0.04 * length.
  // Without the jumps, length 6 would give 1.06, and 12 would give 1.48 by the second formula, not
  // 1.96.
  const std::pair<float, float> cases[] = {{0, 1.0f},  {5, 1.05f},  {6, 1.24f},
                                           {10, 1.4f}, {12, 1.96f}, {20, 2.5f}};
  for (const auto& [length, speed] : cases) {
    const std::vector<Vector3> route = {{0, 0, 0}, {length / 2, 0, 0}, {length / 2, 0, length / 2}};
    EXPECT_NEAR(Quillory::PathUtil::GetPathLength(route), length, 1e-4f);
    EXPECT_NEAR(Quillory::PathUtil::GetPathSpeed(route), speed, 1e-5f) << length;
  }
  EXPECT_FLOAT_EQ(Quillory::PathUtil::GetPathLength({{1, 2, 3}}), 0.0f);
}

TEST(PathOptimizeTest, RemovesBackTurnsAtEitherEndOnly) {
  AnimatedWorld world;
  struct Case {
    std::vector<Vector3> route;
    std::vector<Vector3> expected;
  };
  // In the first two cases the last step reverses the one before it, and the point at the reversal
  // goes: 5 is dropped between 4 and 4.5. The third turns by right angles, which is no way back,
  // and the fourth has no point between its ends.
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}}, {{0, 0, 0}, {0.5f, 0, 0}}},
      {{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {5, 0, 0}, {4.5f, 0, 0}},
       {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4.5f, 0, 0}}},
      {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}}},
      {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<Vector3> route = c.route;
    Path::Optimize(route);  // no main camera: directions as they are
    ASSERT_EQ(route.size(), c.expected.size());
    for (std::size_t i = 0; i < route.size(); ++i) EXPECT_TRUE(Near(route[i], c.expected[i]));
  }
  // Seen from above, a step back that is only a change of height still counts as one.
  rt::Ref<rt::SceneObject> eye = rt::SceneObject::Create("eye");
  // The tag makes this the main camera; created earlier, it would have applied to the cases above
  // as well.
  eye->SetTag(rt::Camera::kMainCameraTag);
  eye->AddComponent<rt::Camera>();
  eye->transform()->SetEulerAngles(Vector3(90, 0, 0));
  // Pitched by 90 degrees, the view has world z as its vertical, so going from 1 back to 0.5 is a
  // change of height there.
  std::vector<Vector3> route = {{0, 0, 0}, {0, 0, 1}, {0, 0, 0.5f}};
  Path::Optimize(route);
  EXPECT_EQ(route.size(), 2u);
}

TEST(BridgePathTest, TheSameNodeTwiceWalksStraightToTheDestination) {
  AnimatedWorld world;
  rt::Ref<rt::SceneObject> walker = rt::SceneObject::Create("walker");
  auto node = Path::GetWayPoint(Vector3(0, 0, 0));
  Reports got;
  Path::FindPathAndMove(walker->transform(), node, node, Vector3(4, 0, 0), 3.0f, got.Callbacks(),
                        0);
  // With no search to wait for, the speed is reported before the call returns.
  ASSERT_EQ(got.speeds.size(), 1u);
  // The 4 units to the destination give 1 + 0.01 * 4 = 1.04; the 3.0 passed in is not reported
  // here.
  EXPECT_FLOAT_EQ(got.speeds[0], 1.04f);
  ASSERT_TRUE(StepUntil(world, [&] { return got.completed > 0; }));
  EXPECT_TRUE(Near(walker->transform()->position(), Vector3(4, 0, 0)));
  EXPECT_EQ(got.completed, 1);
  EXPECT_GT(got.fractions.size(), 10u);
  EXPECT_FLOAT_EQ(got.fractions.back(), 1.0f);
  EXPECT_THROW(Path::FindPathAndMove(walker->transform(), node, node, Vector3(), 1.0f, nullptr, 0),
               std::invalid_argument);
}

TEST(BridgePathTest, ASearchedRouteReportsBothSpeedsItsPointsAndTurnsAboutYOnly) {
  AnimatedWorld world;
  rt::Ref<rt::SceneObject> walker = rt::SceneObject::Create("walker");
  walker->transform()->SetPosition(Vector3(-1, 0, 0));
  auto a = Path::GetWayPoint(Vector3(0, 0, 0));
  auto b = Path::GetWayPoint(Vector3(3, 0.5f, 0));
  auto c = Path::GetWayPoint(Vector3(3, 0.5f, 4));
  a->AddNeighbour(b);
  b->AddNeighbour(c);
  Reports got;
  Path::FindPathAndMove(walker->transform(), a, c, Vector3(3, 0.5f, 6), 3.0f, got.Callbacks(), 0);
  EXPECT_TRUE(got.speeds.empty()) << "the route comes in a later frame";
  bool level = true;
  ASSERT_TRUE(StepUntil(world, [&] {
    const Vector3 euler = walker->transform()->eulerAngles();
    // std::remainder maps 359.9999 to -0.0001, so an angle just under a full turn counts as level.
    // The climb from a to b would tilt a walker that faced straight along its path.
    level = level && std::fabs(std::remainder(euler.x, 360.0f)) < 1e-3f &&
            std::fabs(std::remainder(euler.z, 360.0f)) < 1e-3f;
    return got.completed > 0;
  }));
  const std::vector<Vector3> route = {
      {-1, 0, 0}, {0, 0, 0}, {3, 0.5f, 0}, {3, 0.5f, 4}, {3, 0.5f, 6}};
  ASSERT_EQ(got.speeds.size(), 2u);
  // The speed passed in is reported first; the second report follows from the route of about 10.04
  // units and is about 1.40.
  EXPECT_FLOAT_EQ(got.speeds[0], 3.0f);
  EXPECT_FLOAT_EQ(got.speeds[1], Quillory::PathUtil::GetPathSpeed(route));
  ASSERT_EQ(got.points.size(), route.size());
  for (std::size_t i = 0; i < route.size(); ++i) EXPECT_TRUE(Near(got.points[i], route[i])) << i;
  EXPECT_TRUE(Near(walker->transform()->position(), route.back()));
  EXPECT_TRUE(level) << "the walker turns only about the vertical axis";
}

TEST(BridgePathTest, ASearchWithoutARouteStillWalksToTheDestination) {
  AnimatedWorld world;
  rt::Ref<rt::SceneObject> walker = rt::SceneObject::Create("walker");
  auto a = Path::GetWayPoint(Vector3(0, 0, 0));
  auto island = Path::GetWayPoint(Vector3(9, 0, 9));
  Reports got;
  Path::FindPathAndMove(walker->transform(), a, island, Vector3(2, 0, 0), 0.0f, got.Callbacks(), 0);
  ASSERT_TRUE(StepUntil(world, [&] { return got.completed > 0; }));
  EXPECT_EQ(got.speeds.size(), 1u);
  EXPECT_TRUE(Near(walker->transform()->position(), Vector3(2, 0, 0)));
}

TEST(BridgePathTest, LocalPathCallsItsCallbackOnceWhetherCompletedOrKilled) {
  AnimatedWorld world;
  rt::Ref<rt::SceneObject> parent = rt::SceneObject::Create("parent");
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  rt::Ref<rt::SceneObject> child = rt::SceneObject::Create("child");
  child->transform()->SetParent(parent->transform(), false);
  for (bool kill : {false, true}) {
    child->transform()->SetLocalPosition(Vector3());
    int calls = 0;
    auto tween = Path::DoLocalPath(
        child->transform(), {{1, 0, 0}, {2, 0, 0}}, 1.0f, rt::Ease::Linear, [&calls] { ++calls; },
        0.0f, rt::PathType::Linear);
    // Four frames cover half of the two units, so the eight that follow carry a running tween past
    // its end.
    world.Frames(4);
    EXPECT_NEAR(child->transform()->localPosition().x, 1.0f, 1e-3f);
    if (kill) tween->Kill();
    world.Frames(8);
    EXPECT_EQ(calls, 1) << kill;
    if (!kill) {
      EXPECT_NEAR(child->transform()->position().x, 12.0f, 1e-3f);
    }
  }
}

TEST(BridgePathTest, WorldPathReportsPointIndicesAndItsEnd) {
  AnimatedWorld world;
  rt::Ref<rt::SceneObject> go = rt::SceneObject::Create("go");
  std::vector<int> reached;
  int completed = 0, killed = 0;
  Path::DoPath(
      go->transform(), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.75f, rt::Ease::Linear,
      [&completed] { ++completed; }, [&reached](int i) { reached.push_back(i); },
      rt::PathType::Linear, [&killed] { ++killed; });
  world.Frames(8);
  // Indices count the points passed in; the object's starting position has none.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(completed, 1);
  // The kill callback also runs when a tween ends by itself.
  EXPECT_EQ(killed, 1);
}

TEST(BridgePathTest, SceneObjectPathsJoinTheNamesFromTheRoot) {
  AnimatedWorld world;
  rt::Ref<rt::SceneObject> a = rt::SceneObject::Create("A");
  rt::Ref<rt::SceneObject> b = rt::SceneObject::Create("B");
  rt::Ref<rt::SceneObject> c = rt::SceneObject::Create("C");
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());
  EXPECT_EQ(Path::GetGOPath(c, "/"), "A/B/C");
  EXPECT_EQ(Path::GetGOPath(a, "/"), "A");
}

}  // namespace
