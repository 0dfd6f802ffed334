/*
 * Checks a type registry that describes C++ classes and enums by name and reads or writes their
 * members as PropertyValues. Most tests share the registry from Types(), filled once by
 * RegisterTestTypes and then only read; tests that add types or need gaps build a registry of
 * their own. A value travels through Set, which converts it to the member's type or returns a
 * message, then through Get, and Show turns the result into text to compare. Later tests cover
 * engine objects reached through their dynamic type, references between them, and registration
 * from several threads at once.
 */
#include "runtime/types/type_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/types/property_value.h"

namespace {

using rt::PropertyValue;
using ::testing::ElementsAre;

// The values leave a gap from 2 to 4, so a number can lie within the range and still be no Mood.
// Angry is the third entry but has the value 5, which tells a value apart from a position.
enum class Mood { Calm = 0, Busy = 1, Angry = 5 };

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

// Holds a member for each conversion in the Set table: string, float, bool, both integer widths,
// double, enum, list, record and list of records. The members start at plain defaults, so a fresh
// Basic shows whether a set had an effect.
class Basic {
 public:
  std::string id;
  float speed = 0.0f;
  bool lockX = true;
  std::int32_t count = 0;
  std::int64_t big = 0;
  double precise = 0.0;
  Mood mood = Mood::Calm;
  std::vector<float> progress;
  Point origin;
  std::vector<Point> points;

  const std::string& label() const { return label_; }
  // The added brackets prove that a set went through this method and not straight to the field:
  // setting "a" must read back as "<a>".
  void SetLabel(std::string label) { label_ = "<" + label + ">"; }
  // Computed from count on each call, with no field behind it; a count of 21 reads as a length of
  // 42.
  std::int32_t Length() const { return count * 2; }

 private:
  std::string label_;
};

struct Derived : Basic {
  float maxAngle = 45.0f;
  // Hides Basic's "speed".
  double speed = 9.0;
};

// Engine-object stand-ins: a base class in a std::shared_ptr with a derived one.
class Shape : public rt::Object {
 public:
  float area() const { return area_; }
  void SetArea(float area) { area_ = area; }
  rt::Ref<Shape> target;

