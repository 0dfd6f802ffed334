#include "engine/lua_type_lists.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"

namespace {

using namespace Tessary::LuaType;

TEST(LuaTypeListsTest, ItemsCountFromZeroAndOutsideIndicesThrow) {
  IntList ints;
  for (int n : {4, 5, 6}) ints.AddItem(n);
  EXPECT_EQ(ints.GetItemCount(), 3);
  EXPECT_EQ(ints.GetItem(0), 4);
  EXPECT_EQ(ints.GetItem(2), 6);
  for (int bad : {-1, 3, 1 << 30}) EXPECT_THROW(ints.GetItem(bad), std::out_of_range) << bad;
  EXPECT_THROW(IntList().GetItem(0), std::out_of_range);
}

TEST(LuaTypeListsTest, GetItemExCountsFromOne) {
  StringList names;
  names.AddItem("a");
  names.AddItem("b");
  EXPECT_EQ(names.GetItemEx(1), names.GetItem(0));
  EXPECT_EQ(names.GetItemEx(2), "b");
  for (int bad : {0, -1, 3, -2147483647 - 1})
    EXPECT_THROW(names.GetItemEx(bad), std::out_of_range) << bad;
}

TEST(LuaTypeListsTest, PointListsBuildVectorsAndObjectListsHoldReferences) {
  Vector3List path;
  path.AddItem(1, 2, 3);
  Vector2List points;
  points.AddItem(4, 5);
  EXPECT_EQ(path.GetItem(0), rt::Vector3(1, 2, 3));
  EXPECT_EQ(points.GetItem(0), rt::Vector2(4, 5));

  rt::Player player;
  USceneObjectList objects;
  objects.AddItem(rt::SceneObject::Create("a"));
  objects.AddItem(rt::SceneObject::Create("b"));
  rt::Object::DestroyImmediate(objects.GetItem(0));
  EXPECT_FALSE(objects.GetItem(0));
  EXPECT_EQ(objects.GetItem(1)->name(), "b");
  objects.ClearAll();
  EXPECT_EQ(objects.GetItemCount(), 0);
}

}  // namespace
