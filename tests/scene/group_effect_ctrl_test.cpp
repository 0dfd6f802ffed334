/*
 * Exercises the group effect controllers in two settings: on a plain player without animation
 * controllers, and with real animators plus a scheduler. The tests build tiles as parent objects
 * with named children, put them into groups, call a trigger and then look at which children,
 * colours and animators remain. Completion is counted through callbacks, often read before any
 * frame is stepped, because some paths report inside the call and others only later.
 */
#include "scene/group_effect_ctrl.h"

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/scheduler.h"
#include "runtime/anim/animator.h"

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tweens.h"

namespace {

class GroupEffectCtrlTest : public ::testing::Test {
 protected:
  GroupEffectCtrlTest() { rt::Tweens::Attach(player); }
  // A "repaired" child starts inactive, so finding it active later proves that the repair switched
  // it on. The grey start colour serves the same purpose for the change to white.
  rt::Ref<rt::SceneObject> Tile(const char* name, std::initializer_list<const char*> children) {
    auto tile = rt::SceneObject::Create(name);
    tile->AddComponent<rt::SpriteRenderer>()->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    for (const char* child : children) {
      auto c = rt::SceneObject::Create(child);
      c->transform()->SetParent(tile->transform());
      if (std::string(child) == "repaired") c->SetActive(false);
    }
    return tile;
  }
  // Leaves the controller unset, so nothing in this fixture's groups can play an animation.
  static AnimatorRefGroup Group(std::string trigger, std::vector<rt::Ref<rt::SceneObject>> objects) {
    AnimatorRefGroup group;
    group.trigger = std::move(trigger);
    group.objects = std::move(objects);
    return group;
  }
  static bool Has(const rt::Ref<rt::SceneObject>& obj, const char* child) {
    return static_cast<bool>(obj->transform()->Find(child));
  }

  rt::Player player;
  rt::Ref<FloorsCtrl> floors = rt::SceneObject::Create("floors")->AddComponent<FloorsCtrl>();
};

TEST_F(GroupEffectCtrlTest, AnImmediateTriggerRepairsEveryObjectBeforeReturning) {
  // The two tiles take different paths: one that has "shit" loses that child and keeps the rest as
  // it was, while one without it loses "ruined" and shows "repaired".
  auto heap = Tile("heap", {"shit", "ruined", "repaired"});
  auto broken = Tile("broken", {"ruined", "repaired"});
  floors->groups.push_back(Group("", {heap}));
  // The null entry must not stop the repair, and it still counts: one tile in the first group plus
  // two entries here give 3.
  floors->groups.push_back(Group("open", {broken, nullptr}));
  int called = 0;
  floors->Trigger(true, [&called] { ++called; });
  EXPECT_EQ(called, 1);
  player.Step(0.1f);
  EXPECT_FALSE(Has(heap, "shit"));
  EXPECT_TRUE(Has(heap, "ruined")) << "only the heap goes";
  EXPECT_FALSE(heap->transform()->Find("repaired")->gameObject()->activeSelf());
  EXPECT_FALSE(Has(broken, "ruined"));
  EXPECT_TRUE(broken->transform()->Find("repaired")->gameObject()->activeSelf());
  EXPECT_EQ(heap->GetComponent<rt::SpriteRenderer>()->color(), rt::Color::white());
  EXPECT_EQ(floors->GetObjectCount(), 3);
}

TEST_F(GroupEffectCtrlTest, AnAnimatedUnlockReportsOnceAfterItsLastStep) {
  floors->groups.push_back(Group("open", {Tile("a", {})}));
  // The durations tell the end of the first step from the end of the whole unlock. Ten frames make
  // 1.0 s, past 0.5 but short of 1.5, so the callback is still silent; twenty frames make 2.0 s
  // and it has come once.
  floors->unlockActions = {{UnlockType::X_Forward, R"({"duration": 0.5})"},
                           {UnlockType::Z_Forward, R"({"duration": 1.5})"}};
  int called = 0;
  floors->Trigger(false, [&called] { ++called; });
  EXPECT_EQ(called, 0);
  for (int i = 0; i < 10; ++i) player.Step(0.1f);
  EXPECT_EQ(called, 0) << "the first step alone is done";
  for (int i = 0; i < 10; ++i) player.Step(0.1f);
  EXPECT_EQ(called, 1);

  floors->unlockActions.clear();
  floors->Trigger(false, [&called] { ++called; });
  EXPECT_EQ(called, 2) << "a controller without steps reports at once";
}

// Controllers over real animators and the scheduler, as the host composes them.
class AnimatedUnlockTest : public ::testing::Test {
 protected:
  AnimatedUnlockTest() {
    scheduler = rt::SceneObject::Create("scheduler")->AddComponent<Quillory::Scheduler>();
    UnlockActionBase::SetSchedulerSource([this] { return scheduler; });
  }
  // The scheduler source is static and its lambda captures this fixture, so it has to be cleared
  // before the fixture is gone.
  ~AnimatedUnlockTest() override { UnlockActionBase::SetSchedulerSource(nullptr); }

