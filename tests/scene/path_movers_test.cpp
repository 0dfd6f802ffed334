/*
 * Moves a walker and a crow along short paths and checks position, rotation, animator state and
 * the finish callback. Straight builds the path records, and the fixtures put the component under
 * test on an animated object inside an AnimatedWorld. Most tests start a path and then run frames,
 * which advance component and animator together. Where exact path times matter the crow is
 * disabled and stepped by UpdateManual, while frames still run out its take-off wait. finished_
 * counts callbacks, so a lost one and a repeated one both show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anim_test_support.h"
#include "runtime/core/debug_log.h"
#include "scene/crow_fly.h"
#include "scene/npc_path_move.h"

namespace {

using animtest::AnimatedWorld;
using Quillory::BasicPathConfig;
using Quillory::CrowFly;
using Quillory::CrowPathConfig;
using Quillory::NpcPathMove;
using rt::Vector3;
using FlyType = CrowPathConfig::FlyType;

// Gives each point a progress equal to its share of the summed leg lengths, so the first gets 0
// and the last exactly 1. For (0,0,0), (4,2,0), (8,4,0) the running lengths are 0, 4.47 and 8.94,
// which gives 0, 0.5 and 1. The points may turn corners, but at least two must differ: a total of
// 0 would divide zero by zero.
template <class Config = BasicPathConfig>
std::shared_ptr<Config> Straight(std::vector<Vector3> points, float speed) {
  auto config = std::make_shared<Config>();
  config->WayPoints = points;
  float total = 0.0f;
  std::vector<float> lengths = {0.0f};
  for (std::size_t i = 1; i < points.size(); ++i) {
    total += Vector3::Distance(points[i - 1], points[i]);
    lengths.push_back(total);
  }
  for (float length : lengths) config->WayPointProgress.push_back(length / total);
  config->TotalDistance = total;
  config->Speed = speed;
  return config;
}

// Maps an angle to -180..180, so that 350 degrees reads as -10 and small tilts either way compare
// near 0.
float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

class WalkerTest : public testing::Test {
 protected:
  WalkerTest() : go_(rt::SceneObject::Create("walker")), animator_(world_.Animated(go_)) {
    walker_ = go_->AddComponent<NpcPathMove>();
  }

  // Members are initialised in the order of declaration. The world has to come first and the
  // object before its animator, because the constructor calls world_.Animated(go_) to get the
  // animator.
  AnimatedWorld world_;
  rt::Ref<rt::SceneObject> go_;
  rt::Ref<rt::Animator> animator_;
  rt::Ref<NpcPathMove> walker_;
  int finished_ = 0;
};

TEST_F(WalkerTest, TotalTimeIsTheDistanceOverPointEightTimesTheSpeed) {
  for (auto [speed, seconds] : {std::pair{1.0f, 10.0f}, std::pair{2.0f, 5.0f}}) {
    walker_->StartWithPath(
        Straight({{0, 0, 0}, {8, 0, 0}}, speed), [this] { ++finished_; }, nullptr);
    // 8 units at speed 1 take 8 / 0.8 = 10 s, at speed 2 they take 8 / 1.6 = 5 s. The second start
    // replaces the first walk, so the 5 s walk is the one that runs on below.
    EXPECT_FLOAT_EQ(walker_->TotalTime(), seconds);
  }
  finished_ = 0;
  const int frames = static_cast<int>(5.0f / animtest::kFrame);
  world_.Frames(frames);  // the end is reached in this frame
  EXPECT_EQ(finished_, 0);
  EXPECT_NEAR(go_->transform()->position().x, 8.0f, 0.05f);
  world_.Frames(1);
  EXPECT_EQ(finished_, 1) << "one frame after the end";
  world_.Frames(10);
  EXPECT_EQ(finished_, 1);
}

TEST_F(WalkerTest, AFinishCallbackMayStartTheNextWalk) {
  int legs = 0;
  // The callback holds legs and itself by reference, because it passes itself on to the second
  // walk. Both locals must therefore outlive that walk. The count stops the chain after two legs.
  std::function<void()> next = [&] {
    if (++legs < 2) {
      walker_->StartWithPath(Straight({{8, 0, 0}, {8, 0, 4}}, 2.0f), next, nullptr);
    }
  };
  // Both legs last 2.5 s: 8 / (0.8 * 4) here and 4 / (0.8 * 2) for the chained one.
  walker_->StartWithPath(Straight({{0, 0, 0}, {8, 0, 0}}, 4.0f), next, nullptr);
  world_.Frames(25);  // 2.5 s, then 2.5 s more
  EXPECT_EQ(legs, 1);
  EXPECT_TRUE(walker_->isStarted()) << "the chained walk runs";
  world_.Frames(22);
  EXPECT_EQ(legs, 2);
  EXPECT_NEAR(go_->transform()->position().z, 4.0f, 0.05f);
}

TEST_F(WalkerTest, LockXKeepsTheWalkerUprightOnASlope) {
  for (bool lock : {true, false}) {
    auto slope = Straight({{0, 0, 0}, {4, 2, 0}, {8, 4, 0}}, 1.0f);
    slope->LockX = lock;
    walker_->StartWithPath(slope, nullptr, nullptr);
    world_.Frames(20);
    const float pitch = Signed(go_->transform()->eulerAngles().x);
    if (lock) {
      EXPECT_NEAR(pitch, 0.0f, 1e-3f);
    } else {
      // The path rises 2 for every 4 forward, an angle of about 26.6 degrees. Climbing counts as
      // negative pitch, and the factor turns radians into degrees.
      EXPECT_NEAR(pitch, -std::atan2(2.0f, 4.0f) * 57.29578f, 0.5f);
    }
  }
}

TEST_F(WalkerTest, StopEndsAWalkWithoutItsCallbackAndGoesIdle) {
  walker_->StartWithPath(
      Straight({{0, 0, 0}, {8, 0, 0}}, 1.0f), [this] { ++finished_; }, nullptr);
  world_.Frames(8);
  // An odd value is planted so that the reset to 1 by Stop can be seen.
  animator_->SetFloat("walk_speed", 0.3f);
  walker_->Stop();
  world_.Frames(4);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("defaultIdle"));
  EXPECT_FLOAT_EQ(animator_->GetFloat("walk_speed"), 1.0f);
  world_.Frames(100);
  EXPECT_EQ(finished_, 0);
  // Already in the state "idle", the walker must keep both that state and the planted speed; a
  // Stop that reset regardless would give defaultIdle and 1.
  animator_->Play("idle");
  animator_->SetFloat("walk_speed", 0.3f);
  walker_->Stop();
  world_.Frames(4);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "idle: nothing changes";
  EXPECT_FLOAT_EQ(animator_->GetFloat("walk_speed"), 0.3f);
}

TEST_F(WalkerTest, ASpeedThatIsNotPositiveIsRefused) {
  // NaN is among the speeds because ordering comparisons with it are false, so a check written as
  // speed <= 0 would let it through.
  for (float speed : {0.0f, -1.0f, std::nanf("")}) {
    rt::LogCapture log;
    walker_->StartWithPath(
        Straight({{0, 0, 0}, {8, 0, 0}}, speed), [this] { ++finished_; }, nullptr);
    EXPECT_FALSE(walker_->isStarted());
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "must be above 0"));
  }
  world_.Frames(10);
  EXPECT_EQ(finished_, 0);
}

// A crow with a child object as its shadow. The child starts at scale 2, which the height test
// takes as the full size, and the constructor runs one frame so that the crow has started before a
// test begins.
class CrowTest : public testing::Test {
 protected:
  CrowTest() : go_(rt::SceneObject::Create("crow")), animator_(world_.Animated(go_)) {
    shadow_ = rt::SceneObject::Create("mask");
    shadow_->transform()->SetParent(go_->transform());
    shadow_->transform()->SetLocalScale(Vector3(2, 2, 2));
    crow_ = go_->AddComponent<CrowFly>();
    // Set before the first frame, since the shadow must carry this name once the crow has started.
    crow_->MaskName = "crow shadow";
    world_.Frames(1);  // starts the crow
  }

  std::shared_ptr<CrowPathConfig> Flight(FlyType type, std::vector<Vector3> points,
                                         float speed = 1.0f) {
    auto config = Straight<CrowPathConfig>(std::move(points), speed);
    config->TheFlyType = type;
    config->SkipLookAt = true;
    return config;
  }
  float Bank() const { return Signed(go_->transform()->eulerAngles().z); }

  AnimatedWorld world_;
  rt::Ref<rt::SceneObject> go_;
  rt::Ref<rt::Animator> animator_;
  rt::Ref<rt::SceneObject> shadow_;
  rt::Ref<CrowFly> crow_;
  int finished_ = 0;
};

TEST_F(CrowTest, TheShadowLeavesTheCrowAndShrinksWithHeight) {
  EXPECT_FALSE(shadow_->transform()->parent());
  EXPECT_EQ(shadow_->name(), "crow shadow");
  // The scale falls in a line from 2 on the ground to half of that at height 2.5 and stays there:
  // 1.25 gives 2 * 0.75 = 1.5, and 9 still gives 1.
  for (auto [height, scale] : {std::pair{0.0f, 2.0f}, std::pair{1.25f, 1.5f}, std::pair{2.5f, 1.0f},
                               std::pair{9.0f, 1.0f}}) {
    go_->transform()->SetPosition(Vector3(3, height, -2));
    // A step of zero time moves nothing along a path but still updates the shadow, which stays at
    // y = 0 below the crow.
    crow_->UpdateManual(0.0f);
    EXPECT_FLOAT_EQ(shadow_->transform()->localScale().x, scale) << height;
    EXPECT_TRUE(shadow_->transform()->position() == Vector3(3, 0, -2));
  }
  // The shadow has left the crow's hierarchy, so it would not vanish as a child; the crow has to
  // remove it.
  rt::Object::Destroy(go_);
  world_.Frames(1);
  EXPECT_FALSE(shadow_) << "the shadow goes with the crow";
}

TEST_F(CrowTest, ALittleJumpOverThreePointsHopsTwiceThenCallsBack) {
  crow_->StartWithPath(
      Flight(FlyType::LittleJump, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}), [this] { ++finished_; },
      nullptr);
  EXPECT_TRUE(animator_->IsInTransition(0));
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("little_leap"));
  // Two hops of 31/30 s each, every one of the four waits ending on a frame of 1/60 s.
  constexpr float kFine = 1.0f / 60;
  world_.Frames(6, kFine);
  EXPECT_TRUE(go_->transform()->position() == Vector3(0, 0, 0)) << "still winding up";
  int frames = 6;
  // The cap turns a callback that never comes into a failed check instead of an endless loop.
  while (finished_ == 0 && frames < 600) {
    world_.Frames(1, kFine);
    ++frames;
  }
  EXPECT_EQ(finished_, 1);
  // Two hops take about 2.07 s. Each of the four waits can overshoot by up to one frame, hence the
  // tolerance of four frames.
  EXPECT_NEAR(frames * kFine, 2 * 31.0f / 30, 4 * kFine + 1e-4f);
  EXPECT_NEAR(go_->transform()->position().x, 4.0f, 1e-3f);
  EXPECT_TRUE(animator_->IsInTransition(0) &&
              animator_->GetNextAnimatorStateInfo(0).IsName("defaultIdle"));
}

TEST_F(CrowTest, ALongFlightTakesOffFollowsThePathAndLands) {
  crow_->StartWithPath(
      Flight(FlyType::LongDistance, {{0, 0, 0}, {4, 2, 0}, {8, 0, 0}}, 2.0f),
      [this] { ++finished_; }, nullptr);
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("takeoff"));
  world_.Frames(1);
  EXPECT_TRUE(go_->transform()->position() == Vector3(0, 0, 0)) << "the take-off clip first";
  world_.Frames(1);  // takeoff lasts 0.5 s / 2
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("flyquick") ||
              animator_->GetCurrentAnimatorStateInfo(0).IsName("flyquick"));
  // Read once the take-off is over, and the frame count starts here too, so the sum below leaves
  // the take-off clip out.
  const float total = crow_->TotalTime();
  int frames = 0;
  while (finished_ == 0 && frames < 400) {
    world_.Frames(1);
    ++frames;
    // 45 is the default MaxAngle, which Flight leaves alone; the limit must hold in each frame and
    // not just at the end.
    EXPECT_LE(std::fabs(Bank()), 45.0f + 1e-3f);
  }
  EXPECT_EQ(finished_, 1);
  // The path time, the finishing step, then glide_land's 0.5 s / 2.
  EXPECT_NEAR(frames * animtest::kFrame, total + animtest::kFrame + 0.25f, 2 * animtest::kFrame);
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("defaultIdle"));
}

TEST_F(CrowTest, StopCancelsThePendingFlightAndLanding) {
  crow_->StartWithPath(
      Flight(FlyType::ShortDistance, {{0, 0, 0}, {2, 0, 0}}), [this] { ++finished_; }, nullptr);
  world_.Frames(2);  // "Fly" waits for the 0.75 s take-off
  // Stops during the take-off, before the path itself has begun, so what has to be cancelled is
  // the waiting start of the flight.
  crow_->Stop();
  world_.Frames(20);
  EXPECT_FALSE(crow_->isStarted()) << "no flight after a stop";
  EXPECT_TRUE(go_->transform()->position() == Vector3(0, 0, 0));

  crow_->StartWithPath(
      Flight(FlyType::ShortDistance, {{0, 0, 0}, {2, 0, 0}}), [this] { ++finished_; }, nullptr);
  for (int frames = 0; frames < 200 && !crow_->isStarted(); ++frames) world_.Frames(1);
  ASSERT_TRUE(crow_->isStarted());
  for (int frames = 0; frames < 200 && crow_->isStarted(); ++frames) world_.Frames(1);
  ASSERT_FALSE(crow_->isStarted());  // landing: "CallFinish" waits for "land"
  // Starting again during the landing must drop the old flight's waiting callback as well. Were it
  // kept, finished_ would reach 2.
  crow_->StartWithPath(
      Flight(FlyType::TerrifiedFly, {{0, 0, 0}, {0, 0, 2}}), [this] { ++finished_; }, nullptr);
  world_.Frames(60);
  EXPECT_EQ(finished_, 1) << "only the replacing flight calls back";
}

TEST_F(CrowTest, ATerrifiedFlyEndsWithItsCrashAndNoIdle) {
  crow_->StartWithPath(
      Flight(FlyType::TerrifiedFly, {{0, 0, 0}, {2, 0, 0}}), [this] { ++finished_; }, nullptr);
  world_.Frames(60);
  EXPECT_EQ(finished_, 1);
  // The crash may still be blending in or already be current, so either state counts.
  const bool crashing = animator_->GetCurrentAnimatorStateInfo(0).IsName("terrified_crash") ||
                        animator_->GetNextAnimatorStateInfo(0).IsName("terrified_crash");
  EXPECT_TRUE(crashing);
}

TEST_F(CrowTest, BankFollowsTheTurnAndFadesWithTheRamps) {
  struct Case {
    std::vector<Vector3> points;
    int sign;  // of the bank mid-way
  };
  // The second and third paths mirror each other in z, so their banks must have opposite signs.
  const Case cases[] = {
      {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0},
      {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1},
      {{{0, 0, 0}, {10, 0, 0}, {10, 0, -10}}, -1},
  };
  float banks[3] = {};
  crow_->SetEnabled(false);  // only the steps below move it
  for (int c = 0; c < 3; ++c) {
    crow_->StartWithPath(Flight(FlyType::ShortDistance, cases[c].points), nullptr, nullptr);
    world_.Frames(7);  // the slow take-off's 0.75 s
    // Sixty steps of 1/120 of the total time end at half the path, which is where the corner lies
    // in the two turning cases.
    for (int i = 0; i < 60; ++i) crow_->UpdateManual(crow_->TotalTime() / 120.0f);
    banks[c] = Bank();
    crow_->Stop();
  }
  EXPECT_NEAR(banks[0], 0.0f, 1e-3f) << "a straight path never banks";
  EXPECT_NE(banks[1], 0.0f);
  EXPECT_LT(banks[1] * banks[2], 0.0f) << "turns the other way bank the other way";
}

TEST_F(CrowTest, TiltIsHalfAtHalfTheTakeoffAndLandingFractions) {
  crow_->SetEnabled(false);  // only the steps below move it
  crow_->StartWithPath(Flight(FlyType::ShortDistance, {{0, 0, 0}, {10, 5, 0}, {20, 10, 0}}),
                       nullptr, nullptr);
  world_.Frames(7);
  const float total = crow_->TotalTime();
  // Moves the crow on to the given fraction of the path time and returns rise over run of its
  // forward direction. It steps by the difference to the time already passed, so the fractions
  // must increase from call to call.
  auto slope_at = [&](float fraction, float& passed) {
    crow_->UpdateManual(fraction * total - passed);
    passed = fraction * total;
    const Vector3 forward = go_->transform()->forward();
    return forward.y / std::hypot(forward.x, forward.z);
  };
  float passed = 0.0f;
  // The default ramps end at 0.05 and begin at 0.95, so 0.025 and 0.975 lie halfway through them.
  // The path rises 5 per 10, a slope of 0.5, and half of it is 0.25.
  const float early = slope_at(0.025f, passed);
  const float full = slope_at(0.5f, passed);
  const float late = slope_at(0.975f, passed);
  EXPECT_NEAR(full, 0.5f, 0.02f);
  EXPECT_NEAR(early, full / 2, 0.02f);
  EXPECT_NEAR(late, full / 2, 0.02f);
}

}  // namespace
