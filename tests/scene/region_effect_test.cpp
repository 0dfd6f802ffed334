/*
 * Builds small regions as additive scenes named after their number and has RegionEffect unlock,
 * show or hide them. Tiles tell their state through two children, "ruined" and "repaired", of
 * which the second is switched on by the unlock. Tests watch those children, the callback and
 * groupCount, which is back at 0 when the work is done. The developer window is tested last, first
 * its number parsing and then a whole unlock driven by simulated typing and clicks.
 */
#include "scene/region_effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "engine/scheduler.h"
#include "runtime/anim/animator.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/transform.h"
#include "runtime/render/gui.h"
#include "scene/effect_pool.h"
#include "scene/group_effect_ctrl.h"
#include "scene/region_effect_gui.h"

namespace {

// Regions built as additive scenes over real animators and the scheduler.
class RegionEffectTest : public ::testing::Test {
 protected:
  RegionEffectTest() {
    scheduler = rt::SceneObject::Create("scheduler")->AddComponent<Quillory::Scheduler>();
    // The source is set on the class, not on an object, and its lambda holds this fixture. The
    // destructor clears it so that no call can reach a fixture that is gone.
    UnlockActionBase::SetSchedulerSource([this] { return scheduler; });
    effect = rt::SceneObject::Create("city")->AddComponent<RegionEffect>();
  }
  ~RegionEffectTest() override { UnlockActionBase::SetSchedulerSource(nullptr); }

  // Loads the scene named after id, filled by build.
  void Region(int id, std::function<void()> build) {
    const std::string name = std::to_string(id);
    // The scene's content is made by the builder when the scene loads, not when it is added.
    // Builders in the tests capture locals by reference, which works because the scene is loaded
    // before this helper returns.
    rt::SceneManager::AddScene(name, [build = std::move(build)](rt::Scene) { build(); });
    rt::SceneManager::LoadScene(name, rt::LoadSceneMode::Additive);
    world.Frames(1);
    ASSERT_TRUE(RegionEffect::RegionScene(id).isLoaded());
  }
  template <class Ctrl>
  static rt::Ref<Ctrl> Root(const char* name, std::vector<rt::Ref<rt::SceneObject>> objects,
                            std::string trigger = "open") {
    auto ctrl = rt::SceneObject::Create(name)->AddComponent<Ctrl>();
    AnimatorRefGroup group;
    group.trigger = std::move(trigger);
    group.controller = animtest::Controller();
    // Attaching the objects has to come before the vector is moved into the group, as the moved
    // list can no longer be relied on.
    for (const auto& obj : objects) obj->transform()->SetParent(ctrl->transform());
    group.objects = std::move(objects);
    ctrl->groups.push_back(std::move(group));
    return ctrl;
  }
  // Starts out damaged: "ruined" is active and "repaired" is not, so a tile counts as repaired
  // only after something has switched the child on.
  static rt::Ref<rt::SceneObject> Tile(const std::string& name) {
    auto tile = rt::SceneObject::Create(name);
    for (const char* child : {"ruined", "repaired"}) {
      auto c = rt::SceneObject::Create(child);
      c->transform()->SetParent(tile->transform());
      c->SetActive(std::string(child) == "ruined");
    }
    return tile;
  }
  // Reads the child's own flag, so the answer does not depend on whether the root above it is
  // active.
  static bool Repaired(const rt::Ref<rt::SceneObject>& obj) {
    return obj->transform()->Find("repaired")->gameObject()->activeSelf();
  }
  // Tile adds no animator, so one that carries a controller means that the tile's unlock has
  // started.
  static bool Playing(const rt::Ref<rt::SceneObject>& tile) {
    const auto animator = tile->GetComponent<rt::Animator>();
    return animator && animator->runtimeAnimatorController();
  }

  animtest::AnimatedWorld world;
  rt::Ref<Quillory::Scheduler> scheduler;
  rt::Ref<RegionEffect> effect;
};

TEST_F(RegionEffectTest, AnImmediateUnlockReportsOnceAfterTheLastControllerAndEmptiesThePool) {
  rt::Ref<rt::SceneObject> floor, road, wall;
  Region(12, [&] {
    floor = Tile("0x0");
    road = Tile("road");
    wall = Tile("wall");
    Root<FloorsCtrl>("floors", {floor});
    Root<RubishCtrl>("rubbish", {Tile("heap")});
    Root<WallsCtrl>("walls", {wall})->gameObject()->SetActive(false);
    rt::SceneObject::Create("decor");
    Root<RoadsCtrl>("roads", {road});
  });
  auto pooled = rt::SceneObject::Create("dust");
  pooled->SetActive(false);
  EffectPool::Instance().RecycleSceneObject("fx/dust", pooled);

  rt::LogCapture log;
  int called = 0;
  // The callback runs inside this call, as no frame passes before the count is checked. By then
  // roads, the last root, must be repaired and groupCount already down to 0. The "decor" root has
  // no controller and must not hold up the report.
  effect->UnlockRegion(12, true, [&] {
    ++called;
    EXPECT_TRUE(Repaired(road)) << "the third controller, roads, has reported";
    EXPECT_EQ(effect->groupCount, 0);
  });
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Repaired(floor));
  EXPECT_FALSE(Repaired(wall)) << "an inactive root is skipped";
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "'walls' of region 12"));
  // Destroyed objects go with the next frame, after which the reference tests as null and the pool
  // has nothing left under that key.
  world.Frames(1);
  EXPECT_FALSE(pooled) << "the pool's free effects are destroyed";
  EXPECT_FALSE(EffectPool::Instance().GetSceneObject("fx/dust"));
}

