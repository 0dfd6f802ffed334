/*
 * Runs unlock steps over objects placed along the axes and compares which of them fire, in what
 * order and when. Item builds an object whose trigger appends its name and the current time to
 * fired, and Run starts a step and moves the player in 0.1 s frames until the step reports its
 * end. The time in elapsed is shared: Run advances it and the triggers read it, so it has to be
 * right before each frame is stepped. Some tests call Do directly, to look at a step that is still
 * on its way or that ends without any frame.
 */
#include "scene/unlock_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"

namespace {

using rt::Vector3;

// Objects along the axes; each firing is recorded with the time it came.
class UnlockNodeTest : public ::testing::Test {
 protected:
  // The tweens are tied to this fixture's own player, so time passes for them in its Step calls.
  UnlockNodeTest() { rt::Tweens::Attach(player); }
  std::shared_ptr<AnimatorItem> Item(const std::string& name, const Vector3& position) {
    auto go = rt::SceneObject::Create(name);
    go->transform()->SetPosition(position);
    auto item = std::make_shared<AnimatorItem>();
    item->render = go;
    item->onTrigger = [this](const rt::Ref<rt::SceneObject>& obj, const auto&, const std::string&,
                             float, const ACTION_SCENEOBJECT&) {
      // Adding 0.5 rounds to the nearest tenth. Summing 0.1f drifts a little, so 2.6 s may be held
      // as 2.5999, which a bare cast would turn into 25 in place of 26.
      fired.push_back(obj->name() + "@" + std::to_string(static_cast<int>(elapsed * 10 + 0.5f)));
    };
    items.push_back(item);
    return item;
  }
  // Runs the step, stepping 0.1 s frames until it finishes; gives the seconds it took.
  float Run(UnlockType type, const std::string& args) {
    bool done = false;
    // The node is a temporary destroyed at the end of this statement, so the frames below run
    // without it.
    UnlockNode{type, args}.Do(items, [&done] { done = true; });
    elapsed = 0.0f;
    // The limit of 200 frames, 20 s of game time, makes a step that never ends fail the check
    // below instead of hanging the test.
    for (int frame = 0; frame < 200 && !done; ++frame) {
      // Advanced before the step because the triggers read it during Step; the other way round
      // each firing would be recorded one frame early.
      elapsed += 0.1f;
      player.Step(0.1f);
    }
    EXPECT_TRUE(done);
    return elapsed;
  }

