/*
 * Checks the path from JSON text to C++ records and back, driven by a private type registry that
 * the option helpers hand to each read and write. Text is parsed into a RapidJSON document, the
 * document fills a record through its registered properties, and writing walks the same properties
 * in registration order. Many tests are tables of input and exact error text, where the message
 * starts with the path of the failing field. Later tests cover number precision, nesting limits,
 * values that JSON cannot hold, and references between engine objects, which need callbacks
 * supplied by the caller.
 */
#include "runtime/types/json_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/types/type_registry.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

enum class FlyType { LongDistance = 0, ShortDistance = 1, BigJump = 2 };

// The speed default is not zero, so a test can tell a default-constructed element from one that
// was merely zeroed.
struct Stop {
  rt::Vector3 position;
  float speed = 1.0f;
  std::string tag;
};

// Holds a field of each kind the reader has to handle: text, numbers of several widths, an enum,
// engine math types, lists, a list of lists and a nested record. Several defaults are non-zero,
// such as lockX and the identity rotation, so a read that wiped missing fields would show up.
struct Route {
  std::string id;
  float speed = 0.0f;
  bool lockX = true;
  std::int32_t count = 0;
  std::int64_t big = 0;
  double precise = 0.0;
  FlyType fly = FlyType::LongDistance;
  rt::Vector2 v2;
  rt::Vector3 v3;
  rt::Vector4 v4;
  rt::Quaternion rotation = rt::Quaternion::identity();
  rt::Color tint = rt::Color::white();
  rt::Rect area;
  std::vector<rt::Vector3> points;
  std::vector<float> progress;
  std::vector<Stop> stops;
  std::vector<std::vector<std::int32_t>> grid;
  std::vector<FlyType> flights;
  Stop home;
  std::int32_t Doubled() const { return count * 2; }
};

// The constructor changes a default of the base class. Reading a CrowRoute without lockX must give
// false, which proves that the record is built as the derived type and that base fields are not
// reset to Route's own defaults.
struct CrowRoute : Route {
  CrowRoute() { lockX = false; }
  float maxAngle = 45.0f;
  bool skipLookAt = false;
};

// Contains a list of its own type, so nesting is bounded by the input and not by the type.
struct Node {
  std::string name;
  std::vector<Node> children;
};

// Engine-object stand-ins: a base class in a std::shared_ptr with a derived one.
class Shape : public rt::Object {
 public:
  rt::Ref<Shape> target;
};
class Circle : public Shape {
 public:
  float radius = 1.0f;
};
// Shares just rt::Object with Shape, which makes it a valid engine object but a wrong target for a
// Shape reference.
class Stone : public rt::Object {};

// The registry is built on the first call and deliberately not deleted, so the pointers that
// options keep to it stay valid until the process ends. Property order matters here: it is the
// order in which fields are written, and the writing tests compare that text.
const rt::TypeRegistry& Types() {
  static rt::TypeRegistry* types = [] {
    auto* registry = new rt::TypeRegistry();
    registry->AddEnum<FlyType>("Test.FlyType")
        .Value("LongDistance", FlyType::LongDistance)
        .Value("ShortDistance", FlyType::ShortDistance)
        .Value("BigJump", FlyType::BigJump);
    registry->Add<Stop>("Test.Stop")
        .Property("position", &Stop::position)
        .Property("speed", &Stop::speed)
        .Property("tag", &Stop::tag);
    // Factory allows creation from the type description alone, as when a type is found by name.
    // Test.Stop and Test.Node have none; they can still be read through the templates, where the
    // C++ type is known.
    registry->Add<Route>("Test.Route")
        .Factory()
        .Property("id", &Route::id)
        .Property("speed", &Route::speed)
        .Property("lockX", &Route::lockX)
        .Property("count", &Route::count)
        .Property("big", &Route::big)
        .Property("precise", &Route::precise)
        .Property("fly", &Route::fly)
        .Property("v2", &Route::v2)
        .Property("v3", &Route::v3)
        .Property("v4", &Route::v4)
        .Property("rotation", &Route::rotation)
        .Property("tint", &Route::tint)
        .Property("area", &Route::area)
        .Property("points", &Route::points)
        .Property("progress", &Route::progress)
        .Property("stops", &Route::stops)
        .Property("grid", &Route::grid)
        .Property("flights", &Route::flights)
        .Property("home", &Route::home)
        .ReadOnly("doubled", &Route::Doubled);
    // Base makes Route's properties part of this type. They are written ahead of maxAngle and
    // skipLookAt.
    registry->Add<CrowRoute>("Test.CrowRoute")
        .Base<Route>()
        .Factory()
        .Property("maxAngle", &CrowRoute::maxAngle)
        .Property("skipLookAt", &CrowRoute::skipLookAt);
    registry->Add<Node>("Test.Node")
        .Property("name", &Node::name)
        .Property("children", &Node::children);
    // The name goes through a getter and a setter, since it is not registered as a plain data
    // member like the other properties.
    registry->Add<rt::Object>("Test.Object")
        .Property("name", &rt::Object::name, &rt::Object::SetName);
    registry->Add<Shape>("Test.Shape").Base<rt::Object>().Property("target", &Shape::target);
    registry->Add<Circle>("Test.Circle")
        .Base<Shape>()
        .Factory()
        .Property("radius", &Circle::radius);
    registry->Add<Stone>("Test.Stone").Base<rt::Object>().Factory();
    return registry;
  }();
  return *types;
}

// Stores the address of the shared static registry, so the returned options can be copied and kept
// freely.
rt::JsonReadOptions ReadOptions() {
  rt::JsonReadOptions options;
  options.registry = &Types();
  return options;
}

rt::JsonWriteOptions WriteOptions() {
  rt::JsonWriteOptions options;
  options.registry = &Types();
  return options;
}