  // Unlike the tiles of the other fixture, all three children start active here, so an inactive
  // "repaired" is the work of a controller.
  static rt::Ref<rt::SceneObject> Tile(const char* name) {
    auto tile = rt::SceneObject::Create(name);
    tile->AddComponent<rt::SpriteRenderer>();
    for (const char* child : {"shit", "ruined", "repaired"}) {
      rt::SceneObject::Create(child)->transform()->SetParent(tile->transform());
    }
    return tile;
  }
  static AnimatorRefGroup Group(std::string trigger, std::vector<rt::Ref<rt::SceneObject>> objects) {
    AnimatorRefGroup group;
    group.trigger = std::move(trigger);
    group.controller = animtest::Controller();
    group.objects = std::move(objects);
    return group;
  }
  // Dereferences the result of Find, so the child must exist; tests that expect a child to be gone
  // call Find themselves.
  static bool Active(const rt::Ref<rt::SceneObject>& obj, const char* child) {
    return obj->transform()->Find(child)->gameObject()->activeSelf();
  }

  // Declared before the scheduler reference, hence constructed first and destroyed last.
  animtest::AnimatedWorld world;
  rt::Ref<Quillory::Scheduler> scheduler;
};

TEST_F(AnimatedUnlockTest, TriggerObjectPlaysTheTaggedStateThenRemovesTheAnimator) {
  auto floors = rt::SceneObject::Create("floors")->AddComponent<FloorsCtrl>();
  auto tile = Tile("tile");
  std::vector<rt::Ref<rt::SceneObject>> done;
  floors->TriggerObject(tile, animtest::Controller(), "open", 0.0f,
                        [&done](const rt::Ref<rt::SceneObject>& obj) { done.push_back(obj); });
  ASSERT_TRUE(tile->GetComponent<rt::Animator>());
  world.Frames(2);
  EXPECT_TRUE(tile->GetComponent<rt::Animator>()->GetCurrentAnimatorStateInfo(0).IsTag("open"));
  EXPECT_TRUE(done.empty());
  // Two frames catch the state while it plays. After eight in total it has ended, and the tile has
  // been reported exactly once.
  world.Frames(6);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], tile);
  EXPECT_FALSE(tile->GetComponent<rt::Animator>()) << "the animator goes once the state is done";

  floors->TriggerObject(tile, animtest::Controller(), "missing", 0.0f,
                        [&done](const rt::Ref<rt::SceneObject>& obj) { done.push_back(obj); });
  EXPECT_EQ(done.size(), 2u) << "an unknown trigger reports at once";
}

TEST_F(AnimatedUnlockTest, ASingleTileLeavesOnlyTheFirstGroupHoldingItsName) {
  auto floors = rt::SceneObject::Create("floors")->AddComponent<FloorsCtrl>();
  auto first = Tile("0x0");
  auto second = Tile("0x0");
  auto animated = Tile("1x0");
  // Two tiles share a name across groups. Each call by name takes the first match out of its
  // group, so the count goes from 3 to 2 to 1; the third "0x0" call finds no match and leaves it
  // at 1.
  floors->groups = {Group("open", {first, animated}), Group("open", {second})};

  floors->Trigger("0x0", 0.0f, true);
  world.Frames(1);
  EXPECT_FALSE(first->transform()->Find("shit"));
  EXPECT_EQ(first->GetComponent<rt::SpriteRenderer>()->color(), rt::Color::white());
  EXPECT_TRUE(second->transform()->Find("shit")) << "only the first group's tile";
  EXPECT_EQ(floors->GetObjectCount(), 2);
  floors->Trigger("0x0", 0.0f, true);
  world.Frames(1);
  EXPECT_FALSE(second->transform()->Find("shit")) << "the first tile left its group";
  floors->Trigger("0x0", 0.0f, true);
  EXPECT_EQ(floors->GetObjectCount(), 1);

  floors->Trigger("1x0", 0.5f, false);
  EXPECT_EQ(floors->GetObjectCount(), 0) << "the tile leaves its group at once";
  const rt::Ref<rt::Animator> animator = animated->GetComponent<rt::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_FALSE(animator->runtimeAnimatorController()) << "the controller comes after the delay";
  world.Frames(5);
  EXPECT_TRUE(animator->runtimeAnimatorController());
  // The TriggerObject test sees its animator gone after eight frames. This wait is as long again
  // after the controller arrived, so an animator still present is not a matter of timing.
  world.Frames(8);
  EXPECT_TRUE(animated->GetComponent<rt::Animator>()) << "this path keeps the animator";
}