 private:
  float area_ = 0.0f;
};

class Circle : public Shape {
 public:
  float radius = 1.0f;
};

class Stone : public rt::Object {};

// Each Add or AddEnum chain works on a temporary builder, and the entry is published when that
// builder ends at the semicolon. Point and Shape get no Factory, and the tests rely on Shape
// having none.
void RegisterTestTypes(rt::TypeRegistry& types) {
  types.AddEnum<Mood>("Test.Mood")
      .Value("Calm", Mood::Calm)
      .Value("Busy", Mood::Busy)
      .Value("Angry", Mood::Angry);
  // Derived before its base: bases are found when used.
  types.Add<Derived>("Test.Derived")
      .Base<Basic>()
      .Factory()
      .Property("maxAngle", &Derived::maxAngle)
      .Property("speed", &Derived::speed);
  types.Add<Basic>("Test.Basic")
      .Factory()
      .Property("id", &Basic::id)
      .Property("speed", &Basic::speed)
      .Property("lockX", &Basic::lockX)
      .Property("count", &Basic::count)
      .Property("big", &Basic::big)
      .Property("precise", &Basic::precise)
      .Property("mood", &Basic::mood)
      .Property("progress", &Basic::progress)
      .Property("origin", &Basic::origin)
      .Property("points", &Basic::points)
      .Property("label", &Basic::label, &Basic::SetLabel)
      .ReadOnly("length", &Basic::Length);
  types.Add<Point>("Test.Point").Property("x", &Point::x).Property("y", &Point::y);

  types.Add<rt::Object>("Test.Object").Property("name", &rt::Object::name, &rt::Object::SetName);
  types.Add<Shape>("Test.Shape")
      .Base<rt::Object>()
      .Property("area", &Shape::area, &Shape::SetArea)
      .Property("target", &Shape::target);
  types.Add<Circle>("Test.Circle")
      .Base<Shape>()
      .Factory([] {
        auto circle = std::make_shared<Circle>();
        // The class itself starts with a radius of 1, so a radius of 3 on a created object proves
        // that this factory ran instead of a plain default construction.
        circle->radius = 3.0f;
        return circle;
      })
      .Property("radius", &Circle::radius)
      .ReadOnly("diameter", [](const Circle& circle) { return circle.radius * 2.0f; });
  types.Add<Stone>("Test.Stone").Base<rt::Object>().Factory();
}

const rt::TypeRegistry& Types() {
  // The registry is allocated once, under the thread-safe initialisation of a local static, and is
  // not deleted. TypeInfo addresses taken from it therefore stay valid until the process ends.
  static rt::TypeRegistry* types = [] {
    auto* registry = new rt::TypeRegistry();
    RegisterTestTypes(*registry);
    return registry;
  }();
  return *types;
}

// Puts the owning type in front of each property name, so a test can see which class in the chain
// supplied a property when two classes use the same name.
std::vector<std::string> Names(const std::vector<const rt::PropertyInfo*>& properties) {
  std::vector<std::string> names;
  for (const rt::PropertyInfo* property : properties) {
    names.push_back(property->owner().name() + "." + property->name());
  }
  return names;
}

// Registered at static initialisation, into the process's registry.
struct StaticRecord {
  std::int32_t value = 4;
};
// The constant exists to give the lambda a moment to run. Its test reads the constant first, so a
// registration that did not happen is told apart from a failed lookup.
const bool kStaticRegistered = [] {
  rt::TypeRegistry::Register<StaticRecord>("Test.StaticRecord")
      .Factory()
      .Property("value", &StaticRecord::value);
  return true;
}();

TEST(TypeRegistryTest, FindsTypesAndEnumsByNameAndCppType) {
  const rt::TypeRegistry& types = Types();
  const rt::TypeInfo* basic = types.Find("Test.Basic");
  ASSERT_NE(basic, nullptr);
  EXPECT_EQ(basic, types.Find<Basic>());
  EXPECT_EQ(basic, types.Find(std::type_index(typeid(Basic))));
  EXPECT_EQ(basic->name(), "Test.Basic");
  EXPECT_EQ(basic->cpp_type(), std::type_index(typeid(Basic)));
  EXPECT_EQ(&basic->registry(), &types);
  EXPECT_EQ(basic->base(), nullptr);
  // Names match by exact case. Below, Find also returns null for an enum's name, because enums are
  // reached through FindEnum.
  EXPECT_EQ(types.Find("Test.basic"), nullptr);
  EXPECT_EQ(types.Find<StaticRecord>(), nullptr);
  EXPECT_EQ(types.Find("Test.Mood"), nullptr);

  const rt::EnumInfo* mood = types.FindEnum("Test.Mood");
  ASSERT_NE(mood, nullptr);
  EXPECT_EQ(mood, types.FindEnum<Mood>());
  EXPECT_EQ(mood->values().size(), 3u);
  EXPECT_EQ(mood->ValueOf("Angry"), 5);
  EXPECT_EQ(mood->ValueOf("angry"), std::nullopt);
  ASSERT_NE(mood->NameOf(1), nullptr);
  EXPECT_EQ(*mood->NameOf(1), "Busy");
  EXPECT_EQ(mood->NameOf(2), nullptr);

  EXPECT_EQ(types.NameOf(typeid(Point)), "Test.Point");
  // A type without an entry still gets a readable name, its C++ one with the namespace.
  // StaticRecord has an entry in the global registry only, so this registry falls back to that
  // form.
  EXPECT_EQ(types.NameOf(typeid(StaticRecord)), "(anonymous namespace)::StaticRecord");
}

TEST(TypeRegistryTest, StaticInitialiserRegistersInTheProcessRegistry) {
  ASSERT_TRUE(kStaticRegistered);
  const rt::TypeInfo* type = rt::TypeRegistry::Global().Find("Test.StaticRecord");
  ASSERT_NE(type, nullptr);
  std::shared_ptr<void> made = type->Create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<StaticRecord*>(made.get())->value, 4);
}