TEST_F(RegionEffectTest, AnAnimatedUnlockWaitsForItsStepsAndRunsTheLastCallbackGiven) {
  Region(3, [] {
    auto floors = Root<FloorsCtrl>("floors", {Tile("0x0")});
    floors->unlockActions = {
        {UnlockType::X_Forward, R"({"start": -1, "end": 1, "duration": 0.5})"}};
  });
  std::vector<std::string> calls;
  // Both calls start the unlock, so groupCount rises to 2, but there is room for one callback: the
  // second replaces the first and runs once, when the count is back at 0.
  effect->UnlockRegion(3, false, [&] { calls.push_back("first"); });
  effect->UnlockRegion(3, false, [&] { calls.push_back("second"); });
  EXPECT_EQ(effect->groupCount, 2);
  world.Frames(2);
  EXPECT_TRUE(calls.empty());
  world.Frames(4);
  EXPECT_EQ(calls, std::vector<std::string>{"second"}) << "the later call replaced the callback";
  EXPECT_EQ(effect->groupCount, 0);
}

TEST_F(RegionEffectTest, RegionsThatAreNotLoadedOrHoldNothingToTriggerReportAtOnce) {
  Region(5, [] { rt::SceneObject::Create("decor"); });
  int called = 0;
  // Region 99 was never loaded, and region 5 has a root without a controller. Neither has anything
  // to wait for, yet the caller must still hear back at once.
  effect->UnlockRegion(99, true, [&] { ++called; });
  EXPECT_EQ(called, 1);
  effect->UnlockRegion(5, false, [&] { ++called; });
  EXPECT_EQ(called, 2);
  effect->UnlockRect(99, 0, 0, 2, 2, true);
  effect->SetSceneVisible(99, false);
  EXPECT_EQ(effect->groupCount, 0);
}

TEST_F(RegionEffectTest, ARectStartsItsTilesColumnByColumnOneIntervalApart) {
  std::vector<rt::Ref<rt::SceneObject>> tiles;
  Region(7, [&] {
    tiles = {Tile("3x5"), Tile("3x6"), Tile("4x5"), Tile("4x6"), Tile("5x5")};
    Root<FloorsCtrl>("floors", tiles);
  });
  // Starts at column 3, row 5 and spans 2 by 2, which covers 3x5, 3x6, 4x5 and 4x6 in that order
  // and leaves out 5x5.
  effect->UnlockRect(7, 3, 5, 2, 2, false);
  // Frames end halfway between the tiles' times 0.03, 0.06, 0.09 and 0.12.
  world.Frames(1, 0.005f);
  EXPECT_FALSE(Playing(tiles[0]));
  for (std::size_t started = 1; started <= 4; ++started) {
    // Three frames add 0.03 s, one interval. The checks thus fall at 0.035, 0.065, 0.095 and 0.125
    // s, each just past the start of one more tile.
    world.Frames(3, 0.01f);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(Playing(tiles[i]), i < started) << tiles[i]->name() << " after tile " << started;
    }
  }
  EXPECT_FALSE(tiles[4]->GetComponent<rt::Animator>()) << "outside the rectangle";

  rt::Ref<FloorsCtrl> floors =
      RegionEffect::RegionScene(7).GetRootGameObjects()[0]->GetComponent<FloorsCtrl>();
  // A width of 0 and a height of -1 both make an empty rectangle, even though 5x5 is its corner.
  // The controller still counts that one tile, the other four having been started.
  effect->UnlockRect(7, 5, 5, 0, 3, true);
  effect->UnlockRect(7, 5, 5, 3, -1, true);
  EXPECT_EQ(floors->GetObjectCount(), 1) << "an empty rectangle touches no tile";
  effect->UnlockRect(7, 5, 5, 1, 1, true);
  EXPECT_TRUE(Repaired(tiles[4])) << "immediately: repaired at once";
  EXPECT_EQ(floors->GetObjectCount(), 0);
}

TEST_F(RegionEffectTest, AFloorsRootWithoutItsControllerStopsTheRect) {
  rt::Ref<rt::SceneObject> tile;
  // The order of creation matters: the bare "floors" root comes first, so the search meets it
  // before the complete one.
  Region(8, [&] {
    rt::SceneObject::Create("floors");
    tile = Tile("0x0");
    Root<FloorsCtrl>("floors", {tile});
  });
  rt::LogCapture log;
  effect->UnlockRect(8, 0, 0, 1, 1, true);
  EXPECT_EQ(log.Messages(rt::LogType::Warning),
            std::vector<std::string>{"未绑定 FloorsCtrl 组件!!"});
  EXPECT_FALSE(Repaired(tile)) << "later roots are not visited";
}