TEST_F(AnimatedUnlockTest, PrepairForExportPutsEachKindBackIntoItsRuinedLook) {
  const rt::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // Gives the controller one object that looks repaired: grey, "shit" and "ruined" off, "repaired"
  // on, and animated if it is to count as unlocking. It is returned after the preparation so that
  // the effect of each kind can be compared.
  auto prepare = [&](GroupEffectCtrl& ctrl, bool unlocking) {
    auto obj = Tile("obj");
    obj->GetComponent<rt::SpriteRenderer>()->SetColor(grey);
    obj->transform()->Find("shit")->gameObject()->SetActive(false);
    obj->transform()->Find("ruined")->gameObject()->SetActive(false);
    if (unlocking) world.Animated(obj);
    rt::Ref<rt::SceneObject> gone = rt::SceneObject::Create("gone");
    ctrl.groups = {Group("open", {obj, gone})};
    // Destroyed while the group still holds it, which leaves a dead reference for PrepairForExport
    // to drop: two entries become one.
    rt::Object::DestroyImmediate(gone);
    ctrl.PrepairForExport();
    EXPECT_EQ(ctrl.GetObjectCount(), 1) << "gone objects leave their group";
    EXPECT_FALSE(obj->GetComponent<rt::Animator>());
    return obj;
  };
  auto host = rt::SceneObject::Create("controllers");
  auto floors = host->AddComponent<FloorsCtrl>();
  auto roads = host->AddComponent<RoadsCtrl>();
  auto rails = host->AddComponent<RailsCtrl>();
  auto rubbish = host->AddComponent<RubishCtrl>();

  // The kinds differ in what they restore. Floors change the tint alone, roads change tint and
  // children but only on an unlocking object, rails reset the children even on an idle one, and
  // rubbish keeps its colour.
  auto tile = prepare(*floors, true);
  EXPECT_EQ(tile->GetComponent<rt::SpriteRenderer>()->color(), FloorsCtrl::ruinedColor);
  EXPECT_FALSE(Active(tile, "ruined")) << "floors only tint";
  auto road = prepare(*roads, true);
  EXPECT_TRUE(Active(road, "shit") && Active(road, "ruined") && !Active(road, "repaired"));
  EXPECT_EQ(road->GetComponent<rt::SpriteRenderer>()->color(), RoadsCtrl::ruinedColor);
  auto idleRoad = prepare(*roads, false);
  EXPECT_FALSE(Active(idleRoad, "ruined")) << "an object not unlocking is left alone";
  auto rail = prepare(*rails, false);
  EXPECT_TRUE(Active(rail, "shit") && Active(rail, "ruined") && !Active(rail, "repaired"));
  EXPECT_EQ(rail->GetComponent<rt::SpriteRenderer>()->color(), grey) << "rails take no tint";
  auto heap = prepare(*rubbish, true);
  EXPECT_EQ(heap->GetComponent<rt::SpriteRenderer>()->color(), grey);
}

TEST_F(AnimatedUnlockTest, RubbishHeapsGoWhenTheirAnimationEndsAndTheRootGoesAtOnce) {
  auto root = rt::SceneObject::Create("rubbish");
  auto rubbish = root->AddComponent<RubishCtrl>();
  auto heap = Tile("heap");
  auto untriggered = Tile("untriggered");
  rubbish->groups = {Group("open", {heap}), Group("", {untriggered})};
  rubbish->unlockActions = {{UnlockType::X_Forward, R"({"start": -1, "end": 1, "duration": 0.25})"}};
  int finished = 0;
  rubbish->Trigger(false, [&finished] { ++finished; });
  world.Frames(1);
  EXPECT_FALSE(heap->GetComponent<rt::Animator>()) << "the front passed; the heap fires next frame";
  world.Frames(2);
  // A reference turns false once its object is destroyed, so this guards the GetComponent call
  // below.
  ASSERT_TRUE(heap);
  EXPECT_TRUE(heap->GetComponent<rt::Animator>());
  EXPECT_FALSE(untriggered) << "an empty trigger reports at once and the heap goes";
  world.Frames(6);
  EXPECT_FALSE(heap) << "gone after its animation";
  EXPECT_EQ(finished, 1);

  rubbish->Trigger(true, [&finished] { ++finished; });
  // Read before any frame is stepped: the immediate trigger reports inside the call, and the root
  // is checked one frame later.
  EXPECT_EQ(finished, 2);
  world.Frames(1);
  EXPECT_FALSE(root);
}

}  // namespace