rt::Result<Route> ReadRoute(std::string_view text) {
  return rt::ReadRecordFromText<Route>(text, ReadOptions());
}

// One row of the fill table. A row with an empty error must supply check, because the loop calls
// it without testing it; rows that expect an error leave it null.
struct FillCase {
  const char* name;
  const char* json;
  // Empty when the read succeeds.
  std::string error;
  std::function<void(const Route&)> check = nullptr;
};

TEST(JsonRecordTest, FillCases) {
  // An expected error is the path to the value, a colon and the reason, with list positions
  // counted from zero: in stops[2].speed the first two elements were fine. At the root there is no
  // path, so the reason stands alone. Out-of-range numbers are echoed as parsed: 3e10 is held as a
  // double and prints as 3e+10, while 2147483648, one above the int32 maximum, prints in plain
  // digits. An integer field accepts 3.0 because its value is whole, but not 2.5.
  const FillCase cases[] = {
      {"a good record",
       R"({"id": "harbour", "speed": 2.5, "lockX": false, "count": -7, "big": 9007199254740993,
           "precise": 0.1, "fly": "BigJump", "v2": {"x": 1, "y": 2}, "v3": {"x": 1, "y": 2, "z": 3},
           "v4": {"x": 1, "y": 2, "z": 3, "w": 4}, "rotation": {"x": 0, "y": 0.5, "z": 0, "w": 0.5},
           "tint": {"r": 0.25, "g": 0.5, "b": 0.75, "a": 1}, "area": {"x": 1, "y": 2, "width": 30,
           "height": 40}, "points": [{"x": 1}, {"y": 2}], "progress": [0, 0.5, 1],
           "stops": [{"tag": "a", "speed": 3}], "grid": [[1, 2], [], [3]],
           "flights": ["ShortDistance", 2], "home": {"tag": "h", "position": {"z": 9}}})",
       "",
       [](const Route& r) {
         EXPECT_EQ(r.id, "harbour");
         EXPECT_EQ(r.speed, 2.5f);
         EXPECT_FALSE(r.lockX);
         EXPECT_EQ(r.count, -7);
         // This is 2^53 + 1, which a double cannot hold. Passing through a double would give
         // 9007199254740992, so the check shows that 64-bit integers keep their own path.
         EXPECT_EQ(r.big, 9007199254740993);
         EXPECT_EQ(r.precise, 0.1);
         EXPECT_EQ(r.fly, FlyType::BigJump);
         EXPECT_EQ(r.v2, rt::Vector2(1, 2));
         EXPECT_EQ(r.v3, rt::Vector3(1, 2, 3));
         EXPECT_EQ(r.v4, rt::Vector4(1, 2, 3, 4));
         EXPECT_EQ(r.rotation.y, 0.5f);
         EXPECT_EQ(r.rotation.w, 0.5f);
         EXPECT_EQ(r.tint.g, 0.5f);
         EXPECT_EQ(r.area.width, 30.0f);
         EXPECT_EQ(r.area.height, 40.0f);
         // Components left out of a list element are zero, because each new element starts from a
         // default vector.
         EXPECT_THAT(r.points, ElementsAre(rt::Vector3(1, 0, 0), rt::Vector3(0, 2, 0)));
         EXPECT_THAT(r.progress, ElementsAre(0.0f, 0.5f, 1.0f));
         ASSERT_EQ(r.stops.size(), 1u);
         EXPECT_EQ(r.stops[0].tag, "a");
         EXPECT_EQ(r.stops[0].speed, 3.0f);
         EXPECT_THAT(r.grid, ElementsAre(ElementsAre(1, 2), ElementsAre(), ElementsAre(3)));
         // The list mixes the two accepted spellings, a name and the number 2, which is BigJump.
         EXPECT_THAT(r.flights, ElementsAre(FlyType::ShortDistance, FlyType::BigJump));
         EXPECT_EQ(r.home.tag, "h");
         EXPECT_EQ(r.home.position, rt::Vector3(0, 0, 9));
       }},
      {"missing fields keep the defaults", "{}", "",
       [](const Route& r) {
         EXPECT_EQ(r.speed, 0.0f);
         EXPECT_TRUE(r.lockX);
         EXPECT_EQ(r.rotation.w, 1.0f);
         EXPECT_EQ(r.tint.a, 1.0f);
         EXPECT_EQ(r.home.speed, 1.0f);
         EXPECT_TRUE(r.stops.empty());
       }},
      {"unknown and read-only fields are ignored, names are case-sensitive",
       R"({"unknown": {"deep": [1, {"x": 2}]}, "Speed": 3, "speed": 2, "doubled": "no"})", "",
       [](const Route& r) { EXPECT_EQ(r.speed, 2.0f); }},
      {"a partial colour keeps its other components", R"({"tint": {"r": 0.5}})", "",
       [](const Route& r) { EXPECT_EQ(r.tint, rt::Color(0.5f, 1, 1, 1)); }},
      {"list elements start from their defaults", R"({"stops": [{"tag": "a"}]})", "",
       [](const Route& r) {
         ASSERT_EQ(r.stops.size(), 1u);
         EXPECT_EQ(r.stops[0].speed, 1.0f);
         // Both checked fields were absent from the JSON: speed comes from Stop's initializer and
         // position from the default vector.
         EXPECT_EQ(r.stops[0].position, rt::Vector3::zero());
       }},
      {"an integral number fills an integer", R"({"count": 3.0, "big": -9223372036854775808})", "",
       [](const Route& r) {
         EXPECT_EQ(r.count, 3);
         // The lowest int64 has no positive counterpart in that type, so it tests that the sign is
         // taken into account before the range is judged.
         EXPECT_EQ(r.big, std::numeric_limits<std::int64_t>::min());
       }},
      {"an enum by its number", R"({"fly": 1})", "",
       [](const Route& r) { EXPECT_EQ(r.fly, FlyType::ShortDistance); }},

      {"text for a number", R"({"speed": "fast"})", "speed: expected a number"},
      {"a number for a bool", R"({"lockX": 1})", "lockX: expected a boolean"},
      {"a number for a string", R"({"id": 5})", "id: expected a string"},
      {"null for a string", R"({"id": null})", "id: expected a string"},
      {"an object for an integer", R"({"count": {}})", "count: expected an integer"},
      {"an object for a list", R"({"points": {"x": 1}})", "points: expected an array"},
      {"an array for a record", R"({"home": []})", "home: expected an object"},
      {"text for a vector", R"({"v3": "1,2,3"})", "v3: expected an object"},
      {"text for a vector component", R"({"v3": {"x": "1"}})", "v3.x: expected a number"},
      {"int32 overflow", R"({"count": 3e10})", "count: 3e+10 is out of range for int32"},
      {"int32 overflow by one", R"({"count": 2147483648})",
       "count: 2147483648 is out of range for int32"},
      {"int64 overflow", R"({"big": 9223372036854775808})",
       "big: 9223372036854775808 is out of range for int64"},
      {"float overflow", R"({"speed": 1e39})", "speed: 1e+39 is out of range for float"},
      {"a fraction for an integer", R"({"count": 2.5})", "count: 2.5 is not an integer"},
      {"a bad enum name", R"({"fly": "Teleport"})",
       "fly: 'Teleport' is not a name of Test.FlyType"},
      {"a bad enum number", R"({"fly": 9})", "fly: 9 is not a value of Test.FlyType"},
      {"a bool for an enum", R"({"fly": true})", "fly: expected a name or value of Test.FlyType"},
      {"a bad enum in a list", R"({"flights": [0, "BigJump", 7]})",
       "flights[2]: 7 is not a value of Test.FlyType"},
      {"a wrong field in a list of records", R"({"stops": [{}, {"speed": 2}, {"speed": "x"}]})",
       "stops[2].speed: expected a number"},
      {"a wrong vector component in a list of records",
       R"({"stops": [{}, {"position": {"z": "up"}}]})", "stops[1].position.z: expected a number"},
      {"a wrong element in a list of lists", R"({"grid": [[1, 2], [3, "x"]]})",
       "grid[1][1]: expected an integer"},
      {"a wrong element in a list", R"({"points": [{"x": 1}, 5]})",
       "points[1]: expected an object"},
      {"a wrong field in a nested record", R"({"home": {"speed": [1]}})",
       "home.speed: expected a number"},
      {"an array at the root", "[1]", "expected an object"},
      {"a number at the root", "5", "expected an object"},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Result<Route> route = ReadRoute(c.json);
    if (c.error.empty()) {
      // The assertion must come before value(), which is meaningful just for a successful read; on
      // failure the parser or fill message is printed.
      ASSERT_TRUE(route) << route.error();
      c.check(route.value());
    } else {
      ASSERT_FALSE(route);
      EXPECT_EQ(route.error(), c.error);
    }
  }
}