// A name and a C++ type can each be used once within a registry, and enums draw on the same names
// as classes. An error in the middle of a builder chain must drop the whole entry, otherwise the
// name or type would stay taken by something half described.
TEST(TypeRegistryTest, NamesAndTypesRegisterOnceAndAFailedBuilderLeavesNothing) {
  rt::TypeRegistry types;
  types.Add<Point>("Test.Point").Property("x", &Point::x);
  EXPECT_THROW(types.Add<Basic>("Test.Point"), std::logic_error);
  EXPECT_THROW(types.Add<Point>("Test.Other"), std::logic_error);
  EXPECT_THROW(types.AddEnum<Mood>("Test.Point"), std::logic_error);
  EXPECT_THROW(types.Add<Basic>(""), std::logic_error);

  EXPECT_THROW(types.Add<Basic>("Test.Basic").Property("id", &Basic::id).Property("id", &Basic::id),
               std::logic_error);
  EXPECT_EQ(types.Find("Test.Basic"), nullptr);
  EXPECT_EQ(types.Find<Basic>(), nullptr);
  // The duplicate is the name "Calm"; the two enum values differ, so it is the repeated name alone
  // that is refused.
  EXPECT_THROW(types.AddEnum<Mood>("Test.Mood").Value("Calm", Mood::Calm).Value("Calm", Mood::Busy),
               std::logic_error);
  EXPECT_EQ(types.FindEnum<Mood>(), nullptr);

  // Both are free again.
  types.Add<Basic>("Test.Basic").Property("id", &Basic::id);
  types.AddEnum<Mood>("Test.Mood").Value("Calm", Mood::Calm);
  EXPECT_NE(types.Find("Test.Basic"), nullptr);
  EXPECT_NE(types.FindEnum("Test.Mood"), nullptr);
}

TEST(TypeRegistryTest, TypeAppearsCompleteWhenItsBuilderEnds) {
  rt::TypeRegistry types;
  {
    // Keeping the builder in a variable holds the registration open until the closing brace.
    // Meanwhile Find does not see the type, yet its name and C++ type are already reserved, so a
    // second Add throws.
    auto builder = types.Add<Point>("Test.Point");
    builder.Property("x", &Point::x);
    EXPECT_EQ(types.Find("Test.Point"), nullptr);
    EXPECT_THROW(types.Add<Point>("Test.Point"), std::logic_error);
    builder.Property("y", &Point::y);
  }
  const rt::TypeInfo* point = types.Find("Test.Point");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->OwnProperties().size(), 2u);
}

// The list starts at the root of the chain and keeps registration order within a class. Basic's
// speed drops out because Derived has its own, which appears at Derived's place, last, and not
// where the hidden one stood.
TEST(TypeRegistryTest, PropertiesComeBaseFirstAndDerivedOnesHideTheBase) {
  const rt::TypeRegistry& types = Types();
  const rt::TypeInfo& derived = *types.Find<Derived>();
  const rt::TypeInfo& basic = *types.Find<Basic>();
  EXPECT_EQ(derived.base(), &basic);
  EXPECT_TRUE(derived.IsSubclassOf(basic));
  EXPECT_FALSE(basic.IsSubclassOf(derived));
  // The relation is strict: a type is not a subclass of itself, so code that wants to accept the
  // type as well must also compare for equality.
  EXPECT_FALSE(basic.IsSubclassOf(basic));

  EXPECT_THAT(Names(derived.Properties()),
              ElementsAre("Test.Basic.id", "Test.Basic.lockX", "Test.Basic.count", "Test.Basic.big",
                          "Test.Basic.precise", "Test.Basic.mood", "Test.Basic.progress",
                          "Test.Basic.origin", "Test.Basic.points", "Test.Basic.label",
                          "Test.Basic.length", "Test.Derived.maxAngle", "Test.Derived.speed"));
  EXPECT_EQ(&derived.FindProperty("speed")->owner(), &derived);
  EXPECT_EQ(&derived.FindProperty("id")->owner(), &basic);
  EXPECT_EQ(derived.FindProperty("radius"), nullptr);

  const rt::TypeInfo& circle = *types.Find<Circle>();
  EXPECT_TRUE(circle.IsSubclassOf(*types.Find<rt::Object>()));
  EXPECT_THAT(Names(circle.Properties()),
              ElementsAre("Test.Object.name", "Test.Shape.area", "Test.Shape.target",
                          "Test.Circle.radius", "Test.Circle.diameter"));
}

