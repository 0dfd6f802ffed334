/*
 * Checks the vector, quaternion and color types as scripts see them, mostly by comparing the
 * tostring text of a Lua expression with expected text. RegisterMathTypes fills a fresh state for
 * each test, and no C++ value is pushed in: the expressions build their operands themselves. The
 * tests go from operators and statics to copy behavior, multiple return values and adding a method
 * to a type that is already bound.
 */
#include "runtime/lua/math_types.h"

#include <gtest/gtest.h>

#include <string>

#include "lua_test_util.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/state.h"

namespace {

class MathTypesTest : public testing::Test {
 protected:
  void SetUp() override { rt::lua::RegisterMathTypes(L); }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  rt::lua::State L;
};

TEST_F(MathTypesTest, OperatorsMembersAndStatics) {
  struct Case {
    const char* expression;
    const char* expected;
  };
  // The texts are rounded, two decimals for vectors and three for colors, which hides small float
  // errors in the rotations. Plain numbers keep Lua's float form, so 5 reads "5.0", and the last
  // case joins "1.0" and "0.0". Omitted arguments show too: z defaults to 0 and alpha to 1.
  const Case cases[] = {
      {"Vector3(1, 2, 3) + Vector3.New(1, 1, 1)", "(2.00, 3.00, 4.00)"},
      {"Vector3(1, 2, 3) - Vector3.one", "(0.00, 1.00, 2.00)"},
      {"Vector3(1, 2, 3) * 2", "(2.00, 4.00, 6.00)"},
      {"2 * Vector3(1, 2, 3)", "(2.00, 4.00, 6.00)"},
      {"Vector3(2, 4, 6) / 2", "(1.00, 2.00, 3.00)"},
      {"-Vector3(1, 2, 3)", "(-1.00, -2.00, -3.00)"},
      {"Vector3(1, 2) == Vector3(1, 2, 0)", "true"},
      {"Vector3(1, 2, 3) == Vector3(1, 2, 4)", "false"},
      {"Vector3(3, 4, 0).magnitude", "5.0"},
      {"Vector3(3, 4, 0).normalized", "(0.60, 0.80, 0.00)"},
      {"Vector3.Dot(Vector3.right, Vector3.up)", "0.0"},
      {"Vector3.Cross(Vector3.right, Vector3.up)", "(0.00, 0.00, 1.00)"},
      {"Vector3.Lerp(Vector3.zero, Vector3(10, 0, 0), 0.25)", "(2.50, 0.00, 0.00)"},
      {"Vector3.Distance(Vector3(1, 1, 1), Vector3(1, 1, 3))", "2.0"},
      {"Vector3.Normalize(Vector3(0, 0, 5))", "(0.00, 0.00, 1.00)"},
      {"Vector2(1, 2) + Vector2(3, 4)", "(4.00, 6.00)"},
      {"Vector2(1, 2) * Vector2(3, 4)", "(3.00, 8.00)"},
      {"Vector4(1, 2, 3, 4) * 2", "(2.00, 4.00, 6.00, 8.00)"},
      {"Quaternion.identity * Vector3(1, 2, 3)", "(1.00, 2.00, 3.00)"},
      {"Quaternion.Euler(0, 90, 0) * Vector3.forward", "(1.00, 0.00, 0.00)"},
      {"Quaternion.Euler(Vector3(0, 90, 0)) == Quaternion.AngleAxis(90, Vector3.up)", "true"},
      {"Quaternion.Euler(0, 90, 0).eulerAngles", "(0.00, 90.00, 0.00)"},
      {"Quaternion.LookRotation(Vector3.right) * Vector3.forward", "(1.00, 0.00, 0.00)"},
      {"Color(1, 0, 0) + Color(0, 1, 0, 0)", "RGBA(1.000, 1.000, 0.000, 1.000)"},
      {"Color.white * 0.5", "RGBA(0.500, 0.500, 0.500, 0.500)"},
      {"Color.Lerp(Color.black, Color.white, 0.5) == Color.gray", "true"},
      {"tostring(Color.red.r) .. tostring(Color.red.g)", "1.00.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(test::EvalLua(L, c.expression), c.expected);
  }
}

TEST_F(MathTypesTest, ValuesAreCopiesAndConstantsAreFresh) {
  ASSERT_EQ(test::RunLua(L,
                         "up = Vector3.up; up.y = 5; v = Vector3(1, 1, 1); w = v + Vector3.zero;"
                         "w.x = 9"),
            "");
  // Writing to up changed a copy only; reading the constant again gives the original.
  EXPECT_EQ(test::EvalLua(L, "Vector3.up"), "(0.00, 1.00, 0.00)");
  EXPECT_EQ(test::EvalLua(L, "v.x"), "1.0");
  EXPECT_EQ(test::EvalLua(L, "w.x"), "9.0");
  // Called with a colon, Normalize changes v itself, unlike the normalized property, which leaves
  // its vector alone.
  ASSERT_EQ(test::RunLua(L, "v:Normalize()"), "");
  EXPECT_EQ(test::EvalLua(L, "v == Vector3(1, 1, 1).normalized"), "true");
}

TEST_F(MathTypesTest, OutValuesOfValueTypes) {
  EXPECT_EQ(test::EvalLua(L, "select('#', Quaternion.AngleAxis(90, Vector3.up):ToAngleAxis())"),
            "2");
  // The angle may come back slightly off 90, so it is rounded. The addition also cuts the two
  // results down to the first.
  EXPECT_EQ(
      test::EvalLua(L, "math.floor(Quaternion.AngleAxis(90, Vector3.up):ToAngleAxis() + 0.5)"),
      "90");
  EXPECT_EQ(test::EvalLua(L, "select(2, Quaternion.AngleAxis(90, Vector3.up):ToAngleAxis())"),
            "(0.00, 1.00, 0.00)");
  EXPECT_EQ(test::EvalLua(L, "table.concat({Color.RGBToHSV(Color.red)}, ' ')"), "0.0 1.0 1.0");
}

TEST_F(MathTypesTest, ExtensionMethodsJoinAValueType) {
  // Binding the name a second time must extend the class, not replace it, so magnitude is read
  // again below: the square root of 14 is about 3.74.
  rt::lua::Class<rt::Vector3>("Vector3")
      .Method("XZ", [](const rt::Vector3& v) { return rt::Vector2(v.x, v.z); })
      .Register(L);
  EXPECT_EQ(test::EvalLua(L, "Vector3(1, 2, 3):XZ()"), "(1.00, 3.00)");
  EXPECT_EQ(test::EvalLua(L, "Vector3(1, 2, 3).magnitude > 3"), "true");
}

}  // namespace