  rt::Player player;
  AnimatorItems items;
  std::vector<std::string> fired;  // "name@tenths of a second"
  float elapsed = 0.0f;
};

TEST_F(UnlockNodeTest, SweepsFireWhatTheFrontPassesWithEachKindsTest) {
  struct Case {
    UnlockType type;
    const char* args;
    // Objects reached by the same check fire in the order of items: the four at z 0 all fire at
    // the start of the Z_Forward sweep.
    std::vector<std::string> order;
  };
  // Along x: x0, x3, x6, x10 (all at z 0); far off along z at x -20: z3, z10. The point kinds
  // ring (6, 0, 0): x6 at 0, x3 at 3, x10 at 4, x0 at 6.
  const std::vector<Case> cases = {
      {UnlockType::X_Forward, R"({"start": 0, "end": 10, "duration": 1})", {"x0", "x3", "x6"}},
      {UnlockType::X_Back, R"({"start": 10, "end": 0, "duration": 1})", {"x10", "x6", "x3"}},
      {UnlockType::Z_Forward, R"({"start": 0, "end": 10, "duration": 1})",
       {"x0", "x3", "x6", "x10", "z3", "z10"}},
      {UnlockType::Z_Back, R"({"start": 10, "end": 0, "duration": 1})", {"z10", "z3"}},
      {UnlockType::Point_Spread, R"({"start": 0, "end": 5, "duration": 1, "point": {"x": 6}})",
       {"x6", "x3", "x10"}},
      {UnlockType::Point_Shrink, R"({"start": 5, "end": 0, "duration": 1, "point": {"x": 6}})",
       {"x10", "x3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Every case needs new items, because one that has fired is not fired again by a later sweep.
    for (const auto& item : items) rt::Object::DestroyImmediate(item->render);
    items.clear();
    fired.clear();
    Item("x0", {0.0f, 0.0f, 0.0f});
    Item("x3", {3.0f, 0.0f, 0.0f});
    Item("x6", {6.0f, 0.0f, 0.0f});
    Item("x10", {10.0f, 0.0f, 0.0f});
    Item("z3", {-20.0f, 0.0f, 3.0f});
    Item("z10", {-20.0f, 0.0f, 10.0f});
    Run(c.type, c.args);
    std::vector<std::string> names;
    // Drops the time, so "x3@4" becomes "x3" and only the order is compared.
    for (const std::string& f : fired) names.push_back(f.substr(0, f.find('@')));
    // Strict tests never fire an object at the far bound (x10 forward, x0 and z0 back, the
    // ring's centre shrinking); Z_Forward's >= fires z10 at the end.
    EXPECT_EQ(names, c.order);
  }
}

// The whole step takes the delay plus the duration, 2 + 3 = 5 s. The object at 0 is not fired when
// the front sets off but by the first check, about 2.5 s in.
TEST_F(UnlockNodeTest, TheFrontStartsAfterItsDelayAndChecksOnlyEveryStep) {
  Item("atStart", {0.0f, 0.0f, 0.0f});
  Item("far", {2.0f, 0.0f, 0.0f});
  const float took = Run(UnlockType::X_Forward,
                         R"({"delay": 2, "duration": 3, "start": 0, "end": 3, "check_step": 0.5})");
  EXPECT_NEAR(took, 5.0f, 0.25f);
  ASSERT_EQ(fired.size(), 2u);
  // The front moves 1 unit a second from 2 s on; the first check is past 0.5 units.
  const int first = std::stoi(fired[0].substr(fired[0].find('@') + 1));
  EXPECT_GE(first, 25);
  EXPECT_LE(first, 27);
  // The front reaches 2 units at 4.0 s, but the check that sees it may come up to a step later, so
  // only the lower bound is tested.
  EXPECT_GE(std::stoi(fired[1].substr(fired[1].find('@') + 1)), 40);
}

// From 5 down to 3.5 the front runs against its kind's direction, so the checks made every step do
// not happen and just the last one, at 3.5, remains.
TEST_F(UnlockNodeTest, AReversedForwardFrontChecksOnceAtTheEndAndFiredItemsAreSkipped) {
  Item("z4", {0.0f, 0.0f, 4.0f});
  Item("end", {0.0f, 0.0f, 3.5f});
  Run(UnlockType::Z_Forward, R"({"start": 5, "end": 3.5, "duration": 1})");
  ASSERT_EQ(fired.size(), 1u) << "a check on the way would have fired z4 (v >= 4)";
  EXPECT_EQ(fired[0].substr(0, 4), "end@");
  // This sweep passes both 3.5 and 4, so a count that grows by one shows that the trigger mark
  // outlasts the run that set it.
  Run(UnlockType::Z_Forward, R"({"start": 0, "end": 10, "duration": 1})");
  EXPECT_EQ(fired.size(), 2u) << "z4 now; end was triggered already";
}

// Both sweeps are still running after one frame. The object at x 4 is 4 from the first point and 3
// from the second, and neither value may overwrite the other.
TEST_F(UnlockNodeTest, TwoPointSweepsKeepTheirOwnDistances) {
  auto item = Item("p", {4.0f, 0.0f, 0.0f});
  UnlockNode{UnlockType::Point_Spread, R"({"end": 10, "point": {"x": 0}})"}.Do(items, nullptr);
  UnlockNode{UnlockType::Point_Spread, R"({"end": 10, "point": {"x": 1}})"}.Do(items, nullptr);
  player.Step(0.1f);
  ASSERT_EQ(item->extras.size(), 2u);
  std::vector<float> distances;
  for (const auto& [key, d] : item->extras) distances.push_back(d);
  // Sorted because the test does not depend on the keys or on the order they are kept in.
  std::sort(distances.begin(), distances.end());
  EXPECT_FLOAT_EQ(distances[0], 3.0f);
  EXPECT_FLOAT_EQ(distances[1], 4.0f);
}

TEST_F(UnlockNodeTest, StepsThatCannotRunEndAtOnce) {
  rt::LogCapture log;
  Item("x3", {3.0f, 0.0f, 0.0f});
  for (const auto& [type, args] :
       {std::pair{static_cast<UnlockType>(6), std::string("{}")},
        std::pair{UnlockType::X_Forward, std::string()},
        std::pair{UnlockType::X_Forward, std::string("{not json")}}) {
    int done = 0;
    UnlockNode{type, args}.Do(items, [&done] { ++done; });
    // No frame has been stepped, so the callback must have come from within Do, and once only.
    EXPECT_EQ(done, 1) << args;
  }
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u) << "the bad JSON";

  // An empty JSON object is valid, unlike the empty text above: it gives an action with the
  // default values.
  const auto defaults = UnlockNode{UnlockType::Z_Back, "{}"}.MakeAction();
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->duration, 3.0f);
  EXPECT_EQ(defaults->check_step, 0.5f);
  EXPECT_EQ(defaults->start, 0.0f);
  EXPECT_EQ(defaults->end, 0.0f);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