TEST_F(RegionEffectTest, SetSceneVisibleShowsAndHidesEveryRoot) {
  // One root starts active and the other inactive, so that showing and hiding both have something
  // to change.
  Region(9, [] {
    rt::SceneObject::Create("a");
    rt::SceneObject::Create("b")->SetActive(false);
  });
  const rt::Scene scene = RegionEffect::RegionScene(9);
  auto active = [&] {
    std::vector<bool> states;
    for (const auto& root : scene.GetRootGameObjects()) states.push_back(root->activeSelf());
    return states;
  };
  effect->SetSceneVisible(9, true);
  EXPECT_EQ(active(), (std::vector<bool>{true, true}));
  effect->SetSceneVisible(9, false);
  EXPECT_EQ(active(), (std::vector<bool>{false, false}));
}

TEST(RegionEffectGUITest, ReadsWholeNumbersOnly) {
  // Spaces around the number and a single sign are accepted. 2147483647 is the largest 32-bit int;
  // the next number up is among the refused texts below.
  const std::pair<const char*, int> numbers[] = {
      {"12", 12}, {" -7 ", -7}, {"+3", 3}, {"2147483647", 2147483647}};
  for (const auto& [text, expected] : numbers) {
    int value = 0;
    EXPECT_TRUE(RegionEffectGUI::TryParse(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  for (const char* text : {"12a", "", " ", "+", "-", "+-1", "--1", "1.5", "2147483648", "1 2"}) {
    int value = 5;
    EXPECT_FALSE(RegionEffectGUI::TryParse(text, value)) << text;
    // A refused text must leave the caller's value as it was.
    EXPECT_EQ(value, 5) << text;
  }
}

TEST_F(RegionEffectTest, TheDeveloperWindowUnlocksTheTypedRegion) {
  Region(12, [] {
    auto floors = Root<FloorsCtrl>("floors", {Tile("0x0")});
    // Five seconds keep the unlock running when groupCount is checked, which is how the test sees
    // that the click worked.
    floors->unlockActions = {{UnlockType::X_Forward, R"({"duration": 5})"}};
  });
  // The recorded windows and simulated input are shared by the whole process, so they are cleared
  // before the test and again at its end.
  rt::GUI::Reset();
  auto window = rt::SceneObject::Create("dev")->AddComponent<RegionEffectGUI>();
  // Returns a copy, so a record taken from one frame stays unchanged while later frames are drawn.
  auto drawn = [] {
    const auto& windows = rt::GUI::windows();
    EXPECT_EQ(windows.size(), 1u);
    return windows.empty() ? rt::GuiWindowRecord{} : windows.back();
  };
  world.Frames(1);
  rt::GuiWindowRecord record = drawn();
  EXPECT_EQ(record.id, 101);
  EXPECT_EQ(record.title, "Region Effect");
  EXPECT_EQ(record.rect, rt::Rect(0.0f, 100.0f, 200.0f, 100.0f));
  EXPECT_EQ(record.textFields, std::vector<std::string>{"1"});
  ASSERT_EQ(record.buttons.size(), 1u);
  EXPECT_EQ(record.buttons[0].text, "UnlockRegion");
  EXPECT_TRUE(record.buttons[0].enabled);

  // Typing and click are queued and take effect in the next frame. The bad text sets region to 0
  // and disables the button in that same frame, so the click is lost; one frame later the field
  // shows "0", a valid number, and the button is enabled again.
  rt::GUI::SimulateTyping(101, "12a");
  rt::GUI::SimulateClick(101, "UnlockRegion");
  world.Frames(1);
  EXPECT_EQ(window->region, 0);
  EXPECT_FALSE(drawn().buttons[0].enabled);
  EXPECT_EQ(effect->groupCount, 0) << "a disabled button is not pressed";
  world.Frames(1);
  EXPECT_EQ(drawn().textFields, std::vector<std::string>{"0"});
  EXPECT_TRUE(drawn().buttons[0].enabled);

  rt::GUI::SimulateTyping(101, "12");
  rt::GUI::SimulateClick(101, "UnlockRegion");
  rt::GUI::SimulateDrag(101, {5.0f, 10.0f});
  world.Frames(1);
  EXPECT_EQ(window->region, 12);
  EXPECT_EQ(effect->groupCount, 1) << "region 12's floors are unlocking";
  EXPECT_EQ(window->GetRegionEffect(), effect);
  world.Frames(1);
  // The window began at (0, 100), and the drag by (5, 10) moves it to (5, 110) without changing
  // its size.
  EXPECT_EQ(drawn().rect, rt::Rect(5.0f, 110.0f, 200.0f, 100.0f)) << "a moved window stays";

  window->SetEnabled(false);
  world.Frames(1);
  EXPECT_TRUE(rt::GUI::windows().empty());
  rt::GUI::Reset();
}

}  // namespace
