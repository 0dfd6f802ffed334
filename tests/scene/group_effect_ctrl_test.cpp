#include "scene/group_effect_ctrl.h"

#include <gtest/gtest.h>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tweens.h"

namespace {

class GroupEffectCtrlTest : public ::testing::Test {
 protected:
  GroupEffectCtrlTest() { rt::Tweens::Attach(player); }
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
  auto heap = Tile("heap", {"shit", "ruined", "repaired"});
  auto broken = Tile("broken", {"ruined", "repaired"});
  floors->groups.push_back(Group("", {heap}));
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

}  // namespace
