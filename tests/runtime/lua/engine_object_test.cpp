/*
 * Checks how engine objects shared between C++ and Lua behave: the identity of their userdata, the
 * class a script sees, what remains after destruction, and when Lua lets go of them. The fixture
 * binds Thing into a fresh state before a test body runs, while Crate is bound only by tests that
 * call RegisterCrate, because the moment of registration decides which class a pushed Crate gets.
 * Scripts hand objects back to C++ through Keep, which stores them in the global kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lua_test_util.h"
#include "runtime/core/object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/state.h"

namespace {

class Thing : public rt::Object {
 public:
  explicit Thing(std::string name) : Object(std::move(name)) {}
  static rt::Ref<Thing> Make(const std::string& name) { return std::make_shared<Thing>(name); }
};

class Crate : public Thing {
 public:
  using Thing::Thing;
  int Open() { return ++opened_; }

 private:
  int opened_ = 0;
};

// Native code holding engine objects the scripts hand it.
rt::Ref<Thing> kept;

class EngineObjectTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::lua::Class<Thing>("Game.Thing")
        .Property("name", [](const Thing& t) { return t.name(); })
        .Static("Make", &Thing::Make)
        .Static("Keep", [](rt::Ref<Thing> thing) { kept = std::move(thing); })
        .Static("IsNone", [](const rt::Ref<Thing>& thing) { return !thing; })
        .Static("Destroy", [](const rt::Ref<Thing>& thing) { rt::Object::DestroyImmediate(thing); })
        .Register(L);
  }
  void TearDown() override {
    // kept outlives the fixture, so without this reset an object held by one test would still be
    // held in the next.
    kept = nullptr;
    EXPECT_EQ(lua_gettop(L), 0);
  }
  void RegisterCrate() {
    rt::lua::Class<Crate>("Game.Crate").Base<Thing>().Method("Open", &Crate::Open).Register(L);
  }
  void Push(const char* global, const rt::Ref<Thing>& thing) {
    test::SetLuaGlobal<rt::Ref<Thing>>(L, global, thing);
  }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::lua::State L;
};

TEST_F(EngineObjectTest, OneObjectIsOneUserdata) {
  auto thing = std::make_shared<Thing>("rock");
  Push("a", thing);
  Push("b", thing);
  EXPECT_EQ(Eval("rawequal(a, b)"), "true");
  EXPECT_EQ(Eval("a.name"), "rock");
  EXPECT_EQ(Run("Game.Thing.Keep(a)"), "");
  EXPECT_EQ(kept.get(), thing.get());
  // Equality follows the object, not its contents: two objects with the same name differ.
  EXPECT_EQ(Eval("Game.Thing.Make('x') == Game.Thing.Make('x')"), "false");
}

TEST_F(EngineObjectTest, TwoUserdataOfOneObjectCompareEqual) {
  auto crate = std::make_shared<Crate>("box");
  Push("as_thing", crate);  // Crate is not registered yet: a Thing userdata
  RegisterCrate();
  test::SetLuaGlobal<rt::Ref<Crate>>(L, "as_crate", rt::Ref<Crate>(crate));
  EXPECT_EQ(Eval("rawequal(as_thing, as_crate)"), "false");
  // rawequal skips metamethods, so this result can only come from an equality metamethod that
  // looks at the object behind each userdata.
  EXPECT_EQ(Eval("as_thing == as_crate"), "true");
  EXPECT_EQ(Eval("as_crate:Open()"), "1");
}

TEST_F(EngineObjectTest, ObjectsReachLuaAsTheirOwnClass) {
  RegisterCrate();
  rt::Ref<Thing> thing(std::make_shared<Crate>("box"));
  Push("c", thing);
  // Open returns the raised counter, so the sum is 1 + 2; 3 also shows that both calls reached one
  // object.
  EXPECT_EQ(Eval("c:Open() + c:Open()"), "3");
  EXPECT_EQ(Eval("c.name"), "box");
}

TEST_F(EngineObjectTest, DestroyedObjectsReadAsNil) {
  auto thing = std::make_shared<Thing>("rock");
  auto other = std::make_shared<Thing>("stone");
  Push("a", thing);
  Push("b", other);
  EXPECT_EQ(Eval("a == b"), "false");
  ASSERT_EQ(Run("Game.Thing.Destroy(a)"), "");
  // The shared_ptr still owns the memory here, yet a Ref built from it tests false.
  EXPECT_FALSE(rt::Ref<Thing>(thing));
  // Pushed again it is nil; the userdata Lua still holds reads as no object.
  Push("again", thing);
  EXPECT_EQ(Eval("again"), "nil");
  EXPECT_EQ(Eval("Game.Thing.IsNone(a)"), "true");
  EXPECT_EQ(Run("Game.Thing.Keep(a)"), "");
  EXPECT_FALSE(kept);
  // Passing a destroyed object as an argument gives an empty reference, but reading a property of
  // it raises.
  EXPECT_NE(Run("return a.name").find("the object has been destroyed"), std::string::npos);
  Push("b", other);
  ASSERT_EQ(Run("Game.Thing.Destroy(b)"), "");
  // The two compared unequal while alive; once both are destroyed they count as the same nothing.
  EXPECT_EQ(Eval("a == b"), "true");
}

TEST_F(EngineObjectTest, LuaDropsItsUserdataWithTheLastReference) {
  auto thing = std::make_shared<Thing>("rock");
  // A weak_ptr watches without owning, so after the reset below Lua holds the last reference.
  std::weak_ptr<Thing> watch = thing;
  Push("a", thing);
  thing.reset();
  ASSERT_EQ(Run("collectgarbage()"), "");
  EXPECT_FALSE(watch.expired());
  ASSERT_EQ(Run("a = nil; collectgarbage()"), "");
  EXPECT_TRUE(watch.expired());
}

}  // namespace
