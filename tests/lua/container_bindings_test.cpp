#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "lua/object_value_stack.h"
#include "lua_host_test_util.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/maintenance.h"
#include "runtime/lua/state.h"

namespace {

using namespace Tessary::LuaType;

class ContainerBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    rt::lua::Class<rt::SceneObject>("SceneObject")
        .Property("name", [](const rt::SceneObject& o) { return o.name(); })
        .Register(L);
    ASSERT_EQ(Run("T = Tessary.LuaType"), "");
    object = rt::SceneObject::Create("crate");
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "crate", object);
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  template <class T>
  std::shared_ptr<T> Global(const char* name) {
    lua_getglobal(L, name);
    std::shared_ptr<T> value = rt::lua::Stack<std::shared_ptr<T>>::Get(L, -1);
    lua_pop(L, 1);
    return value;
  }

  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> object;
};

TEST_F(ContainerBindingsTest, ListsCountFromZeroAndStringListAlsoFromOne) {
  ASSERT_EQ(Run("names = T.StringList(); names:AddItem('a'); names:AddItem('b')\n"
                "ints = T.IntList.New(); ints:AddItem(7)\n"
                "floats = T.FloatList(); floats:AddItem(0.5)\n"
                "path = T.Vector3List(); path:AddItem(1, 2, 3)\n"
                "points = T.Vector2List(); points:AddItem(4, 5)"),
            "");
  EXPECT_EQ(Eval("names:GetItemEx(1) == names:GetItem(0)"), "true");
  EXPECT_EQ(Eval("names:GetItemEx(2) .. names:GetItemCount()"), "b2");
  EXPECT_EQ(Eval("ints:GetItem(0) + floats:GetItem(0)"), "7.5");
  EXPECT_EQ(Eval("path:GetItem(0).z + points:GetItem(0).y"), "8.0");
  for (const char* bad : {"names:GetItemEx(0)", "names:GetItem(2)", "names:GetItem(-1)",
                          "ints:GetItem(1)", "path:GetItem(1)"})
    EXPECT_NE(Eval(bad).find("Index was out of range"), std::string::npos) << bad;
  EXPECT_NE(Eval("ints:AddItem(1.5)").find("number has no integer representation"),
            std::string::npos);
  // What the scripts filled, native code reads as the list it is.
  EXPECT_EQ(*Global<StringList>("names"), (StringList{"a", "b"}));
  EXPECT_EQ(*Global<IntList>("ints"), (IntList{7}));
}

TEST_F(ContainerBindingsTest, NativeListsReachTheScripts) {
  auto names = std::make_shared<StringList>(StringList{"x", "y"});
  test::SetLuaGlobal<std::shared_ptr<StringList>>(L, "names", names);
  EXPECT_EQ(Eval("names:GetItemEx(2)"), "y");
  ASSERT_EQ(Run("names:AddItem('z')"), "");
  EXPECT_EQ(names->back(), "z");
}

TEST_F(ContainerBindingsTest, NumberMapsGiveMinusOneForMissingKeys) {
  ASSERT_EQ(Run("ints = T.StringIntDictionary(); ints:SetValue('stored', -1)\n"
                "floats = T.StringFloatDictionary(); floats:SetValue('f', 2.5)\n"
                "texts = T.StringStringDictionary(); texts:SetValue('', 'empty key')"),
            "");
  EXPECT_EQ(Eval("ints:GetValue('stored') .. ' ' .. ints:GetValue('missing')"), "-1 -1");
  EXPECT_EQ(Eval("tostring(ints:HasHey('stored')) .. tostring(ints:HasHey('missing'))"),
            "truefalse");
  EXPECT_EQ(Eval("floats:GetValue('f') .. ' ' .. floats:GetValue('g')"), "2.5 -1.0");
  EXPECT_EQ(Eval("texts:GetValue('') .. tostring(texts:GetValue('x'))"), "empty keynil");
  for (const char* bad : {"ints:SetValue(nil, 1)", "texts:GetValue(nil)", "ints:HasHey(nil)"})
    EXPECT_NE(Eval(bad).find("string expected, got nil"), std::string::npos) << bad;
}

TEST_F(ContainerBindingsTest, GetKeyValuesAppendsWhereGetKeysReplaces) {
  ASSERT_EQ(Run("map = T.StringIntDictionary(); map:SetValue('a', 1); map:SetValue('b', 2)\n"
                "keys = T.StringList(); values = T.IntList()\n"
                "map:GetKeyValues(keys, values); map:GetKeyValues(keys, values)\n"
                "names = T.StringList(); map:GetKeys(names); map:GetKeys(names)"),
            "");
  EXPECT_EQ(*Global<StringList>("keys"), (StringList{"a", "b", "a", "b"}));
  EXPECT_EQ(*Global<IntList>("values"), (IntList{1, 2, 1, 2}));
  EXPECT_EQ(*Global<StringList>("names"), (StringList{"a", "b"}));
}