// A missing base is no error at registration, which is what lets Derived be added before Basic. It
// throws when the properties are asked for, and that failure is not remembered: the same TypeInfo
// works once the base has been added.
TEST(TypeRegistryTest, UnregisteredBaseIsReportedWhenUsed) {
  rt::TypeRegistry types;
  types.Add<Derived>("Test.Derived").Base<Basic>().Property("maxAngle", &Derived::maxAngle);
  const rt::TypeInfo& derived = *types.Find<Derived>();
  EXPECT_THROW(derived.Properties(), std::logic_error);
  types.Add<Basic>("Test.Basic").Property("id", &Basic::id);
  EXPECT_THAT(Names(derived.Properties()), ElementsAre("Test.Basic.id", "Test.Derived.maxAngle"));
}

// The value as short text, for comparing scalars in tables.
std::string Show(const PropertyValue& value) {
  switch (value.kind()) {
    case rt::ValueKind::Bool:
      return value.Get<bool>() ? "true" : "false";
    case rt::ValueKind::Int32:
      return "int32 " + std::to_string(value.Get<std::int32_t>());
    case rt::ValueKind::Int64:
      return "int64 " + std::to_string(value.Get<std::int64_t>());
    case rt::ValueKind::Float:
      return "float " + std::to_string(value.Get<float>());
    case rt::ValueKind::Double:
      return "double " + std::to_string(value.Get<double>());
    case rt::ValueKind::String:
      return "'" + value.Get<std::string>() + "'";
    case rt::ValueKind::Enum:
      return "enum " + std::to_string(value.Get<rt::EnumValue>().value);
    case rt::ValueKind::List: {
      std::string text = "[";
      for (const PropertyValue& item : value.Get<PropertyValue::List>()) {
        // Calls itself for the items. The text holds just the opening bracket before the first
        // item, so a size above 1 means that a separator is due.
        text += (text.size() > 1 ? ", " : "") + Show(item);
      }
      return text + "]";
    }
    case rt::ValueKind::Record:
      if (const Point* point = value.Get<rt::RecordValue>().As<Point>()) {
        return "Point(" + std::to_string(point->x) + ", " + std::to_string(point->y) + ")";
      }
      return "record";
    default:
      return rt::KindName(value.kind());
  }
}

// One string serves both outcomes. A set that fails where a value was expected compares its
// message with that value's text, and a set that wrongly succeeds compares a value with a message,
// so both mistakes are caught.
struct SetCase {
  const char* property;
  PropertyValue value;
  // What Get reads back after the set, or the error the set gives.
  std::string expected;
};