// The bad value is in flights, while id, v3, home and stops are valid and come earlier both in the
// JSON and in the registration order. A fill that wrote straight into the record would already
// have changed them when the error appeared, so the old values prove that a fill takes effect as a
// whole or not at all.
TEST(JsonRecordTest, AFailedFillLeavesTheRecordAsItWas) {
  Route route;
  route.id = "old";
  route.home.tag = "old home";
  route.stops = {Stop{}};
  route.v3 = {1, 2, 3};
  rt::Result<rapidjson::Document> json = rt::ParseJson(
      R"({"id": "new", "v3": {"x": 7}, "home": {"tag": "new home"}, "stops": [],
          "flights": ["Nowhere"]})");
  ASSERT_TRUE(json);
  rt::Status status = rt::FillRecord(route, json.value(), ReadOptions());
  EXPECT_EQ(status.message(), "flights[0]: 'Nowhere' is not a name of Test.FlyType");
  EXPECT_EQ(route.id, "old");
  EXPECT_EQ(route.home.tag, "old home");
  EXPECT_EQ(route.stops.size(), 1u);
  EXPECT_EQ(route.v3, rt::Vector3(1, 2, 3));
}

// Contrasts with list elements, which start from their type's defaults. A nested record or vector
// that already exists is updated in place of being rebuilt: v3 holds (1, 2, 3), the JSON gives
// just y = 5, and the result is (1, 5, 3).
TEST(JsonRecordTest, NestedRecordsAndVectorsStartFromWhatTheRecordHolds) {
  Route route;
  route.home.speed = 7.0f;
  route.v3 = {1, 2, 3};
  rt::Result<rapidjson::Document> json = rt::ParseJson(R"({"home": {"tag": "h"}, "v3": {"y": 5}})");
  ASSERT_TRUE(json);
  ASSERT_TRUE(rt::FillRecord(route, json.value(), ReadOptions()));
  EXPECT_EQ(route.home.tag, "h");
  EXPECT_EQ(route.home.speed, 7.0f);
  EXPECT_EQ(route.v3, rt::Vector3(1, 5, 3));
}