TEST_F(ContainerBindingsTest, ObjectMapsIgnoreEmptyAndNilKeys) {
  ASSERT_EQ(Run("objects = T.UObjectDictionary()\n"
                "objects:SetValue('', crate); objects:SetValue(nil, crate)\n"
                "transforms = T.UTransformDictionary(); transforms:SetValue(nil, nil)"),
            "");
  EXPECT_EQ(Eval("objects:GetCount() + transforms:GetCount()"), "0");
  EXPECT_EQ(Eval("objects:GetValue(nil)"), "nil");
  EXPECT_EQ(Eval("objects:GetValue('')"), "nil");
  ASSERT_EQ(Run("objects:SetValue('a', crate); objects:SetValue('b', crate)"), "");
  EXPECT_EQ(Eval("objects:GetValue('b') == crate"), "true");
  EXPECT_EQ(Eval("objects:GetAllKeys():GetItemEx(2)"), "b");
  EXPECT_EQ(Eval("objects:GetAllValues():GetItem(0).name"), "crate");
  rt::Object::DestroyImmediate(object);
  EXPECT_EQ(Eval("objects:GetValue('a')"), "nil");
  ASSERT_EQ(Run("objects:Clearup()"), "");
  EXPECT_EQ(Eval("objects:HasHey('a')"), "false");
}

TEST_F(ContainerBindingsTest, AnyObjectComesBackAsItWent) {
  ASSERT_EQ(Run("t = {}; f = function() end\n"
                "list = T.ObjectList()\n"
                "for _, v in ipairs({true, 42, 1.5, 'text', t, f, crate}) do list:AddItem(v) end\n"
                "list:AddItem(nil)\n"
                "map = T.ObjectDictionary(); map.name = 'progress'; map:SetValue('t', t)\n"
                "map:SetValue('n', 3)"),
            "");
  EXPECT_EQ(Eval("list:GetItemCount()"), "8");
  EXPECT_EQ(Eval("tostring(list:GetItem(0)) .. math.type(list:GetItem(1)) .. "
                 "math.type(list:GetItem(2)) .. list:GetItem(3)"),
            "trueintegerfloattext");
  EXPECT_EQ(Eval("list:GetItem(4) == t and list:GetItem(5) == f and list:GetItem(6) == crate"),
            "true");
  EXPECT_EQ(Eval("list:GetItem(7)"), "nil");
  EXPECT_EQ(Eval("map:GetValue('missing')"), "nil");
  EXPECT_EQ(Eval("map.name .. '/' .. map:Copy().name .. '/'"), "progress//");
  EXPECT_EQ(Eval("map:Copy():GetValue('t') == t"), "true");

  // Native code reads the plain values and keeps the others for the scripts.
  const auto list = Global<ObjectList>("list");
  EXPECT_EQ(list->at(1), ObjectValue(std::int64_t{42}));
  EXPECT_EQ(list->at(3), ObjectValue(std::string("text")));
  EXPECT_EQ(std::get<rt::Ref<rt::Object>>(list->at(6)), rt::Ref<rt::Object>(object));
  auto progress = std::make_shared<ObjectDictionary>();
  progress->SetValue("curNum", std::int64_t{2});
  test::SetLuaGlobal<std::shared_ptr<ObjectDictionary>>(L, "progress", progress);
  EXPECT_EQ(Eval("math.type(progress:GetValue('curNum'))"), "integer");
}

TEST_F(ContainerBindingsTest, ScriptValuesHeldNativelyAreReleasedAtTheTick) {
  ASSERT_EQ(Run("watch = setmetatable({}, {__mode = 'k'})\n"
                "local t = {}; watch[t] = true\n"
                "map = T.ObjectDictionary(); map:SetValue('t', t)"),
            "");
  ASSERT_EQ(Run("map = nil; collectgarbage()"), "");
  // The map is gone; its value is held until the tick releases it.
  EXPECT_EQ(Eval("next(watch) ~= nil"), "true");
  rt::lua::Maintenance::Tick(L);
  ASSERT_EQ(Run("collectgarbage()"), "");
  EXPECT_EQ(Eval("next(watch) == nil"), "true");
}

}  // namespace
