#include "engine/lua_type_dictionaries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"

namespace {

using namespace Tessary::LuaType;

template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map.Entries()) keys.push_back(entry.first);
  return keys;
}

TEST(LuaTypeDictionariesTest, KeysKeepInsertionOrderAndReplacingKeepsThePlace) {
  StringStringDictionary map;
  for (const char* key : {"zeta", "alpha", "mid", ""}) map.SetValue(key, std::string("v") + key);
  map.SetValue("alpha", "again");
  EXPECT_EQ(map.GetCount(), 4);
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"zeta", "alpha", "mid", ""}));
  EXPECT_EQ(map.GetValue("alpha"), "again");
  EXPECT_EQ(map.GetValue(""), "v");
  EXPECT_EQ(map.GetValue("missing"), std::nullopt);
}

TEST(LuaTypeDictionariesTest, MissingNumbersReadAsMinusOneAndHasHeyTellsThemApart) {
  StringIntDictionary ints;
  ints.SetValue("stored", -1);
  EXPECT_EQ(ints.GetValue("stored"), -1);
  EXPECT_EQ(ints.GetValue("missing"), -1);
  EXPECT_TRUE(ints.HasHey("stored"));
  EXPECT_FALSE(ints.HasHey("missing"));
  StringFloatDictionary floats;
  EXPECT_EQ(floats.GetValue("missing"), -1.0f);
}

TEST(LuaTypeDictionariesTest, GetKeyValuesAppendsAndGetKeysReplaces) {
  StringIntDictionary map;
  map.SetValue("a", 1);
  map.SetValue("b", 2);
  StringList keys;
  IntList values;
  map.GetKeyValues(keys, values);
  map.GetKeyValues(keys, values);
  EXPECT_EQ(keys, (StringList{"a", "b", "a", "b"}));
  EXPECT_EQ(values, (IntList{1, 2, 1, 2}));
  map.GetKeys(keys);
  map.GetKeys(keys);
  EXPECT_EQ(keys, (StringList{"a", "b"}));
}

TEST(LuaTypeDictionariesTest, CopySharesTheValuesButNotTheName) {
  ObjectDictionary map;
  map.name = "progress";
  map.SetValue("curNum", std::int64_t{3});
  map.SetValue("label", std::string("x"));
  const auto copy = map.Copy();
  EXPECT_EQ(copy->name, "");
  EXPECT_EQ(copy->GetValue("curNum"), ObjectValue(std::int64_t{3}));
  EXPECT_EQ(KeysOf(*copy), KeysOf(map));
  copy->SetValue("curNum", std::int64_t{4});
  EXPECT_EQ(map.GetValue("curNum"), ObjectValue(std::int64_t{3}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(map.GetValue("missing")));
}

TEST(LuaTypeDictionariesTest, ObjectMapsIgnoreTheEmptyKey) {
  rt::Player player;
  const rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("a");
  UObjectDictionary objects;
  objects.SetValue("", object);
  EXPECT_EQ(objects.GetCount(), 0);
  EXPECT_FALSE(objects.GetValue(""));
  objects.SetValue("a", object);
  objects.SetValue("b", object);
  EXPECT_EQ(*objects.GetAllKeys(), (StringList{"a", "b"}));
  EXPECT_EQ(objects.GetAllValues()->GetItem(1), rt::Ref<rt::Object>(object));
  objects.Clearup();
  EXPECT_EQ(objects.GetCount(), 0);
  EXPECT_FALSE(objects.HasHey("a"));

  UTransformDictionary transforms;
  transforms.SetValue("", object->transform());
  transforms.SetValue("t", object->transform());
  EXPECT_EQ(transforms.GetCount(), 1);
  EXPECT_FALSE(transforms.GetValue(""));
  EXPECT_EQ(transforms.GetValue("t"), object->transform());
  transforms.ClearAll();
  EXPECT_FALSE(transforms.GetValue("t"));
}

}  // namespace