TEST(JsonRecordTest, DerivedRecordsReadTheirBaseFieldsAndKeepTheirOwnDefaults) {
  rt::Result<CrowRoute> crow =
      rt::ReadRecordFromText<CrowRoute>(R"({"id": "crow", "maxAngle": 30})", ReadOptions());
  ASSERT_TRUE(crow) << crow.error();
  EXPECT_EQ(crow->id, "crow");
  EXPECT_EQ(crow->maxAngle, 30.0f);
  EXPECT_FALSE(crow->lockX);

  // Through the factory, by type name.
  const rt::TypeInfo& type = *Types().Find("Test.CrowRoute");
  rt::Result<std::shared_ptr<void>> made =
      rt::ReadRecordFromText(type, R"({"lockX": true, "skipLookAt": true})", ReadOptions());
  ASSERT_TRUE(made) << made.error();
  // The result owns the object as void, so the cast has to name exactly the type that the factory
  // made. Casting to another type here would be undefined behaviour.
  auto* made_crow = static_cast<CrowRoute*>(made.value().get());
  EXPECT_TRUE(made_crow->lockX);
  EXPECT_TRUE(made_crow->skipLookAt);
  // Test.Stop was registered without a factory, so even a valid empty object cannot be turned into
  // a record by type description.
  EXPECT_EQ(rt::ReadRecordFromText(*Types().Find("Test.Stop"), "{}").error(),
            "Test.Stop has no factory");
}

// The text is a std::string and not a C string because one row contains a zero byte, which would
// otherwise end the input early.
struct ParseCase {
  std::string text;
  std::string error;
};

TEST(JsonRecordTest, MalformedTextGivesTheOffset) {
  // Offsets are zero-based byte positions of the place where parsing stopped. In the third row the
  // value is missing after the colon and space, at positions 5 and 6, so the brace at 7 is
  // reported. The row with the zero byte passes its length of 5 explicitly; the error at 2 shows
  // that the byte counts as trailing content and not as the end of the text.
  const ParseCase cases[] = {
      {"", "JSON parse error at offset 0: The document is empty."},
      {"   ", "JSON parse error at offset 3: The document is empty."},
      {R"({"id": })", "JSON parse error at offset 7: Invalid value."},
      {R"({"id": 1)",
       "JSON parse error at offset 8: Missing a comma or '}' after an object member."},
      {R"({"id" 1})",
       "JSON parse error at offset 6: Missing a colon after a name of object member."},
      {"{} x",
       "JSON parse error at offset 3: The document root must not be followed by other values."},
      {std::string("{}\0{}", 5),
       "JSON parse error at offset 2: The document root must not be followed by other values."},
      {"[1, 2", "JSON parse error at offset 5: Missing a comma or ']' after an array element."},
      {"\"\xff\"", "JSON parse error at offset 1: Invalid encoding in string."},
      {"[NaN]", "JSON parse error at offset 1: Invalid value."},
      {"{\"a\": \"\\x\"}", "JSON parse error at offset 7: Invalid escape character in string."},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    rt::Result<rapidjson::Document> document = rt::ParseJson(c.text);
    ASSERT_FALSE(document);
    EXPECT_EQ(document.error(), c.error);
    // Reading straight into a record must pass the parser's message on unchanged, without adding a
    // field path.
    EXPECT_EQ(ReadRoute(c.text).error(), c.error);
  }
  // A byte-order mark is skipped.
  rt::Result<Route> route = ReadRoute("\xEF\xBB\xBF{\"id\": \"bom\"}");
  ASSERT_TRUE(route) << route.error();
  EXPECT_EQ(route->id, "bom");
}

// The one number in "[text]", as a double.
rt::Result<double> ParseNumber(const std::string& text) {
  // The brackets put the number inside an array, so the document root is a container. GetDouble
  // also converts values that the parser stored as integers, which lets one helper serve both
  // kinds.
  rt::Result<rapidjson::Document> document = rt::ParseJson("[" + text + "]");
  if (!document) return document.status();
  return document.value()[0].GetDouble();
}

