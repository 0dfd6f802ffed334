#include "runtime/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kJson = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 10}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "open"}],
  "animations": {
    "wave": {"duration": 1,
             "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
             "slots": {"hand": {"attachment": [{"time": 0.5, "name": "fist"}]}},
             "events": [{"time": 0.25, "name": "tick", "int": 7}]},
    "still": {"duration": 0}
  }
})";

class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() {
    data = rt::SkeletonData::FromJson(kJson).value();
    state.Complete.AddListener([this](rt::TrackEntry& e) { log.push_back("complete " + e.animationName()); });
    state.EventFired.AddListener([this](rt::TrackEntry&, const rt::SkeletonEvent& e) {
      log.push_back(e.name + " " + std::to_string(e.intValue));
    });
  }
  std::shared_ptr<const rt::SkeletonData> data;
  rt::AnimationState state{rt::SkeletonData::FromJson(kJson).value()};
  std::vector<std::string> log;
};

TEST_F(AnimationStateTest, ALoopCompletesAtEveryEndAndFiresItsEventsEachTime) {
  auto entry = state.SetAnimation(0, "wave", true);
  int completions = 0;
  entry->SetComplete2([&](rt::TrackEntry&) { ++completions; });
  state.Update(0.2f);
  EXPECT_TRUE(log.empty());
  state.Update(2.0f);  // to 2.2: tick at 0.25, end, tick at 1.25, end
  EXPECT_EQ(log, (std::vector<std::string>{"tick 7", "complete wave", "tick 7", "complete wave"}));
  EXPECT_EQ(completions, 2);
  EXPECT_NEAR(entry->animationTime(), 0.2f, 1e-5f);
}

TEST_F(AnimationStateTest, AOneShotCompletesOnceAndHoldsItsLastPose) {
  rt::Skeleton skeleton(data);
  auto entry = state.SetAnimation(0, "wave", false);
  int completions = 0;
  entry->SetComplete2([&](rt::TrackEntry&) { ++completions; });
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.bone(1).rotation, 55.0f, 1e-4f) << "setup 10 + half of 90";
  EXPECT_EQ(skeleton.attachment(0), "fist");
  state.Update(999.0f);
  state.Update(1.0f);
  state.Apply(skeleton);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(entry->isComplete());
  EXPECT_NEAR(skeleton.bone(1).rotation, 100.0f, 1e-4f);
  state.ClearTracks();
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.bone(1).rotation, 10.0f, 1e-4f) << "back to the setup pose";
  EXPECT_EQ(skeleton.attachment(0), "open");
}

TEST_F(AnimationStateTest, Complete2HoldsOneHandlerAndIsLetGoWhenTheEntryIsReplaced) {
  auto entry = state.SetAnimation(0, "still", false);
  std::vector<int> calls;
  auto held = std::make_shared<int>(1);
  entry->SetComplete2([&calls, held](rt::TrackEntry&) { calls.push_back(1); });
  entry->SetComplete2([&calls, held](rt::TrackEntry&) { calls.push_back(2); });
  state.Update(0.0f);
  EXPECT_EQ(calls, (std::vector<int>{2})) << "the second replaced the first";
  entry->ClearComplete2();
  EXPECT_FALSE(entry->hasComplete2());

  auto looping = state.SetAnimation(0, "wave", true);
  looping->SetComplete2([held](rt::TrackEntry&) {});
  EXPECT_EQ(held.use_count(), 2);
  state.SetAnimation(0, "wave", false);
  EXPECT_EQ(held.use_count(), 1) << "the replaced entry let its handler go";
}

TEST_F(AnimationStateTest, TimeScalesUnknownNamesQueuesAndHandlersThatReplaceTheEntry) {
  EXPECT_THROW(
      {
        try {
          state.SetAnimation(0, "fly", false);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "Animation not found: fly");
          throw;
        }
      },
      std::invalid_argument);
  auto entry = state.SetAnimation(0, "wave", true);
  state.SetTimeScale(2.0f);
  entry->SetTimeScale(0.5f);
  state.Update(0.6f);
  EXPECT_NEAR(entry->trackTime(), 0.6f, 1e-6f);

  // A completion handler starting the next animation stops the old loop's dispatch.
  entry->SetComplete2([this](rt::TrackEntry&) { state.SetAnimation(0, "still", true); });
  state.Update(5.0f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "still");

  state.SetTimeScale(1.0f);
  auto first = state.SetAnimation(1, "wave", false);
  auto queued = state.AddAnimation(1, "still", false, 0.0f);
  state.Update(1.25f);
  EXPECT_EQ(state.GetCurrent(1), queued);
  EXPECT_NEAR(queued->trackTime(), 0.25f, 1e-5f);
}

}  // namespace