TEST(TypeRegistryTest, SetConvertsOrRejectsAndGetReadsBack) {
  // Limits are tried at their edges. The double 9.2233720368547758e18 is 2^63, one more than the
  // largest int64, while -2147483648 is the smallest int32 and passes. 2^40 is a power of two, so
  // a float holds it exactly. Numbers convert only without losing a fraction, so 7.0 becomes a
  // count and 2.5 does not, and a bool is not taken as a number. Errors inside a list name the
  // index, as in progress[1].
  const SetCase cases[] = {
      {"id", "route-1", "'route-1'"},
      {"id", 5, "id: expected a string"},
      {"speed", 2, "float 2.000000"},
      {"speed", 2.5, "float 2.500000"},
      {"speed", std::int64_t{1} << 40, "float 1099511627776.000000"},
      {"speed", "fast", "speed: expected a number"},
      {"speed", 1e300, "speed: 1e+300 is out of range for float"},
      {"lockX", false, "false"},
      {"lockX", 1, "lockX: expected a boolean"},
      {"count", 7.0, "int32 7"},
      {"count", -2147483648.0, "int32 -2147483648"},
      {"count", 2.5, "count: 2.5 is not an integer"},
      {"count", std::int64_t{30000000000}, "count: 30000000000 is out of range for int32"},
      {"count", 3e10, "count: 3e+10 is out of range for int32"},
      {"count", true, "count: expected an integer"},
      {"big", -5, "int64 -5"},
      {"big", 9.2233720368547758e18, "big: 9223372036854775808 is out of range for int64"},
      {"precise", 0.1f, "double 0.100000"},
      {"mood", "Angry", "enum 5"},
      {"mood", 1, "enum 1"},
      {"mood", rt::EnumValue::Of(Mood::Busy), "enum 1"},
      {"mood", "Sleepy", "mood: 'Sleepy' is not a name of Test.Mood"},
      {"mood", 3, "mood: 3 is not a value of Test.Mood"},
      {"mood", 1.5, "mood: 1.5 is not a value of Test.Mood"},
      {"mood", 0.5f, "mood: 0.5 is not a value of Test.Mood"},
      {"progress", PropertyValue::List{1, 2.5, std::int64_t{3}},
       "[float 1.000000, float 2.500000, float 3.000000]"},
      {"progress", PropertyValue::List{1, "x"}, "progress[1]: expected a number"},
      {"progress", 1.0f, "progress: expected a list"},
      {"origin", rt::RecordValue::Of(Point{1, 2}), "Point(1.000000, 2.000000)"},
      {"origin", rt::RecordValue::Of(Basic{}), "origin: expected a Test.Point record"},
      {"points", PropertyValue::List{rt::RecordValue::Of(Point{3, 4})},
       "[Point(3.000000, 4.000000)]"},
      {"points", PropertyValue::List{rt::RecordValue::Of(Point{}), 4},
       "points[1]: expected a Test.Point record"},
      {"label", "a", "'<a>'"},
      {"length", 4, "length: the property is read-only"},
      {"nope", 4, "Test.Basic has no property 'nope'"},
  };
  for (const SetCase& c : cases) {
    // The inner parentheses are needed: they join the arrow to a std::string first, since two C
    // string pointers cannot be added.
    SCOPED_TRACE(c.property + (" <- " + Show(c.value)));
    // A new record for each case keeps one row's set from affecting the next.
    Basic record;
    const rt::Status set = Types().Set(record, c.property, c.value);
    if (!set) {
      EXPECT_EQ(set.message(), c.expected);
      continue;
    }
    rt::Result<PropertyValue> got = Types().Get(record, c.property);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(Show(got.value()), c.expected);
  }
}

TEST(TypeRegistryTest, FailedSetLeavesTheFieldAndReadOnlyValuesAreComputed) {
  Basic record;
  record.progress = {1.0f};
  record.count = 21;
  // Two good items come before the bad one, so a list written item by item would already have
  // changed the field. The old content must survive whole.
  EXPECT_FALSE(Types().Set(record, "progress", PropertyValue::List{2, 3, "x"}));
  EXPECT_THAT(record.progress, ElementsAre(1.0f));
  EXPECT_EQ(Show(Types().Get(record, "length").value()), "int32 42");
  EXPECT_EQ(Types().Get(record, "nope").error(), "Test.Basic has no property 'nope'");

  Point unregistered_holder;
  // Asking about a type the registry does not hold gives an error in the result and does not
  // throw.
  rt::TypeRegistry empty;
  EXPECT_EQ(empty.Get(unregistered_holder, "x").error(),
            "(anonymous namespace)::Point is not a registered type");
}