TEST(JsonRecordTest, NumbersReadAsTheNearestDouble) {
  struct Case {
    const char* text;
    double value;
  };
  // The rows sit on rounding boundaries. The smallest denormal is about 4.94e-324, and half of it
  // lies between the two 2.47e-324 rows, so one rounds up to the denormal and the other down to
  // zero. 9007199254740993 is halfway between two doubles and goes to the even one,
  // 9007199254740992. 18446744073709551616 is 2^64, one too large for an unsigned 64-bit integer,
  // so it has to become a double.
  const Case cases[] = {
      {"1e-30", 1e-30},
      {"0.1", 0.1},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"-1.7976931348623157e308", std::numeric_limits<double>::lowest()},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
      {"2.4703282292062327e-324", 0.0},
      {"1e-400", 0.0},
      {"9007199254740993", 9007199254740992.0},
      {"18446744073709551616", 18446744073709551616.0},
      {"-9223372036854775809", -9223372036854775808.0},
      {"0.30000000000000004441", 0.30000000000000004},
      {"123456789012345678901234567890e-30", 0.12345678901234568},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rt::Result<double> value = ParseNumber(c.text);
    ASSERT_TRUE(value) << value.error();
    // Comparing bits catches a wrong zero sign, which a comparison of doubles would let pass.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.value()), std::bit_cast<std::uint64_t>(c.value));
  }
  // A negative number too small to represent becomes zero but keeps its sign.
  EXPECT_TRUE(std::signbit(ParseNumber("-1e-400").value()));
  // Integers keep their type where they fit.
  rt::Result<rapidjson::Document> integers =
      rt::ParseJson("[9223372036854775807, -9223372036854775808, 18446744073709551615, -0]");
  ASSERT_TRUE(integers) << integers.error();
  EXPECT_EQ(integers.value()[0].GetInt64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(integers.value()[1].GetInt64(), std::numeric_limits<std::int64_t>::min());
  // This value is above the int64 maximum and fits just the unsigned type.
  EXPECT_EQ(integers.value()[2].GetUint64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_TRUE(integers.value()[3].IsInt64());

  // Every shortest and every 17-digit spelling of a random double reads back bit for bit.
  std::mt19937_64 random(7);
  for (int i = 0; i < 50000; ++i) {
    // Taking random bits as a double spreads the samples over all exponents, including denormals,
    // where drawing from a numeric range would favour large magnitudes. Infinities and NaNs also
    // turn up this way and are skipped, as JSON has no spelling for them.
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    // std::to_chars does not write a terminator, so the zero is stored at the end pointer it
    // returns. The longest shortest form of a double is far below 64 characters, which leaves room
    // for it.
    char shortest[64];
    *std::to_chars(shortest, shortest + sizeof shortest, value).ptr = '\0';
    char long_form[64];
    // Seventeen significant digits are enough to identify any double, so this spelling must also
    // lead back to the same bits.
    std::snprintf(long_form, sizeof long_form, "%.17g", value);
    const char* forms[] = {shortest, long_form};
    for (const char* text : forms) {
      rt::Result<double> back = ParseNumber(text);
      ASSERT_TRUE(back) << text << ": " << back.error();
      ASSERT_EQ(std::bit_cast<std::uint64_t>(back.value()), std::bit_cast<std::uint64_t>(value))
          << text;
    }
  }
}

// Combines each significand with each exponent. A zero must stay zero however large the exponent
// is, so neither a range check on the exponent alone nor a scaling step may turn 0e308 into an
// error or a NaN. The long fractions give the parser many digits to count although none is
// significant.
TEST(JsonRecordTest, EverySpellingOfZeroReadsAsZero) {
  const char* significands[] = {"0",
                                "-0",
                                "0.0",
                                "-0.0",
                                "0.0000000000000000000000000",
                                "0.000000000000000000000000000000000000000000000000000000000"};
  const char* exponents[] = {"", "e0", "e38", "e59", "E+308", "e-1", "e-400", "E-99999999999"};
  for (const char* significand : significands) {
    for (const char* exponent : exponents) {
      const std::string text = std::string(significand) + exponent;
      SCOPED_TRACE(text);
      rt::Result<double> value = ParseNumber(text);
      ASSERT_TRUE(value) << value.error();
      // Negative zero compares equal to zero, so this accepts both signs.
      EXPECT_EQ(value.value(), 0.0);
    }
  }
  // A prefab member spelled so stays at the origin.
  rt::Result<Route> route = ReadRoute(R"({"speed": 0e59, "precise": -0.0e38})");
  ASSERT_TRUE(route) << route.error();
  EXPECT_EQ(route->speed, 0.0f);
  EXPECT_EQ(route->precise, 0.0);
}

TEST(JsonRecordTest, NumbersBeyondTheDoubleRangeAreRefused) {
  // The third text is just past the largest double, 1.7976931348623157e308, and too far to round
  // back to it. 80028010001e300 has an exponent that looks acceptable by itself, but its eleven
  // significant digits lift the value to about 8e310. In 0.1e310 the fraction lowers the value to
  // 1e309, which is still too large.
  const char* texts[] = {"2e308",           "-2e308",        "1.7976931348623159e308",
                         "80028010001e300", "1e99999999999", "0.1e310"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    rt::Result<double> value = ParseNumber(text);
    ASSERT_FALSE(value);
    EXPECT_THAT(value.error(), HasSubstr("Number too big to be stored in double."));
  }
  // A 401-digit integer without an exponent, so the overflow has to be noticed while digits are
  // being read.
  EXPECT_FALSE(ParseNumber("1" + std::string(400, '0')));
}

TEST(JsonRecordTest, EscapedLoneSurrogatesAreRefused) {
  // The offset lies just past the closing quote of the string, not at the escape. In the second
  // row the escape starts at 2 and the quote closes at 8, so 9 is reported. The same rule holds
  // for member names and for values.
  const ParseCase cases[] = {
      {R"({"id":"\uddde"})",
       "JSON parse error at offset 14: The surrogate pair in string is invalid."},
      {R"({"\udc00":1})", "JSON parse error at offset 9: The surrogate pair in string is invalid."},
      {R"(["a\uDFFFb"])",
       "JSON parse error at offset 11: The surrogate pair in string is invalid."},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rt::ParseJson(c.text).error(), c.error);
  }
  // A whole pair, and U+D7FF / U+E000 either side of the surrogates, read.
  rt::Result<Route> route = ReadRoute(R"({"id":"\ud83d\ude00\ud7ff\ue000"})");
  ASSERT_TRUE(route) << route.error();
  // The expected bytes are the UTF-8 forms in order: four for the pair, which is U+1F600, then
  // three for U+D7FF and three for U+E000.
  EXPECT_EQ(route->id, "\xF0\x9F\x98\x80\xED\x9F\xBF\xEE\x80\x80");
  EXPECT_TRUE(rt::WriteRecord(route.value(), WriteOptions()));
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonRecordTest, NestingIsLimited) {
  // The limit is inclusive: 128 open brackets are accepted. With one more, the refused bracket is
  // the 129th, at zero-based offset 128.
  EXPECT_TRUE(rt::ParseJson(Nested(rt::kMaxJsonRecordDepth)));
  EXPECT_EQ(rt::ParseJson(Nested(rt::kMaxJsonRecordDepth + 1)).error(),
            "JSON nesting deeper than 128 levels at offset 128");
  // Far deeper than any stack would allow for a recursive parser.
  EXPECT_EQ(rt::ParseJson(Nested(1000000)).error(),
            "JSON nesting deeper than 128 levels at offset 128");
  // Unknown members are not descended into, but still count.
  EXPECT_FALSE(ReadRoute("{\"unknown\": " + Nested(200) + "}"));
}

