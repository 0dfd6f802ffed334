/*
 * Binds C++ classes to Lua using only the properties listed in a type registry, then reads and
 * writes those properties from Lua and checks the native object. The fixture fills the registry
 * first, binds Walker and Runner from it, and publishes one Runner as the Lua global runner. C++
 * and Lua share that object, so a write on one side is visible on the other. Other tests cover
 * rejected values and a class the registry doesn't know.
 */
#include "runtime/lua/registered_properties.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lua_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/math_types.h"
#include "runtime/lua/state.h"
#include "runtime/types/type_registry.h"

namespace {

// The gap before 5 makes a value differ from its position in the list, so mixing up the two would
// show.
enum class Mood { Calm = 0, Busy = 1, Angry = 5 };

struct Leg {
  float length = 1.0f;
  std::string name;
};

class Walker : public rt::Object {
 public:
  float speed = 0.0f;
  std::int32_t steps = 0;
  Mood mood = Mood::Calm;
  rt::Vector3 heading;
  std::vector<std::int32_t> marks;
  Leg leg;
  rt::Ref<Walker> target;

  const std::string& label() const { return label_; }
  // The added brackets prove that a write from Lua went through this setter: 'fast' is read back
  // as "<fast>".
  void SetLabel(std::string label) { label_ = "<" + label + ">"; }
  std::int32_t Double() const { return steps * 2; }

 private:
  std::string label_;
};

class Runner : public Walker {
 public:
  bool sprinting = false;
};

class Unlisted {};

class RegisteredPropertiesTest : public testing::Test {
 protected:
  void SetUp() override {
    types.AddEnum<Mood>("Test.Mood")
        .Value("Calm", Mood::Calm)
        .Value("Busy", Mood::Busy)
        .Value("Angry", Mood::Angry);
    types.Add<Leg>("Test.Leg").Property("length", &Leg::length).Property("name", &Leg::name);
    types.Add<Walker>("Test.Walker")
        .Property("speed", &Walker::speed)
        .Property("steps", &Walker::steps)
        .Property("mood", &Walker::mood)
        .Property("heading", &Walker::heading)
        .Property("marks", &Walker::marks)
        .Property("leg", &Walker::leg)
        .Property("target", &Walker::target)
        .Property("label", &Walker::label, &Walker::SetLabel)
        .ReadOnly("double", &Walker::Double);
    // Only sprinting is listed here; speed, steps and the others reach Runner through its base.
    types.Add<Runner>("Test.Runner").Base<Walker>().Property("sprinting", &Runner::sprinting);

    rt::lua::RegisterMathTypes(L);
    ASSERT_TRUE(rt::lua::Class<Walker>("Test.Walker").PropertiesFromRegistry(types).Register(L));
    ASSERT_TRUE(rt::lua::Class<Runner>("Test.Runner").PropertiesFromRegistry(types).Register(L));
    runner = std::make_shared<Runner>();
    test::SetLuaGlobal<rt::Ref<Runner>>(L, "runner", rt::Ref<Runner>(runner));
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  // Members are destroyed in reverse order, so the Lua state closes before the registry its
  // classes were built from goes away.
  rt::TypeRegistry types;
  rt::lua::State L;
  std::shared_ptr<Runner> runner;
};

TEST_F(RegisteredPropertiesTest, PropertiesReadAndWriteAsFields) {
  ASSERT_EQ(Run("runner.speed = 2.5; runner.steps = 4; runner.sprinting = true\n"
                "runner.label = 'fast'; runner.heading = Vector3(1, 2, 3)\n"
                "runner.mood = 'Angry'; runner.marks = {3, 1, 2}"),
            "");
  EXPECT_EQ(runner->speed, 2.5f);
  EXPECT_EQ(runner->steps, 4);
  EXPECT_TRUE(runner->sprinting);
  EXPECT_EQ(runner->label(), "<fast>");
  EXPECT_EQ(runner->heading.z, 3.0f);
  EXPECT_EQ(runner->mood, Mood::Angry);
  EXPECT_EQ(runner->marks, (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(Eval("runner.speed"), "2.5");
  EXPECT_EQ(Eval("math.type(runner.steps)"), "integer");
  EXPECT_EQ(Eval("runner.double"), "8");
  // An enum can be written by name or by number but reads back as its number, so 'Angry' gives 5.
  EXPECT_EQ(Eval("runner.mood"), "5");
  EXPECT_EQ(Eval("runner.heading.y"), "2.0");
  // The list keeps its order and is indexed from 1 in Lua: length 3, first element 3.
  EXPECT_EQ(Eval("#runner.marks .. ':' .. runner.marks[1]"), "3:3");
  ASSERT_EQ(Run("runner.mood = 1"), "");
  EXPECT_EQ(runner->mood, Mood::Busy);
}

TEST_F(RegisteredPropertiesTest, RecordsAndObjectsComeAsTheyAre) {
  runner->leg.name = "left";
  EXPECT_EQ(Eval("runner.leg.name .. runner.leg.length"), "left1.0");
  // A record is a copy: changing it changes nothing native.
  ASSERT_EQ(Run("local leg = runner.leg; leg.name = 'right'"), "");
  EXPECT_EQ(runner->leg.name, "left");
  EXPECT_EQ(Eval("runner.target"), "nil");
  ASSERT_EQ(Run("runner.target = runner"), "");
  EXPECT_EQ(runner->target.get(), runner.get());
  EXPECT_EQ(Eval("runner.target == runner"), "true");
  ASSERT_EQ(Run("runner.target = nil"), "");
  EXPECT_FALSE(runner->target);
}

TEST_F(RegisteredPropertiesTest, WrongValuesAreLuaErrorsNamingTheProperty) {
  struct Case {
    const char* code;
    const char* error;
  };
  // Numbers aren't truncated, so 1.5 is refused for an integer. The index in a list error counts
  // from zero: in {1, 'x'} the bad element is Lua's second but is reported as marks[1]. A plain
  // table can't stand in for a record, even with matching field names. The read-only error names
  // the object's own class, Test.Runner, although the property is listed on Walker.
  const Case cases[] = {
      {"runner.steps = 1.5", "steps: 1.5 is not an integer"},
      {"runner.steps = 'x'", "steps: expected an integer"},
      {"runner.speed = {}", "speed: expected a number, got a Lua table"},
      {"runner.mood = 'Sleepy'", "mood: 'Sleepy' is not a name of Test.Mood"},
      {"runner.marks = {1, 'x'}", "marks[1]: expected an integer"},
      {"runner.marks = {a = 1}", "marks: expected a list"},
      {"runner.leg = {name = 'x'}", "leg: expected a Test.Leg record"},
      {"runner.heading = nil", "heading: expected a Vector3"},
      {"runner.double = 3", "property 'double' of 'Test.Runner' is read-only"},
  };
  for (const Case& c : cases) {
    const std::string error = Run(c.code);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " -> " << error;
  }
  // A refused write changes nothing: the valid first element of {1, 'x'} isn't kept either.
  EXPECT_EQ(runner->steps, 0);
  EXPECT_TRUE(runner->marks.empty());
}

TEST_F(RegisteredPropertiesTest, AClassNotInTheRegistryIsNotRegistered) {
  rt::LogCapture capture;
  EXPECT_FALSE(rt::lua::Class<Unlisted>("Test.Unlisted").PropertiesFromRegistry(types).Register(L));
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "is not a registered type"));
  // Binding Walker already created the Test table, so this lookup gives nil instead of failing on
  // a missing parent.
  EXPECT_EQ(Eval("Test.Unlisted"), "nil");
}

}  // namespace
