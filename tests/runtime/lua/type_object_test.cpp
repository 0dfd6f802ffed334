/*
 * Exercises type objects from Lua against a scene object that carries a Lamp and a Runner. The
 * fixture registers the classes, publishes the object as the global go, and each test evaluates
 * Lua expressions and compares their text. Both typeof(Class) and the bare class table reach the
 * same C++ lookup, which matches on dynamic type. The conversion tests pass components to
 * functions that take the engine base class, although no registration here names that base.
 */
#include "runtime/lua/type_object.h"

#include <gtest/gtest.h>

#include <string>

#include "lua_test_util.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/component.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/state.h"

namespace {

class Walker : public rt::Behaviour {
 public:
  int steps = 0;
};

class Runner : public Walker {};

class Lamp : public rt::Behaviour {};

// The lookup a GetComponent(type) registration makes with a type object.
rt::Ref<rt::Component> GetComponentOfType(const rt::SceneObject& object,
                                          const rt::lua::TypeObject& type) {
  // The first match in component order wins, so asking for a base class can return a component of
  // a derived class.
  for (const rt::Ref<rt::Component>& component : object.GetComponents<rt::Component>())
    if (type.IsInstance(*component)) return component;
  // An empty reference arrives in Lua as nil.
  return {};
}

class TypeObjectTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::lua::OpenTypeObjects(L);
    // Walker and Lamp are registered without their bases: engine objects still reach functions
    // taking a base.
    rt::lua::Class<Walker>("Game.Walker").Field("steps", &Walker::steps).Register(L);
    rt::lua::Class<Runner>("Game.Runner").Base<Walker>().Register(L);
    rt::lua::Class<Lamp>("Game.Lamp").Register(L);
    rt::lua::Class<rt::SceneObject>("SceneObject")
        .Method("GetComponent", &GetComponentOfType)
        .Static("Named", [](const rt::Ref<rt::Object>& object) { return object->name(); })
        .Static("Same", [](const rt::Ref<rt::Object>& object) { return object; })
        .Register(L);
    object = rt::SceneObject::Create("hero");
    object->AddComponent<Lamp>();
    runner = object->AddComponent<Runner>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", object);
  }
  // Each evaluation has to leave the Lua stack as it found it; a leftover value fails the test
  // that pushed it.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }

  // Members are destroyed in reverse order, so the references and then the Lua state go before the
  // player.
  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> object;
  rt::Ref<Runner> runner;
};

TEST_F(TypeObjectTest, TypeofAndClassTablesFindComponentsByDynamicType) {
  runner->steps = 7;
  EXPECT_EQ(Eval("go:GetComponent(typeof(Game.Runner)).steps"), "7");
  EXPECT_EQ(Eval("go:GetComponent(Game.Runner).steps"), "7");
  // A base class finds the derived component; the result is the object's own class.
  EXPECT_EQ(Eval("go:GetComponent(typeof(Game.Walker)) == go:GetComponent(Game.Runner)"), "true");
  // The pattern keeps the text before the first colon, which is the class name in the tostring
  // form.
  EXPECT_EQ(Eval("tostring(go:GetComponent(Game.Walker)):match('^[^:]+')"), "Game.Runner");
  EXPECT_EQ(Eval("go:GetComponent(Game.Lamp) ~= nil"), "true");
  // SceneObject is a registered class, so the argument is accepted, but no component is an
  // instance of it.
  EXPECT_EQ(Eval("go:GetComponent(SceneObject)"), "nil");
}

TEST_F(TypeObjectTest, TypeObjectsNameTheirClassAndCompare) {
  EXPECT_EQ(Eval("typeof(Game.Runner).Name"), "Runner");
  EXPECT_EQ(Eval("typeof(Game.Runner).FullName"), "Game.Runner");
  EXPECT_EQ(Eval("typeof(Game.Runner) == typeof(Game.Runner)"), "true");
  EXPECT_EQ(Eval("typeof(Game.Runner) == typeof(Game.Walker)"), "false");
  EXPECT_EQ(Eval("go:GetComponent(typeof(Game.Lamp)) == go:GetComponent(Game.Lamp)"), "true");
}

TEST_F(TypeObjectTest, NonClassesAreNoTypes) {
  // An instance and a type object are refused too: only a class table has a type.
  for (const char* value : {"{}", "Game", "42", "'Game.Runner'", "nil", "go", "typeof(Game.Lamp)"})
    EXPECT_EQ(Eval(std::string("typeof(") + value + ")"), "nil") << value;
  // Where typeof answers nil, a type parameter raises an error, and its message comes back as the
  // evaluated text.
  EXPECT_NE(Eval("go:GetComponent({})").find("class or type object expected"), std::string::npos);
}

TEST_F(TypeObjectTest, EngineObjectsConvertToUnregisteredBases) {
  EXPECT_EQ(Eval("SceneObject.Named(go:GetComponent(Game.Runner))"), "hero");
  EXPECT_EQ(Eval("SceneObject.Named(go)"), "hero");
  // Back from a function giving the base, it is the same userdata.
  EXPECT_EQ(
      Eval("rawequal(SceneObject.Same(go:GetComponent(Game.Lamp)), go:GetComponent(Game.Lamp))"),
      "true");
}

}  // namespace