// {"name": "0", "children": [{"name": "1", "children": [...]}]}, built without the parser.
void BuildChain(rapidjson::Value& node, int levels, rapidjson::Document::AllocatorType& alloc) {
  // Walks down with a pointer in place of recursion, so a chain of thousands of levels costs no
  // call stack while it is built.
  rapidjson::Value* current = &node;
  for (int level = 0; level < levels; ++level) {
    current->SetObject();
    current->AddMember("name", rapidjson::Value(std::to_string(level).c_str(), alloc), alloc);
    rapidjson::Value children(rapidjson::kArrayType);
    // The empty object is a placeholder that the next pass turns into a full node. After the last
    // pass it stays empty and reads as a Node without children, which ends the chain.
    children.PushBack(rapidjson::Value(rapidjson::kObjectType), alloc);
    current->AddMember("children", children, alloc);
    // AddMember moves the array out of the local variable, so the child has to be looked up again
    // inside the node. A pointer taken from the local before the move would not lead there through
    // the array's new owner.
    current = &(*current)["children"][0];
  }
}

TEST(JsonRecordTest, RecursiveRecordsReadAndTheirDepthIsLimited) {
  rapidjson::Document shallow;
  // Each level adds an object and an array. Sixty levels plus the final empty object make 121
  // nested containers, under the limit of 128.
  BuildChain(shallow, 60, shallow.GetAllocator());
  rt::Result<Node> tree = rt::ReadRecord<Node>(shallow, ReadOptions());
  ASSERT_TRUE(tree) << tree.error();
  int levels = 0;
  // The loop stops at the first node without children, so levels counts the named nodes, and the
  // last, empty one is left out.
  for (const Node* node = &tree.value(); !node->children.empty(); node = &node->children[0]) {
    EXPECT_EQ(node->name, std::to_string(levels));
    ++levels;
  }
  EXPECT_EQ(levels, 60);

  rapidjson::Document deep;
  // The document is built directly, so the parser's nesting check does not take part. The refusal
  // has to come from the code that fills records.
  BuildChain(deep, 5000, deep.GetAllocator());
  rt::Result<Node> too_deep = rt::ReadRecord<Node>(deep, ReadOptions());
  ASSERT_FALSE(too_deep);
  // Just the start of the path and the reason are compared, because the full path repeats
  // children[0] many times.
  EXPECT_THAT(too_deep.error(), StartsWith("children[0].children[0]."));
  EXPECT_THAT(too_deep.error(), HasSubstr(": nesting deeper than 128 levels"));
}

// Fills each writable field with a value other than its default, so a field that is lost on the
// way cannot pass by accident. Several values are hard to carry through text: integer limits, a
// third, the largest float, a negative zero, and a string with a quote, a line break and a
// non-ASCII letter.
Route FullRoute() {
  Route r;
  r.id = "line \"7\"\n\u00e9";
  r.speed = 0.1f;
  r.lockX = false;
  r.count = std::numeric_limits<std::int32_t>::min();
  r.big = std::numeric_limits<std::int64_t>::max();
  r.precise = 1.0 / 3.0;
  r.fly = FlyType::BigJump;
  r.v2 = {1.5f, -2.5f};
  r.v3 = {1e-30f, 3.4028235e38f, -0.0f};
  r.v4 = {1, 2, 3, 4};
  r.rotation = {0.1f, 0.2f, 0.3f, 0.9f};
  r.tint = {0.2f, 0.4f, 0.6f, 0.8f};
  r.area = {1, 2, 3, 4};
  r.points = {{1, 2, 3}, {4, 5, 6}};
  r.progress = {0.0f, 0.333333f, 1.0f};
  // The second element is a default Stop, which checks that defaults are written out and survive
  // next to a filled element.
  r.stops = {Stop{{1, 1, 1}, 2.0f, "a"}, Stop{}};
  r.grid = {{1}, {}, {2, 3}};
  r.flights = {FlyType::ShortDistance, FlyType::LongDistance};
  r.home = Stop{{0, 0, 9}, 5.0f, "home"};
  return r;
}

// Compares field by field, as the records define no equality of their own. Most fields use plain
// equality; the bits of speed and the sign of v3.z are checked separately.
void ExpectSameRoute(const Route& a, const Route& b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.speed), std::bit_cast<std::uint32_t>(b.speed));
  EXPECT_EQ(a.lockX, b.lockX);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.big, b.big);
  EXPECT_EQ(a.precise, b.precise);
  EXPECT_EQ(a.fly, b.fly);
  EXPECT_EQ(a.v2, b.v2);
  EXPECT_EQ(a.v3.x, b.v3.x);
  EXPECT_EQ(a.v3.y, b.v3.y);
  // v3.z is negative zero in the sample. Plain equality would accept a positive zero, so the sign
  // is compared.
  EXPECT_EQ(std::signbit(a.v3.z), std::signbit(b.v3.z));
  EXPECT_EQ(a.v4, b.v4);
  EXPECT_EQ(a.rotation.x, b.rotation.x);
  EXPECT_EQ(a.rotation.w, b.rotation.w);
  EXPECT_EQ(a.tint, b.tint);
  EXPECT_EQ(a.area, b.area);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.progress, b.progress);
  // This stops the function when the sizes differ, since the loop indexes both lists by the size
  // of the first.
  ASSERT_EQ(a.stops.size(), b.stops.size());
  for (std::size_t i = 0; i < a.stops.size(); ++i) {
    EXPECT_EQ(a.stops[i].position, b.stops[i].position);
    EXPECT_EQ(a.stops[i].speed, b.stops[i].speed);
    EXPECT_EQ(a.stops[i].tag, b.stops[i].tag);
  }
  EXPECT_EQ(a.grid, b.grid);
  EXPECT_EQ(a.flights, b.flights);
  EXPECT_EQ(a.home.tag, b.home.tag);
  EXPECT_EQ(a.home.speed, b.home.speed);
}