// Follows one Point through three holders: the record's field, the value read from it, and a copy
// of that value. Writing x = 10 to the first value and y = 20 to the copy leaves (1, 2) in the
// record and (10, 2) in the first value; only the final Set brings (10, 20) back to the record.
TEST(TypeRegistryTest, RecordValuesAreCopies) {
  Basic record;
  record.origin = {1.0f, 2.0f};
  PropertyValue origin = Types().Get(record, "origin").value();
  const rt::TypeInfo& point = *Types().Find<Point>();
  ASSERT_TRUE(point.Set(origin.Get<rt::RecordValue>().data(), "x", 10.0f));
  PropertyValue copy = origin;
  ASSERT_TRUE(point.Set(copy.Get<rt::RecordValue>().data(), "y", 20.0f));

  EXPECT_EQ(record.origin.x, 1.0f);
  EXPECT_EQ(Show(origin), "Point(10.000000, 2.000000)");
  EXPECT_EQ(Show(copy), "Point(10.000000, 20.000000)");
  ASSERT_TRUE(Types().Set(record, "origin", copy));
  EXPECT_EQ(record.origin.x, 10.0f);
  EXPECT_EQ(record.origin.y, 20.0f);
}

TEST(TypeRegistryTest, InheritedAndHiddenPropertiesWorkOnDerivedInstances) {
  Derived record;
  ASSERT_TRUE(Types().Set(record, "id", "crow"));
  ASSERT_TRUE(Types().Set(record, "speed", 1.25));
  ASSERT_TRUE(Types().Set(record, "maxAngle", 30));
  EXPECT_EQ(record.id, "crow");
  EXPECT_EQ(record.speed, 1.25);
  // The set by name reached Derived's double, and the float of the same name in the base part kept
  // its default.
  EXPECT_EQ(record.Basic::speed, 0.0f);
  EXPECT_EQ(record.maxAngle, 30.0f);

  // Through the base's description, the base's property.
  const rt::TypeInfo& basic = *Types().Find<Basic>();
  // The description decides which speed is meant: with Basic's TypeInfo and the address of the
  // Basic part, the hidden float is written.
  ASSERT_TRUE(basic.Set(static_cast<Basic*>(&record), "speed", 2));
  EXPECT_EQ(record.Basic::speed, 2.0f);
  // A property of another type is refused.
  const rt::PropertyInfo& radius = *Types().Find<Circle>()->FindProperty("radius");
  // Passing a PropertyInfo of an unrelated class throws, whereas an unknown property name comes
  // back as an error value.
  EXPECT_THROW(basic.Get(&record, radius), std::invalid_argument);
}

TEST(TypeRegistryTest, EngineObjectsAreMadeAndReachedThroughTheirDynamicType) {
  const rt::TypeInfo& circle_type = *Types().Find("Test.Circle");
  ASSERT_TRUE(circle_type.IsEngineType());
  EXPECT_FALSE(Types().Find<Point>()->IsEngineType());
  EXPECT_FALSE(Types().Find<Shape>()->CanCreate());
  // Without a factory the answer is a null pointer, not an exception, so callers can test either
  // CanCreate or the result.
  EXPECT_EQ(Types().Find<Shape>()->CreateObject(), nullptr);

  std::shared_ptr<rt::Object> made = circle_type.CreateObject();
  ASSERT_NE(made, nullptr);
  rt::Ref<Shape> shape(std::dynamic_pointer_cast<Shape>(made));
  ASSERT_TRUE(shape);
  EXPECT_EQ(static_cast<Circle&>(*shape).radius, 3.0f);

  // A Shape& of a Circle reaches the Circle's properties and those of every base.
  Shape& as_shape = *shape;
  // Bind looks at what the object really is, not at the static type of the reference. That is why
  // the sets below find radius, which Shape does not have.
  EXPECT_EQ(Types().Bind(as_shape)->first, &circle_type);
  ASSERT_TRUE(Types().Set(as_shape, "radius", 2));
  ASSERT_TRUE(Types().Set(as_shape, "name", "wheel"));
  ASSERT_TRUE(Types().Set(as_shape, "area", 12.5));
  EXPECT_EQ(shape->name(), "wheel");
  EXPECT_EQ(shape->area(), 12.5f);
  EXPECT_EQ(Show(Types().Get(as_shape, "diameter").value()), "float 4.000000");

  // FromObject gives the address of the Circle as an untyped pointer, or null when the object is
  // not a Circle, as with the stone below.
  EXPECT_EQ(circle_type.FromObject(*made), static_cast<void*>(static_cast<Circle*>(shape.get())));
  auto stone = std::static_pointer_cast<Stone>(Types().Find<Stone>()->Create());
  EXPECT_EQ(circle_type.FromObject(*stone), nullptr);
}

