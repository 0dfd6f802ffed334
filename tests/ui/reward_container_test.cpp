#include <gtest/gtest.h>

#include <memory>

#include "runtime/assets/material.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/grid_layout_group.h"
#include "runtime/ui/horizontal_layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/reward_container.h"

namespace {

using Quillory::RewardContainer;

class RewardContainerTest : public testing::Test {
 protected:
  rt::Ref<rt::RectTransform> Item(const char* name) {
    auto item = rt::SceneObject::Create(name)->AddComponent<rt::RectTransform>();
    item->SetSizeDelta({40.0f, 40.0f});
    return item;
  }

  rt::Player player;
  rt::Ref<rt::SceneObject> rowObject = rt::SceneObject::Create("row");
  rt::Ref<rt::RectTransform> rowRect = rowObject->AddComponent<rt::RectTransform>();
  rt::Ref<rt::HorizontalLayoutGroup> row = rowObject->AddComponent<rt::HorizontalLayoutGroup>();
  rt::Ref<RewardContainer> container = rowObject->AddComponent<RewardContainer>();
};

TEST_F(RewardContainerTest, ItemsJoinTheRowAndTheSpacingMovesThem) {
  row->SetChildControlWidth(false);
  row->SetChildForceExpandWidth(false);
  auto first = Item("first");
  auto second = Item("second");
  second->SetLocalScale({2.0f, 2.0f, 2.0f});
  container->AddItem(first->gameObject());
  container->AddItem(second->gameObject());
  container->AddItem(nullptr);
  ASSERT_EQ(rowRect->childCount(), 2);
  EXPECT_EQ(second->parent().get(), rowRect.get());
  EXPECT_EQ(second->localScale().x, 2.0f);

  container->SetSpacing(15.0f);
  EXPECT_EQ(row->spacing(), 15.0f);
  EXPECT_FLOAT_EQ(second->anchoredPosition().x - first->anchoredPosition().x, 55.0f);
}

TEST_F(RewardContainerTest, DisableLayoutTurnsOffEveryLayoutControllerBelowTheTarget) {
  auto child = Item("child");
  child->SetParent(rowRect, false);
  auto grid = child->gameObject()->AddComponent<rt::GridLayoutGroup>();
  child->gameObject()->SetActive(false);
  auto image = rowObject->AddComponent<rt::Image>();

  RewardContainer::DisableLayout(rt::Ref<rt::Object>(image.get()));
  EXPECT_FALSE(row->enabled());
  EXPECT_FALSE(grid->enabled());
  EXPECT_TRUE(container->enabled());
  EXPECT_TRUE(image->enabled());

  row->SetEnabled(true);
  auto material = std::make_shared<rt::Material>(rt::Ref<rt::Shader>(), "m");
  RewardContainer::DisableLayout(rt::Ref<rt::Object>(material));
  RewardContainer::DisableLayout(nullptr);
  EXPECT_TRUE(row->enabled());
}

}  // namespace
