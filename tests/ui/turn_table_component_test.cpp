/*
 * Drives a turntable strip through start, full speed, stop and landing in frames of fixed length.
 * The fixture builds a window with its content strip, a grid and a cell template, then starts the
 * component, so a test can call `Initialize()` at once with labels and a target index.
 * `StartMove()` speeds the strip up and `StopMove()` slows it until the chosen cell stands in the
 * window's centre, which sets `moving()` to false and runs the completed callback. Movement
 * happens only while the player steps, so the tests count frames to know speeds and times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/grid_layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/turn_table_component.h"

namespace {

using Quillory::TurnTableComponent;

// 50 frames make one second. Cell width and spacing add up to a pitch of 120 from one cell to the
// next.
constexpr float kFrame = 0.02f;
constexpr float kCell = 100.0f;
constexpr float kSpacing = 20.0f;
constexpr float kWindow = 600.0f;

// A window 600 wide whose strip "Content" hangs from its right edge and is filled by a grid
// from the upper right, so a growing anchored x runs the cells to the right; cells of 100 with
// 20 between them. The template has the children the strip looks for.
class TurnTableTest : public testing::Test {
 protected:
  TurnTableTest() {
    window->SetSizeDelta({kWindow, 100.0f});
    content->SetParent(window, false);
    content->SetAnchorMin({1.0f, 0.5f});
    content->SetAnchorMax({1.0f, 0.5f});
    content->SetPivot({1.0f, 0.5f});
    auto grid = content->gameObject()->AddComponent<rt::GridLayoutGroup>();
    grid->SetCellSize({kCell, 100.0f});
    grid->SetSpacing({kSpacing, 0.0f});
    grid->SetStartCorner(rt::GridLayoutGroup::Corner::UpperRight);
    grid->SetChildAlignment(rt::TextAnchor::UpperRight);
    grid->SetConstraint(rt::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    templ->AddComponent<rt::RectTransform>();
    for (const char* name : {"text_count", "img_diamond", "img_diamond_copy"}) {
      auto child = rt::SceneObject::Create(name);
      child->AddComponent<rt::RectTransform>();
      child->transform()->SetParent(templ->transform(), false);
    }
    templ->transform()->Find("text_count")->gameObject()->AddComponent<rt::Text>();
    strip = window->gameObject()->AddComponent<TurnTableComponent>();
    strip->itemTemplate = templ;
    // Called by hand and last, when the content strip and the template are in place, so that
    // `Initialize()` can follow without a frame in between.
    strip->Start();
  }

  void Initialize(const std::vector<std::string>& labels, int target) {
    strip->Initialize(labels, target);
    // Makes the strip wide enough for both copies of the labels: eight of them need 120 * 2 * 8 =
    // 1920.
    content->SetSizeDelta({(kCell + kSpacing) * 2.0f * static_cast<float>(labels.size()), 100.0f});
  }

  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the pivot; the
  // content's pivot, for one, is on its right edge.
  static float CentreX(const rt::Ref<rt::RectTransform>& rect) {
    const auto corners = rect->GetWorldCorners();
    return (corners[0].x + corners[2].x) / 2.0f;
  }

  static std::string Label(const rt::Ref<rt::SceneObject>& cell) {
    return cell->transform()->Find("text_count")->gameObject()->GetComponent<rt::Text>()->text();
  }

  static bool CopyShown(const rt::Ref<rt::SceneObject>& cell) {
    return cell->transform()->Find("img_diamond_copy")->gameObject()->activeSelf();
  }

  // Steps until the strip stops, at most limit frames; returns the frames run.
  int RunUntilStopped(int limit) {
    // The limit ends the loop if the strip does not come to rest, so a caller has to check
    // `moving()` or the landing afterwards.
    int frames = 0;
    while (strip->moving() && frames < limit) {
      player.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  rt::Player player;
  rt::Ref<rt::RectTransform> window =
      rt::SceneObject::Create("window")->AddComponent<rt::RectTransform>();
  rt::Ref<rt::RectTransform> content =
      rt::SceneObject::Create("Content")->AddComponent<rt::RectTransform>();
  rt::Ref<rt::SceneObject> templ = rt::SceneObject::Create("cell");
  rt::Ref<TurnTableComponent> strip;
};

// The labels are all different, so a cell's label tells which index it stands for.
const std::vector<std::string> kLabels = {"a", "b", "c", "d", "e", "f", "g", "h"};

TEST_F(TurnTableTest, CellsHoldTheLabelsTwice) {
  Initialize(kLabels, 2);
  ASSERT_EQ(strip->cells().size(), 16u);
  EXPECT_EQ(Label(strip->cells()[11]), "d");
  EXPECT_EQ(strip->cells()[11]->transform()->parent().get(), content.get());
  player.Step(kFrame);
  // The position asked for index 3 is that of its second copy, cell 3 + 8 = 11, at 120 * 11 =
  // 1320.
  EXPECT_FLOAT_EQ(strip->GetItemPostion(3).x, (kCell + kSpacing) * 11.0f);
}

// Speed grows by 1500 per second: 750 after 25 frames, 1500 after 50. Stopping takes off 1250 per
// second: 1250 after 10 frames and 250 after 50.
TEST_F(TurnTableTest, SpeedRampsUpInASecondAndDownInAnother) {
  Initialize(kLabels, 5);
  int maxSpeedCalls = 0;
  strip->SetMaxSpeedCallback([&] { ++maxSpeedCalls; });
  strip->StartMove();
  for (int frame = 1; frame <= 50; ++frame) {
    player.Step(kFrame);
    if (frame == 25) {
      EXPECT_FLOAT_EQ(strip->currentSpeed(), 750.0f);
    }
    if (frame == 49) {
      EXPECT_EQ(maxSpeedCalls, 0);
    }
  }
  EXPECT_FLOAT_EQ(strip->currentSpeed(), 1500.0f);
  EXPECT_EQ(maxSpeedCalls, 1);
  EXPECT_TRUE(CopyShown(strip->cells()[0]));
  // Further frames at full speed neither raise the speed nor run the callback again.
  for (int frame = 0; frame < 20; ++frame) player.Step(kFrame);
  EXPECT_FLOAT_EQ(strip->currentSpeed(), 1500.0f);
  EXPECT_EQ(maxSpeedCalls, 1);

  strip->StopMove();
  // The copies of the diamond appear at full speed and are hidden by `StopMove()` itself, before
  // another frame has run.
  EXPECT_FALSE(CopyShown(strip->cells()[15]));
  for (int frame = 1; frame <= 50 && strip->moving(); ++frame) {
    player.Step(kFrame);
    if (frame == 10) {
      EXPECT_FLOAT_EQ(strip->currentSpeed(), 1250.0f);
    }
  }
  EXPECT_FLOAT_EQ(strip->currentSpeed(), 250.0f);
}

class TurnTableStopTest : public TurnTableTest, public testing::WithParamInterface<int> {};

TEST_P(TurnTableStopTest, StopLandsTheChosenCellInTheWindowCentre) {
  const int target = GetParam();
  Initialize(kLabels, target);
  int completed = 0;
  strip->SetCompletedCallback([&] { ++completed; });
  strip->StartMove();
  // 80 frames are 1.6 seconds: one to reach full speed and 0.6 at that speed, so the stop begins
  // at 1500.
  for (int frame = 0; frame < 80; ++frame) player.Step(kFrame);
  strip->StopMove();
  RunUntilStopped(2000);
  ASSERT_FALSE(strip->moving());
  EXPECT_EQ(completed, 1);
  const rt::Ref<rt::SceneObject> finalItem = strip->GetFinalItem();
  ASSERT_TRUE(finalItem);
  // Compared by label, not by cell, because two cells carry each label and either may be the one
  // that lands.
  EXPECT_EQ(Label(finalItem), kLabels[static_cast<std::size_t>(target)]);
  auto finalRect =
      rt::Ref<rt::RectTransform>(dynamic_cast<rt::RectTransform*>(finalItem->transform().get()));
  EXPECT_NEAR(CentreX(finalRect), CentreX(window), 1e-3f);
  // The reported position is that of the cell's "img_diamond" child, not of the cell.
  EXPECT_EQ(strip->GetFinalItemPosition(), finalItem->transform()->Find("img_diamond")->position());
  // Ten more frames show that the strip rests and that the callback is not repeated.
  const float stoppedAt = content->anchoredPosition().x;
  for (int frame = 0; frame < 10; ++frame) player.Step(kFrame);
  EXPECT_EQ(content->anchoredPosition().x, stoppedAt);
  EXPECT_EQ(completed, 1);
}

// The first, an inner and the last index of the eight labels.
INSTANTIATE_TEST_SUITE_P(Targets, TurnTableStopTest, testing::Values(0, 3, 7));

TEST_F(TurnTableTest, AStopBelowTheStoppingSpeedArrivesAtThatSpeed) {
  Initialize(kLabels, 6);
  strip->StartMove();
  // Three frames reach 1500 * 0.06 = 90, already under the 250 at which slowing down ends. The
  // strip keeps this speed up to the target, and the second `StopMove()` does not disturb it.
  for (int frame = 0; frame < 3; ++frame) player.Step(kFrame);
  strip->StopMove();
  strip->StopMove();
  RunUntilStopped(5000);
  EXPECT_FLOAT_EQ(strip->currentSpeed(), 90.0f);
  ASSERT_TRUE(strip->GetFinalItem());
  EXPECT_EQ(Label(strip->GetFinalItem()), "g");
}

TEST_F(TurnTableTest, CallbacksMayReplaceThemselvesAndBadTargetsAreRefused) {
  Initialize(kLabels, 1);
  std::vector<std::string> calls;
  // The callback replaces itself while it runs, and goes on using what it captured. The
  // replacement is stored for later and not called for the same stop.
  strip->SetCompletedCallback([&] {
    calls.push_back("first");
    strip->SetCompletedCallback([&] { calls.push_back("second"); });
  });
  strip->StartMove();
  player.Step(kFrame);
  strip->StopMove();
  RunUntilStopped(5000);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});

  rt::LogCapture log;
  // Valid targets for eight labels are 0 to 7, and an empty list has none, not even 0. A refused
  // call logs one error and leaves the 16 cells of the earlier one.
  for (int target : {-1, 8}) strip->Initialize(kLabels, target);
  strip->Initialize({}, 0);
  EXPECT_EQ(log.Count(rt::LogType::Error), 3u);
  EXPECT_EQ(strip->cells().size(), 16u);
}

TEST_F(TurnTableTest, AWindowWithoutAStripStaysStill) {
  auto bare = rt::SceneObject::Create("bare");
  bare->AddComponent<rt::RectTransform>();
  rt::LogCapture log;
  // This window has no "Content" child. That is logged once by the end of the first frame; the
  // later calls then make no cells, and the final position is zero.
  auto lonely = bare->AddComponent<TurnTableComponent>();
  lonely->itemTemplate = templ;
  player.Step(kFrame);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
  lonely->Initialize(kLabels, 0);
  lonely->StartMove();
  player.Step(kFrame);
  EXPECT_TRUE(lonely->cells().empty());
  EXPECT_EQ(lonely->GetFinalItemPosition(), rt::Vector3::zero());
}

}  // namespace