TEST(TypeRegistryTest, ObjectReferencesCheckTheReferencedType) {
  auto circle = std::static_pointer_cast<Circle>(Types().Find<Circle>()->Create());
  auto other = std::static_pointer_cast<Circle>(Types().Find<Circle>()->Create());
  auto stone = std::static_pointer_cast<Stone>(Types().Find<Stone>()->Create());

  // The reference arrives typed as the root Object, so acceptance depends on the object it points
  // to: a Circle is a Shape and fits. The stone is refused below, and the earlier target stays in
  // place.
  ASSERT_TRUE(Types().Set(*circle, "target", rt::Ref<rt::Object>(other)));
  EXPECT_EQ(circle->target, rt::Ref<Shape>(other));
  EXPECT_FALSE(circle->target.IsWeak());

  const rt::Status wrong = Types().Set(*circle, "target", rt::Ref<rt::Object>(stone));
  EXPECT_EQ(wrong.message(), "target: expected a reference to Test.Shape");
  EXPECT_EQ(circle->target, rt::Ref<Shape>(other));
  EXPECT_EQ(Types().Set(*circle, "target", 5).message(),
            "target: expected a reference to Test.Shape");

  // Weak stays weak; a destroyed object reads as none.
  ASSERT_TRUE(Types().Set(*circle, "target", rt::Ref<rt::Object>(other).Weak()));
  EXPECT_TRUE(circle->target.IsWeak());
  // The local shared_ptr still keeps the C++ object in memory here. An empty target therefore
  // shows that the engine's destroyed state counts, not the end of the memory's life.
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(other));
  PropertyValue target = Types().Get(*circle, "target").value();
  EXPECT_FALSE(target.Get<rt::Ref<rt::Object>>());
  ASSERT_TRUE(Types().Set(*circle, "target", rt::Ref<rt::Object>()));
  EXPECT_FALSE(circle->target);
}

// Every N makes a separate C++ type, which gives the thread test 32 types to register from one
// definition.
template <int N>
struct Tagged {
  std::int32_t value = N;
};

// Splits the types by remainder, so that no two threads add the same one: with first = 3 a thread
// registers 3, 7, 11 and so on up to 31, eight in all.
template <int N>
void RegisterTagged(rt::TypeRegistry& types, int first) {
  if (N % 4 == first) {
    types.Add<Tagged<N>>("Test.Tagged" + std::to_string(N)).Property("value", &Tagged<N>::value);
  }
}

template <int... N>
void RegisterAllTagged(rt::TypeRegistry& types, std::integer_sequence<int, N...>, int first) {
  (RegisterTagged<N>(types, first), ...);
}

// Four writers fill one registry while a reader keeps looking up a single type. The reader may see
// nothing or the finished type with its one property, but not a type without it.
TEST(TypeRegistryTest, RegistrationAndLookupFromSeveralThreads) {
  rt::TypeRegistry types;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done.load()) {
      if (const rt::TypeInfo* type = types.Find("Test.Tagged7")) {
        EXPECT_EQ(type->OwnProperties().size(), 1u);
      }
    }
  });
  std::vector<std::thread> writers;
  for (int first = 0; first < 4; ++first) {
    writers.emplace_back([&types, first] {
      RegisterAllTagged(types, std::make_integer_sequence<int, 32>(), first);
    });
  }
  // The writers are joined before the flag is set, so the reader goes on polling for as long as
  // anything is being registered.
  for (std::thread& writer : writers) writer.join();
  done.store(true);
  reader.join();
  for (int n = 0; n < 32; ++n) {
    EXPECT_NE(types.Find("Test.Tagged" + std::to_string(n)), nullptr) << n;
  }
}

}  // namespace