TEST(JsonRecordTest, WritesFieldsInRegistrationOrderAndReadsThemBack) {
  Stop stop{{1, 2.5f, -3}, 0.1f, "a\"b"};
  // The float 0.1f is written as 0.1, its shortest float spelling, and not as the longer digits of
  // the same value widened to a double.
  EXPECT_EQ(rt::WriteRecord(stop, WriteOptions()).value(),
            R"({"position":{"x":1,"y":2.5,"z":-3},"speed":0.1,"tag":"a\"b"})");

  CrowRoute crow;
  crow.maxAngle = 30.5f;
  const std::string crow_text = rt::WriteRecord(crow, WriteOptions()).value();
  // Base fields come first, and lockX shows the derived default. A float zero is written as 0 but
  // a double zero as 0.0, and the enum is written as its number.
  EXPECT_THAT(crow_text, StartsWith(R"({"id":"","speed":0,"lockX":false,"count":0,"big":0,)"
                                    R"("precise":0.0,"fly":0,"v2":{"x":0,"y":0},)"));
  EXPECT_THAT(crow_text, HasSubstr(R"("home":{"position":{"x":0,"y":0,"z":0},"speed":1,"tag":""},)"
                                   R"("maxAngle":30.5,"skipLookAt":false})"));
  // The property is read-only, so it is left out of the text; reading would ignore it anyway.
  EXPECT_THAT(crow_text, Not(HasSubstr("doubled")));

  const Route original = FullRoute();
  rt::Result<std::string> text = rt::WriteRecord(original, WriteOptions());
  ASSERT_TRUE(text) << text.error();
  EXPECT_THAT(text.value(), HasSubstr(R"("fly":2,)"));
  rt::Result<Route> back = ReadRoute(text.value());
  ASSERT_TRUE(back) << back.error();
  ExpectSameRoute(original, back.value());
  // Writing the record that was read back must give the same text, which also covers fields that
  // the comparison above does not look at, such as rotation.y and home.position.
  EXPECT_EQ(rt::WriteRecord(back.value(), WriteOptions()).value(), text.value());
}

TEST(JsonRecordTest, EveryFloatAndDoubleReadsBackBitForBit) {
  std::mt19937 random(20240611);
  Route route;
  std::vector<double> doubles;
  // Counts accepted values and not draws, so the list reaches 20000 finite floats however many
  // infinities and NaNs are skipped.
  while (route.progress.size() < 20000) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) route.progress.push_back(value);
  }
  // Random bits are unlikely to hit the extremes, so they are added by hand.
  route.progress.push_back(std::numeric_limits<float>::denorm_min());
  route.progress.push_back(std::numeric_limits<float>::max());
  route.progress.push_back(std::numeric_limits<float>::lowest());
  rt::Result<Route> back = ReadRoute(rt::WriteRecord(route, WriteOptions()).value());
  ASSERT_TRUE(back) << back.error();
  ASSERT_EQ(back->progress.size(), route.progress.size());
  for (std::size_t i = 0; i < route.progress.size(); ++i) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back->progress[i]),
              std::bit_cast<std::uint32_t>(route.progress[i]))
        << route.progress[i];
  }
  // Emptying the large list keeps each of the following 2000 round trips short. The single
  // negative zero left in it is checked on each of them.
  route.progress.clear();
  route.progress.push_back(-0.0f);
  for (int i = 0; i < 2000; ++i) {
    // The generator yields 32 bits at a time, so two draws form one double. The cast has to come
    // before the shift, because shifting a 32-bit value by 32 is undefined.
    const double value =
        std::bit_cast<double>((static_cast<std::uint64_t>(random()) << 32) | random());
    if (!std::isfinite(value)) continue;
    route.precise = value;
    rt::Result<Route> precise = ReadRoute(rt::WriteRecord(route, WriteOptions()).value());
    ASSERT_TRUE(precise) << precise.error();
    ASSERT_EQ(precise->precise, value);
    ASSERT_TRUE(std::signbit(precise->progress.at(0)));
  }
}

// Each bad value is put back to a writable one before the next is set. Writing stops with an error
// at a bad field, so one left over could be reported in place of the one under test.
TEST(JsonRecordTest, ValuesJsonCannotHoldAreWriteErrors) {
  Route route;
  route.speed = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(rt::WriteRecord(route, WriteOptions()).error(),
            "speed: a number that is not finite cannot be written");
  route.speed = 0;
  route.progress = {1.0f, std::numeric_limits<float>::infinity()};
  EXPECT_EQ(rt::WriteRecord(route, WriteOptions()).error(),
            "progress[1]: a number that is not finite cannot be written");
  route.progress.clear();
  route.home.position.y = -std::numeric_limits<float>::infinity();
  EXPECT_EQ(rt::WriteRecord(route, WriteOptions()).error(),
            "home.position.y: a number that is not finite cannot be written");
  route.home.position.y = 0;
  route.precise = std::numeric_limits<double>::infinity();
  EXPECT_EQ(rt::WriteRecord(route, WriteOptions()).error(),
            "precise: a number that is not finite cannot be written");
  route.precise = 0;
  // 0xC3 starts a two-byte UTF-8 sequence, and the text ends before its second byte.
  route.stops = {Stop{{}, 1.0f, "bad \xC3"}};
  EXPECT_EQ(rt::WriteRecord(route, WriteOptions()).error(),
            "stops[0].tag: the text is not valid UTF-8");
  // On the heap, ending in a lead byte that promises three more.
  route.stops = {Stop{{}, 1.0f, std::string(40, 't') + "\xF0"}};
  EXPECT_EQ(rt::WriteRecord(route, WriteOptions()).error(),
            "stops[0].tag: the text is not valid UTF-8");
  // Node is registered in the test registry, but this call passes no options and so does not use
  // it. Having no registered name to show, the message falls back to the C++ type name.
  EXPECT_EQ(rt::WriteRecord(Node{}).error(),
            "(anonymous namespace)::Node is not a registered type");
}

