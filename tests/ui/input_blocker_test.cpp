#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

// The blocker with a scheduler on a persistent object; frames of 0.25 s.
class InputBlockerTest : public testing::Test {
 protected:
  InputBlockerTest() {
    scheduler = rt::SceneObject::Create("scheduler")->AddComponent<Quillory::Scheduler>();
    GameUtil::SetSchedulerSource([this] { return scheduler; });
    listener = rt::Debug::AddListener([this](const rt::LogEntry& e) { log.push_back(e.message); });
  }
  ~InputBlockerTest() override {
    for (const char* key : {"", "a", "b", "k"}) GameUtil::BlockAll(0, key, "");
    rt::Debug::RemoveListener(listener);
    GameUtil::SetSchedulerSource(nullptr);
  }

  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.25f)); ++i) player.Step(0.25f);
  }
  bool Shown() {
    auto canvas = GameUtil::blockCanvas();
    return canvas && canvas->activeSelf();
  }
  bool Logged(const std::string& text) {
    for (const auto& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  rt::Player player;
  rt::Ref<Quillory::Scheduler> scheduler;
  std::vector<std::string> log;
  std::uint64_t listener = 0;
};

TEST_F(InputBlockerTest, MaskCoversTheScreenOnTheEffectLayer) {
  GameUtil::BlockAll(-1, "a", "");
  auto canvas = GameUtil::blockCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->name(), "BLOCK_CANVAS");
  EXPECT_EQ(canvas->GetComponent<rt::Canvas>()->sortingLayerName(), "UI_EFFECT");
  auto mask = canvas->transform()->Find("BLOCK_MASK");
  ASSERT_TRUE(mask);
  auto rect = mask->gameObject()->GetComponent<rt::RectTransform>();
  auto image = mask->gameObject()->GetComponent<rt::Image>();
  ASSERT_TRUE(rect && image);
  EXPECT_EQ(image->color().a, 0.0f);
  EXPECT_TRUE(image->raycastTarget());
  auto canvasRect = canvas->GetComponent<rt::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(rect->rect().width, canvasRect.width + 100);
  EXPECT_FLOAT_EQ(rect->rect().height, canvasRect.height + 100);
}

TEST_F(InputBlockerTest, HeldAndTimedKeysOverlap) {
  GameUtil::BlockAll(-1, "a", "");
  GameUtil::BlockAll(2, "b", "");
  Seconds(2);
  EXPECT_FALSE(GameUtil::IsBlockKeyHeld("b"));
  EXPECT_TRUE(Shown());
  GameUtil::BlockAll(0, "a", "");
  EXPECT_FALSE(Shown());
}

TEST_F(InputBlockerTest, ReleaseWithoutKeysHidesAndMissingKeyIsTheEmptyOne) {
  GameUtil::BlockAll(0, "nobody", "");
  ASSERT_TRUE(GameUtil::blockCanvas());
  EXPECT_FALSE(Shown());
  GameUtil::BlockAll(-1, "", "");
  EXPECT_TRUE(Shown());
  GameUtil::BlockAll(0, std::string_view(), "");
  EXPECT_FALSE(Shown());
}

TEST_F(InputBlockerTest, NewDurationRestartsTheTimeOut) {
  GameUtil::BlockAll(2, "k", "");
  Seconds(1);
  GameUtil::BlockAll(5, "k", "");
  Seconds(4.75f);
  EXPECT_TRUE(Shown());
  Seconds(0.25f);
  EXPECT_FALSE(Shown());
}

TEST_F(InputBlockerTest, HoldCancelsTheTimeOutAndReleasesQuietly) {
  GameUtil::BlockAll(2, "k", "");
  GameUtil::BlockAll(-1, "k", "");
  Seconds(3);
  EXPECT_TRUE(Shown());
  GameUtil::BlockAll(0, "k", "trace");
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Logged("does not exist"));
}

TEST_F(InputBlockerTest, ShortNegativeDurationIsATimeOutAndNaNAReleaseWithALogLine) {
  GameUtil::BlockAll(-0.5f, "k", "");
  EXPECT_TRUE(Shown());
  player.Step(0.25f);
  EXPECT_FALSE(Shown());

  GameUtil::BlockAll(-1, "a", "");
  GameUtil::BlockAll(std::numeric_limits<float>::quiet_NaN(), "a", "");
  EXPECT_FALSE(GameUtil::IsBlockKeyHeld("a"));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Logged("NaN"));
}

TEST_F(InputBlockerTest, TimeOutAfterTheCanvasWentOnlyDropsItsKey) {
  GameUtil::BlockAll(1, "k", "");
  rt::Object::DestroyImmediate(GameUtil::blockCanvas());
  Seconds(1);
  EXPECT_FALSE(GameUtil::IsBlockKeyHeld("k"));
  GameUtil::BlockAll(-1, "a", "");
  EXPECT_TRUE(Shown());
}

TEST_F(InputBlockerTest, WithoutASchedulerATimedKeyIsReleasedWithAnError) {
  GameUtil::SetSchedulerSource(nullptr);
  GameUtil::BlockAll(2, "k", "");
  EXPECT_FALSE(GameUtil::IsBlockKeyHeld("k"));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Logged("no scheduler"));
}

}  // namespace
