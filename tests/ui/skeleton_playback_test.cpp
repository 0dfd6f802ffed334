/*
 * Plays skeleton and clip animations through GameUtil and checks which animation runs, which pose
 * shows and when the bool callback fires. The fixture parses one small skeleton and offers a
 * "chest" root; Spine() hangs a skeleton component on a child of it, so the calls given the root
 * have to search downwards. Tests move time with player.Step, and the shared callback appends its
 * argument to `calls`, which makes both the number and the moment of callbacks checkable. Language
 * and app paths are process-wide, so the fixture sets them up for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/logic_context.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/app_paths.h"
#include "runtime/skeleton/clip_animation.h"
#include "temp_dir.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

// "open" turns the lid to -90 degrees at its end, which the instant test reads back. It alone has
// an "open_zh" partner, so "idle" exercises the fallback. "idle" lasts 0.5 s, five steps of 0.1 s.
constexpr const char* kJson = R"({
  "bones": [{"name": "root"}, {"name": "lid", "parent": "root"}],
  "slots": [{"name": "lid", "bone": "lid", "attachment": "lid"}],
  "animations": {
    "open": {"duration": 1, "bones": {"lid": {"rotate": [{"time": 0, "angle": 0},
                                                          {"time": 1, "angle": -90}]}}},
    "open_zh": {"duration": 1},
    "idle": {"duration": 0.5}
  }
})";

class SkeletonPlaybackTest : public ::testing::Test {
 protected:
  SkeletonPlaybackTest() {
    // Read before SetCurrent replaces them; the destructor puts these paths back for whatever runs
    // next in the process.
    saved_paths_ = rt::AppPaths::Current();
    rt::AppPaths::SetCurrent({dir_.path() / "app", dir_.path() / "data"});
    // The context is a singleton that outlives the fixture, and other tests here leave it on "zh",
    // so each test starts from a known language.
    LogicContext::Instance().SetLanguage("en");
  }
  ~SkeletonPlaybackTest() override {
    // Runs in the destructor body, so the preferences are closed while dir_ still exists and the
    // temporary paths are still current.
    rt::PlayerPrefs::Close();
    rt::AppPaths::SetCurrent(saved_paths_);
  }
  rt::Ref<rt::SkeletonAnimation> Spine(const rt::Ref<rt::SceneObject>& parent) {
    auto go = rt::SceneObject::Create("spine");
    go->transform()->SetParent(parent->transform());
    auto spine = go->AddComponent<rt::SkeletonAnimation>();
    spine->Initialize(data);
    return spine;
  }
  std::string Playing(rt::SkeletonAnimation& spine) {
    return spine.state().GetCurrent(0)->animationName();
  }

  test::TempDir dir_;
  rt::AppPaths saved_paths_;
  // Declared before `root`, so the player exists before the first scene object is created and is
  // destroyed after the fixture drops its reference to it.
  rt::Player player;
  rt::LogCapture log;
  std::shared_ptr<const rt::SkeletonData> data = rt::SkeletonData::FromJson(kJson).value();
  rt::Ref<rt::SceneObject> root = rt::SceneObject::Create("chest");
  std::vector<bool> calls;
  ACTION_BOOL cb = [this](bool ok) { calls.push_back(ok); };
};

TEST_F(SkeletonPlaybackTest, TheChineseVariantPlaysOnlyForChineseWhenItExists) {
  auto spine = Spine(root);
  struct Case {
    const char* language;
    const char* name;
    const char* played;
  };
  // Just the exact language "zh" picks the variant: "zh_TW" plays plain "open" although "open_zh"
  // exists. "idle" has no variant, so it plays as it is even in "zh".
  const Case cases[] = {{"zh", "open", "open_zh"}, {"zh", "idle", "idle"},
                        {"en", "open", "open"}, {"zh_TW", "open", "open"}};
  for (const Case& c : cases) {
    LogicContext::Instance().SetLanguage(c.language);
    EXPECT_EQ(GameUtil::PlaySkeletonAnimationWithZh(spine, c.name, false)->animationName(),
              c.played)
        << c.language << " " << c.name;
  }
  auto graphic = rt::SceneObject::Create("ui")->AddComponent<rt::SkeletonGraphic>();
  graphic->Initialize(data);
  LogicContext::Instance().SetLanguage("zh");
  EXPECT_EQ(GameUtil::PlaySkeletonAnimationWithZh(graphic, "open", true)->animationName(),
            "open_zh");
  // An unknown name throws out of this call, whereas PlaySkeletonAnimation logs it and returns
  // false.
  EXPECT_THROW(GameUtil::PlaySkeletonAnimationWithZh(spine, "fly", false), std::invalid_argument);
}

TEST_F(SkeletonPlaybackTest, ALoopCallsBackAtEveryEndAndTurnsCullingBackOn) {
  auto spine = Spine(root);
  spine->SetEnabled(false);
  spine->SetCulling(true);
  ASSERT_TRUE(GameUtil::PlaySkeletonAnimation(root, "idle", true, cb, false));
  EXPECT_TRUE(spine->enabled()) << "a disabled skeleton is found and enabled";
  // Playing switches culling off, and the first end of the animation switches it on again, as
  // checked after the first five steps.
  EXPECT_FALSE(spine->culling());
  EXPECT_EQ(spine->meshRebuildCount(), 2) << "Initialize, then the first pose at once";
  EXPECT_TRUE(calls.empty());
  // Five steps of 0.1 s reach the 0.5 s end of "idle" once; the next five reach it a second time,
  // so a loop answers at each end rather than once.
  for (int i = 0; i < 5; ++i) player.Step(0.1f);
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_TRUE(spine->culling());
  for (int i = 0; i < 5; ++i) player.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<bool>{true, true}));
}

TEST_F(SkeletonPlaybackTest, TheCallbackIsLetGoWhenTheEntryIsReplacedOrTheObjectDestroyed) {
  auto spine = Spine(root);
  auto held = std::make_shared<int>(0);
  ACTION_BOOL holding = [held](bool) {};
  ASSERT_TRUE(GameUtil::PlaySkeletonAnimation(root, "idle", true, holding, false));
  // Three owners: `held`, the capture inside `holding`, and the copy kept for the playing entry.
  // Dropping that last copy brings the count back to 2.
  EXPECT_EQ(held.use_count(), 3);
  ASSERT_TRUE(GameUtil::PlaySkeletonAnimation(root, "open", false, nullptr, false));
  EXPECT_EQ(held.use_count(), 2) << "replaced";
  ASSERT_TRUE(GameUtil::PlaySkeletonAnimation(root, "idle", true, holding, false));
  rt::Object::DestroyImmediate(root);
  EXPECT_EQ(held.use_count(), 2) << "destroyed";
}

TEST_F(SkeletonPlaybackTest, AnInstantOneShotShowsItsLastPoseWithoutACallback) {
  auto spine = Spine(root);
  ASSERT_TRUE(GameUtil::PlaySkeletonAnimation(root, "open", false, cb, true));
  // Bone 1 is the lid, as the root comes first in the JSON. No frame has been stepped, so the last
  // pose must be applied within the call itself.
  EXPECT_NEAR(spine->skeleton().bone(1).rotation, -90.0f, 1e-4f);
  // 1.5 s is longer than the 1 s of "open", so a late callback would have shown up by now.
  for (int i = 0; i < 3; ++i) player.Step(0.5f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SkeletonPlaybackTest, NoSkeletonOrAnUnknownNameAnswerTheCallbackOnce) {
  // The root has no skeleton below it yet. Both this and a null root return false and pass false
  // to the callback; a null callback is accepted too.
  EXPECT_FALSE(GameUtil::PlaySkeletonAnimation(root, "open", false, cb, false));
  EXPECT_FALSE(GameUtil::PlaySkeletonAnimation(nullptr, "open", false, cb, false));
  EXPECT_EQ(calls, (std::vector<bool>{false, false}));
  EXPECT_FALSE(GameUtil::PlaySkeletonAnimation(root, "open", false, nullptr, false));

  calls.clear();
  auto spine = Spine(root);
  EXPECT_FALSE(GameUtil::PlaySkeletonAnimation(root, "fly", false, cb, false));
  // An unknown name also returns false, but the callback receives true, unlike the missing
  // skeleton above. A caller that needs to tell success from failure has to read the return value.
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "PlaySkeletonAnimation On:[chest] With AnimName:fly\n"
                           "Animation not found: fly"));
}

TEST_F(SkeletonPlaybackTest, TheUiGraphicPlaysWhenThereIsNoWorldSkeleton) {
  auto go = rt::SceneObject::Create("ui");
  go->transform()->SetParent(root->transform());
  auto graphic = go->AddComponent<rt::SkeletonGraphic>();
  graphic->Initialize(data);
  graphic->SetEnabled(false);
  ASSERT_TRUE(GameUtil::PlaySkeletonAnimation(root, "idle", false, cb, false));
  EXPECT_TRUE(graphic->enabled());
  // 0.6 s in total passes the 0.5 s end once, and without looping there is a single callback.
  for (int i = 0; i < 3; ++i) player.Step(0.2f);
  EXPECT_EQ(calls, std::vector<bool>{true});
}

TEST_F(SkeletonPlaybackTest, ClipsPlayOnTheFirstActiveClipPlayer) {
  auto hidden = rt::SceneObject::Create("hidden");
  hidden->transform()->SetParent(root->transform());
  auto skipped = hidden->AddComponent<rt::Animation>();
  skipped->AddClip("pop", 1.0f);
  // "hidden" is the first child and has the same clip, so the search would stop there if it
  // ignored the active state.
  hidden->SetActive(false);
  auto shown = rt::SceneObject::Create("shown");
  shown->transform()->SetParent(root->transform());
  auto played = shown->AddComponent<rt::Animation>();
  // With automatic play off, IsPlaying can become true through the call under test alone.
  played->SetPlayAutomatically(false);
  played->AddClip("pop", 1.0f);
  GameUtil::PlayClipAnimation(root, "pop");
  EXPECT_TRUE(played->IsPlaying("pop"));
  EXPECT_FALSE(skipped->isPlaying());
  GameUtil::PlayClipAnimation(nullptr, "pop");
}

}  // namespace