// Engine objects named "a", "b", ... that references in JSON name as {"ref": "<name>"}.
class Objects {
 public:
  std::shared_ptr<Circle> AddCircle(const std::string& name) {
    // Create goes through the registered factory and returns an untyped shared pointer; the cast
    // gives it its type back while sharing the same ownership.
    auto circle = std::static_pointer_cast<Circle>(Types().Find<Circle>()->Create());
    circle->SetName(name);
    objects_[name] = circle;
    return circle;
  }
  void AddStone(const std::string& name) {
    auto stone = std::make_shared<Stone>();
    stone->SetName(name);
    objects_[name] = stone;
  }

  // The callback captures this object, so the returned options must not be used after it is gone.
  rt::JsonReadOptions Reading() const {
    rt::JsonReadOptions options = ReadOptions();
    options.resolve_object = [this](const rapidjson::Value& json,
                                    const rt::ValueType&) -> rt::Result<rt::Ref<rt::Object>> {
      // The order of the tests matters: HasMember needs an object, and indexing a RapidJSON object
      // by a missing name is an error and not an empty result.
      if (!json.IsObject() || !json.HasMember("ref") || !json["ref"].IsString()) {
        return rt::Status::Error("expected {\"ref\": name}");
      }
      auto found = objects_.find(json["ref"].GetString());
      if (found == objects_.end()) return rt::Status::Error("no object is named so");
      // Hands back the object as the base type without checking it against the wanted one. That
      // check belongs to the reader, which refuses the stone for a Shape field.
      return rt::Ref<rt::Object>(found->second);
    };
    return options;
  }
  // Static because the callback needs nothing from the registered objects; the name comes from the
  // reference itself.
  static rt::JsonWriteOptions Writing() {
    rt::JsonWriteOptions options = WriteOptions();
    options.write_object = [](const rt::Ref<rt::Object>& object, rapidjson::Value& out,
                              rapidjson::Document::AllocatorType& alloc) {
      // The callback dereferences the object, so it has to be given a real one. The allocator
      // copies the name into the document, whose text therefore doesn't depend on the object's own
      // string.
      out.SetObject();
      out.AddMember("ref", rapidjson::Value(object->name().c_str(), alloc), alloc);
      return rt::Status::Ok();
    };
    return options;
  }

 private:
  // Keys are the names given at registration. Renaming an object later does not move its entry, so
  // the circle renamed to wheel 2 is still found as wheel.
  std::map<std::string, std::shared_ptr<rt::Object>> objects_;
};

TEST(JsonRecordTest, EngineObjectsFillThroughTheirDynamicTypeAndResolveReferences) {
  Objects objects;
  std::shared_ptr<Circle> wheel = objects.AddCircle("wheel");
  std::shared_ptr<Circle> other = objects.AddCircle("other");
  objects.AddStone("stone");
  // The calls below see just a Shape, while radius belongs to Circle. Filling and writing it works
  // only if the type is looked up from the object and not from the reference.
  Shape& shape = *wheel;

  rt::Result<rapidjson::Document> json =
      rt::ParseJson(R"({"name": "wheel 2", "radius": 4, "target": {"ref": "other"}})");
  ASSERT_TRUE(json);
  ASSERT_TRUE(rt::FillRecord(shape, json.value(), objects.Reading()));
  EXPECT_EQ(wheel->name(), "wheel 2");
  EXPECT_EQ(wheel->radius, 4.0f);
  EXPECT_EQ(wheel->target, rt::Ref<Shape>(other));

  const rt::Result<std::string> text = rt::WriteRecord(shape, Objects::Writing());
  // The fields run from the root of the hierarchy down: name from Object, target from Shape,
  // radius from Circle.
  EXPECT_EQ(text.value(), R"({"name":"wheel 2","target":{"ref":"other"},"radius":4})");
  EXPECT_EQ(rt::WriteRecord(shape, WriteOptions()).error(),
            "target: an object reference cannot be written without a writer");

  struct RefCase {
    const char* json;
    std::string error;
  };
  const RefCase cases[] = {
      {R"({"target": {"ref": "stone"}})", "target: expected a reference to Test.Shape"},
      {R"({"target": {"ref": "nobody"}})", "target: no object is named so"},
      {R"({"target": 5})", "target: expected {\"ref\": name}"},
  };
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.json);
    rt::Result<rapidjson::Document> bad = rt::ParseJson(c.json);
    ASSERT_TRUE(bad);
    // The callback returns a bare reason, and the reader puts the field path in front of it, as it
    // does for its own errors.
    EXPECT_EQ(rt::FillRecord(shape, bad.value(), objects.Reading()).message(), c.error);
    // After each refused reference the earlier target is still in place.
    EXPECT_EQ(wheel->target, rt::Ref<Shape>(other));
  }
  rt::Result<rapidjson::Document> by_name = rt::ParseJson(R"({"target": {"ref": "other"}})");
  // The same JSON succeeds with the resolver; with plain options a reference that is not null has
  // nothing to look it up.
  EXPECT_EQ(rt::FillRecord(shape, by_name.value(), ReadOptions()).message(),
            "target: an object reference cannot be read without a resolver");

  // null is none, with or without a resolver; none is written as null.
  rt::Result<rapidjson::Document> none = rt::ParseJson(R"({"target": null})");
  ASSERT_TRUE(rt::FillRecord(shape, none.value(), ReadOptions()));
  EXPECT_FALSE(wheel->target);
  EXPECT_EQ(rt::WriteRecord(shape, WriteOptions()).value(),
            R"({"name":"wheel 2","target":null,"radius":4})");

  // Made by the factory from the type's name.
  rt::Result<std::shared_ptr<void>> made =
      rt::ReadRecordFromText(*Types().Find("Test.Circle"), R"({"radius": 8})");
  // No options are passed here. The type description is given directly and radius is a plain
  // number, so neither a name lookup nor a resolver is needed.
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(static_cast<Circle*>(made.value().get())->radius, 8.0f);
}

}  // namespace
