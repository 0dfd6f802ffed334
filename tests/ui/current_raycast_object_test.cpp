#include <gtest/gtest.h>

#include "pointer_fixture.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

class CurrentRaycastObjectTest : public test::PointerTest {};

TEST_F(CurrentRaycastObjectTest, TheTopmostUiObjectUnderTheMousePointer) {
  EXPECT_FALSE(GameUtil::CurrentRaycastObject()) << "no pointer yet";
  MakeGraphic("back", {640.0f, 360.0f}, {400.0f, 400.0f});
  MakeGraphic("front", {700.0f, 360.0f}, {100.0f, 100.0f});
  const int mouse = rt::EventSystem::kMousePointerId;
  events->Move(mouse, {700.0f, 360.0f});
  ASSERT_TRUE(GameUtil::CurrentRaycastObject());
  EXPECT_EQ(GameUtil::CurrentRaycastObject()->name(), "front");
  events->Move(mouse, {500.0f, 360.0f});
  EXPECT_EQ(GameUtil::CurrentRaycastObject()->name(), "back");
  events->Move(mouse, {50.0f, 50.0f});
  EXPECT_FALSE(GameUtil::CurrentRaycastObject()) << "over no UI object";
  events->Move(mouse, {500.0f, 360.0f});
  rt::Object::DestroyImmediate(events->gameObject());
  EXPECT_FALSE(GameUtil::CurrentRaycastObject()) << "no event system";
}

}  // namespace
