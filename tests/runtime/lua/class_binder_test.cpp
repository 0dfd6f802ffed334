/*
 * Binds small C++ types to Lua and drives them from script snippets, checking results, error texts
 * and object lifetimes. A fixture registers the types in a fresh Lua state for each test. Run
 * executes code and gives the error text, empty on success, while Eval gives an expression's value
 * as text. The bound types record what was done to them, so a test can tell which overload ran or
 * whether destructors did. The Lua stack must be empty when a test ends, but native statics
 * outlive the state and have to be put back by hand.
 */
#include "runtime/lua/class_binder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lua_test_util.h"
#include "runtime/core/debug_log.h"
#include "runtime/lua/state.h"

namespace {

// Counts live instances, to see that destructors ran when an error unwound a call.
struct Tracker {
  static inline int alive = 0;
  Tracker() { ++alive; }
  // Copies are counted too; otherwise destroying a copy would push the count below the true
  // number.
  Tracker(const Tracker&) { ++alive; }
  ~Tracker() { --alive; }
};

class Counter {
 public:
  // Registration repeats these numbers by hand, so a change here must be made there as well.
  enum class Mode { Idle = 0, Busy = 2 };

  Counter() = default;
  explicit Counter(int start) : value_(start) {}
  Counter(const std::string& name, int start) : name_(name), value_(start) {}

  int Value() const { return value_; }
  void SetValue(int value) { value_ = value; }
  // This getter returns a reference and the next one a value, so properties are tested with both
  // kinds.
  const std::string& Name() const { return name_; }
  std::string LastAdd() const { return last_add_; }

  void Add(int n) {
    value_ += n;
    last_add_ = "int";
  }
  void AddFloat(float f) {
    // The factor of ten makes the overload visible in the value: 1.5 adds 15, where a conversion
    // to int would add 1.
    value_ += static_cast<int>(f * 10);
    last_add_ = "float";
  }
  void AddText(const std::string& text) {
    value_ += static_cast<int>(text.size());
    last_add_ = "string";
  }
  int Sum(int a) const { return value_ + a; }
  int Sum(int a, int b) const { return value_ + a + b; }

  // Fails with live locals that must be destroyed on the way out.
  int Explode(const std::string& why) {
    Tracker local;
    // With the single local, four trackers are alive at the throw, three of them owned by the
    // vector.
    std::vector<Tracker> more(3);
    throw std::runtime_error("counter broke: " + why);
  }
  // An int is not a std::exception, so there is no what() for the binding to report.
  void ExplodeOddly() { throw 42; }

  bool TryGet(const std::string& key, int& out, std::string& note) const {
    // On failure the out parameters stay untouched, so the caller sees whatever they were
    // initialised with.
    if (key != "value") return false;
    out = value_;
    note = "found";
    return true;
  }

  static int Twice(int n) { return 2 * n; }
  // Returns a reference to a function static, shared by the whole process and not tied to any Lua
  // state.
  static int& Limit() {
    static int limit = 10;
    return limit;
  }

 private:
  std::string name_;
  int value_ = 0;
  std::string last_add_;
};

struct Vec2 {
  float x = 0;
  float y = 0;
  Vec2() = default;
  Vec2(float ax, float ay) : x(ax), y(ay) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float k) const { return {x * k, y * k}; }
  Vec2 operator-() const { return {-x, -y}; }
  // Compares floats exactly, which suits the small whole numbers used in the tests.
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
};

// A free function can be bound as a method: the object before the colon becomes v.
float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

class Animal {
 public:
  virtual ~Animal() = default;
  virtual std::string Sound() const { return "..."; }
  // Not virtual itself, but it calls the virtual Sound, so a Dog described through Animal says
  // "woof".
  std::string Describe() const { return "says " + Sound(); }
};

class Dog : public Animal {
 public:
  std::string Sound() const override { return "woof"; }
  void Fetch() { ++fetched_; }
  int Fetched() const { return fetched_; }

 private:
  int fetched_ = 0;
};

std::string Listen(const Animal& animal) { return animal.Sound(); }

}  // namespace

// A specialisation has to stand in a namespace enclosing the template's, so the unnamed namespace
// is closed around it. It must also come before the first use of Class<Vec2>.
template <>
inline constexpr bool rt::lua::kValueType<Vec2> = true;

namespace {

using rt::lua::Class;

class ClassBinderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The two Sum functions share a name, so a cast has to pick each one; the three Add handlers
    // have names of their own and need none. Registering one Lua name several times collects
    // overloads.
    Class<Counter>("Game.Counter")
        .Constructor<>()
        .Constructor<int>()
        .Constructor<const std::string&, int>()
        .Property("Value", &Counter::Value, &Counter::SetValue)
        .Property("Name", &Counter::Name)
        .Property("LastAdd", &Counter::LastAdd)
        .Method("Add", &Counter::Add)
        .Method("Add", &Counter::AddFloat)
        .Method("Add", &Counter::AddText)
        .Method("Sum", static_cast<int (Counter::*)(int) const>(&Counter::Sum))
        .Method("Sum", static_cast<int (Counter::*)(int, int) const>(&Counter::Sum))
        .Method("Explode", &Counter::Explode)
        .Method("ExplodeOddly", &Counter::ExplodeOddly)
        .Method("TryGet", &Counter::TryGet)
        .Static("Twice", &Counter::Twice)
        .StaticProperty(
            "Limit", [] { return Counter::Limit(); }, [](int v) { Counter::Limit() = v; })
        .Constant("Version", std::string("1.2"))
        .Enum("Mode", {{"Idle", 0}, {"Busy", 2}})
        .Register(L);

    // Lua uses the same __mul for a * 2 and 3 * a with the operands in written order, hence one
    // handler for each order. operator- is both binary and unary, so casts choose the one for
    // __sub and the one for __unm.
    Class<Vec2>("Vec2")
        .Constructor<float, float>()
        .Field("x", &Vec2::x)
        .Field("y", &Vec2::y)
        .Method("Length", &Length)
        .Meta("__add", &Vec2::operator+)
        .Meta("__sub", static_cast<Vec2 (Vec2::*)(const Vec2&) const>(&Vec2::operator-))
        .Meta("__mul", &Vec2::operator*)
        .Meta("__mul", [](float k, const Vec2& v) { return v * k; })
        .Meta("__unm", static_cast<Vec2 (Vec2::*)() const>(&Vec2::operator-))
        .Meta("__eq", &Vec2::operator==)
        .Meta("__tostring",
              [](const Vec2& v) {
                // std::to_string writes six decimals and the cut keeps four characters: 4 becomes
                // "4.00", but -1 becomes "-1.0" because the sign takes a place.
                return "(" + std::to_string(v.x).substr(0, 4) + ", " +
                       std::to_string(v.y).substr(0, 4) + ")";
              })
        .Register(L);

    Class<Animal>("Zoo.Animal")
        .Method("Sound", &Animal::Sound)
        .Method("Describe", &Animal::Describe)
        .Register(L);
    // The base has to be registered before this: Register fails for a class whose base Lua does
    // not know.
    Class<Dog>("Zoo.Dog")
        .Base<Animal>()
        .Constructor<>()
        .Method("Fetch", &Dog::Fetch)
        .Property("Fetched", &Dog::Fetched)
        .Register(L);
    // Registering a class again adds to it; Sound and Describe from the first registration keep
    // working.
    Class<Animal>("Zoo.Animal").Static("Listen", &Listen).Register(L);
  }

  // Catches a binding or helper that leaves a value on the Lua stack, in the very test that did
  // it.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::lua::State L;
};

TEST_F(ClassBinderTest, ConstructorsByArgumentCountAndType) {
  EXPECT_EQ(Run("a = Game.Counter.New(); b = Game.Counter(7); c = Game.Counter('named', 3)"), "");
  EXPECT_EQ(Eval("a.Value"), "0");
  EXPECT_EQ(Eval("b.Value"), "7");
  EXPECT_EQ(Eval("c.Name .. c.Value"), "named3");
  // The search finds no constructor for a boolean; it is not turned into the int 1.
  EXPECT_NE(Run("Game.Counter(true)").find("no overload of 'Counter.New' takes (boolean)"),
            std::string::npos);
}

TEST_F(ClassBinderTest, PropertiesReadAndWriteAsFields) {
  EXPECT_EQ(Run("c = Game.Counter(1); c.Value = 41; c.Value = c.Value + 1"), "");
  EXPECT_EQ(Eval("c.Value"), "42");
  // Reading an unknown member gives nil, as with a Lua table, whereas writing one, below, is an
  // error.
  EXPECT_EQ(Eval("c.Missing"), "nil");
  EXPECT_NE(Run("c.Name = 'x'").find("property 'Name' of 'Game.Counter' is read-only"),
            std::string::npos);
  EXPECT_NE(Run("c.Other = 1").find("'Other' is not a member of 'Game.Counter'"),
            std::string::npos);
  EXPECT_NE(Run("c.Value = 'text'").find("number expected, got string"), std::string::npos);
}

TEST_F(ClassBinderTest, OverloadsResolveByCountAndType) {
  struct Case {
    const char* call;
    const char* chosen;
    const char* value;
  };
  // Lua keeps integers and floats apart, so 2.0 goes to the float overload although it equals 2,
  // and adds 2.0 * 10 = 20.
  const Case cases[] = {
      {"c:Add(2)", "int", "2"},
      {"c:Add(1.5)", "float", "15"},
      {"c:Add(2.0)", "float", "20"},
      {"c:Add('abc')", "string", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // A new counter for each case starts from 0, so the value shows this one call alone.
    ASSERT_EQ(Run(std::string("c = Game.Counter(); ") + c.call), "");
    EXPECT_EQ(Eval("c.LastAdd"), c.chosen);
    EXPECT_EQ(Eval("c.Value"), c.value);
  }
  EXPECT_EQ(Eval("Game.Counter(1):Sum(2)"), "3");
  EXPECT_EQ(Eval("Game.Counter(1):Sum(2, 3)"), "6");
  EXPECT_NE(Run("Game.Counter():Add({})").find("no overload of 'Counter.Add' takes"),
            std::string::npos);
  // The object counts as the first argument in the message: one userdata, then the three numbers.
  EXPECT_NE(Run("Game.Counter():Sum(1, 2, 3)").find("takes (userdata, number, number, number)"),
            std::string::npos);
}

TEST_F(ClassBinderTest, NativeExceptionBecomesLuaErrorAfterUnwinding) {
  ASSERT_EQ(Tracker::alive, 0);
  ASSERT_EQ(Run("c = Game.Counter()"), "");
  // Called from a Lua chunk, the message is prefixed with the chunk name and line of the caller.
  EXPECT_EQ(Run("c:Explode('gears')"), "[string \"c:Explode('gears')\"]:1: counter broke: gears");
  // Here the caller is pcall, a C function with no source line, so the message comes without a
  // position.
  EXPECT_EQ(Eval("select(2, pcall(c.Explode, c, 'gears'))"), "counter broke: gears");
  // Zero means all eight trackers of the two calls were destroyed. A Lua error that leaves by
  // longjmp skips destructors, so the C++ frames have to be unwound before it is raised.
  EXPECT_EQ(Tracker::alive, 0);
  EXPECT_NE(Run("c:ExplodeOddly()").find("unknown C++ exception"), std::string::npos);
  // The state is sound after the errors.
  EXPECT_EQ(Eval("c:Sum(1)"), "1");
}

TEST_F(ClassBinderTest, OutValuesComeBackAsExtraResults) {
  // Lua passes only the key. The two out parameters are not arguments in the script; they follow
  // the bool as second and third results.
  EXPECT_EQ(Run("c = Game.Counter(9); ok, v, note = c:TryGet('value'); "
                "ok2, v2, note2 = c:TryGet('other')"),
            "");
  EXPECT_EQ(Eval("tostring(ok) .. v .. note"), "true9found");
  // TryGet returned early without writing, so the extra results are the initial 0 and empty
  // string, not nil.
  EXPECT_EQ(Eval("tostring(ok2) .. v2 .. '[' .. note2 .. ']'"), "false0[]");
}

TEST_F(ClassBinderTest, StaticsConstantsAndEnums) {
  EXPECT_EQ(Eval("Game.Counter.Twice(21)"), "42");
  EXPECT_EQ(Eval("Game.Counter.Version"), "1.2");
  EXPECT_EQ(Eval("Game.Counter.Mode.Busy"), "2");
  EXPECT_EQ(Eval("Game.Counter.Limit"), "10");
  EXPECT_EQ(Run("Game.Counter.Limit = 25"), "");
  // Read from C++ to prove that the assignment went through the setter and did not just put a
  // field in the class table.
  EXPECT_EQ(Counter::Limit(), 25);
  // Limit outlives this test's Lua state, so the 10 expected above would be wrong on a repeated
  // run without this.
  Counter::Limit() = 10;
  // Scripts may still add their own fields to a class table.
  EXPECT_EQ(Run("Game.Counter.helper = 5"), "");
  EXPECT_EQ(Eval("Game.Counter.helper"), "5");
}

TEST_F(ClassBinderTest, ValueTypesWithOperatorsAndExtensions) {
  EXPECT_EQ(Run("a = Vec2(1, 2); b = Vec2(3, 4)"), "");
  EXPECT_EQ(Eval("a + b"), "(4.00, 6.00)");
  EXPECT_EQ(Eval("b - a"), "(2.00, 2.00)");
  EXPECT_EQ(Eval("a * 2"), "(2.00, 4.00)");
  EXPECT_EQ(Eval("3 * a"), "(3.00, 6.00)");
  EXPECT_EQ(Eval("-a"), "(-1.0, -2.0)");
  EXPECT_EQ(Eval("a + b == Vec2(4, 6)"), "true");
  EXPECT_EQ(Eval("a == b"), "false");
  EXPECT_EQ(Eval("b:Length()"), "5.0");
  // Operators give new values; fields write in place.
  EXPECT_EQ(Run("c = a + b; c.x = 10"), "");
  // c came from a + b as a new object, so writing c.x leaves a.x at 1.0.
  EXPECT_EQ(Eval("a.x .. ' ' .. c.x"), "1.0 10.0");
  // __add has a single handler, so the error names the bad argument; __mul has two, so its error
  // below speaks of overloads.
  EXPECT_NE(Run("return a + 1").find("bad argument #2 to 'add' (Vec2 expected, got number)"),
            std::string::npos);
  EXPECT_NE(Run("return a * a").find("no overload of 'Vec2.__mul' takes (userdata, userdata)"),
            std::string::npos);
}

TEST_F(ClassBinderTest, DerivedClassesUseBaseMembers) {
  EXPECT_EQ(Run("d = Zoo.Dog(); d:Fetch(); d:Fetch()"), "");
  // Describe is found through the base, and its call to Sound still reaches the Dog version.
  EXPECT_EQ(Eval("d:Describe()"), "says woof");
  EXPECT_EQ(Eval("d.Fetched"), "2");
  EXPECT_EQ(Eval("Zoo.Animal.Listen(d)"), "woof");
  EXPECT_NE(Run("Zoo.Animal.Listen(Game.Counter())").find("Zoo.Animal expected"),
            std::string::npos);
  // Fetch is taken from the class table and given a foreign object, so the check on self is what
  // stops it.
  EXPECT_NE(Run("Zoo.Dog.Fetch(Game.Counter())").find("Zoo.Dog expected"), std::string::npos);
}

TEST_F(ClassBinderTest, OneNativeObjectPushedTwiceComparesEqual) {
  auto shared = std::make_shared<Counter>(5);
  test::SetLuaGlobal<std::shared_ptr<Counter>>(L, "first", shared);
  // The same address is pushed once through a shared_ptr and once as a raw pointer; equality
  // follows the native object, not the push.
  test::SetLuaGlobal<Counter*>(L, "second", shared.get());
  EXPECT_EQ(Eval("first == second"), "true");
  // Same value, different object: Counter has no __eq of its own, so equal contents do not make it
  // equal.
  EXPECT_EQ(Eval("first == Game.Counter(5)"), "false");
  EXPECT_EQ(Run("first.Value = 8"), "");
  EXPECT_EQ(shared->Value(), 8);
}

TEST_F(ClassBinderTest, LuaKeepsSharedObjectsAlive) {
  auto shared = std::make_shared<Counter>(5);
  std::weak_ptr<Counter> watch = shared;
  test::SetLuaGlobal<std::shared_ptr<Counter>>(L, "kept", shared);
  // From here the reference held by Lua is the only one left.
  shared.reset();
  lua_gc(L, LUA_GCCOLLECT);
  EXPECT_FALSE(watch.expired());
  // Clearing the global is not enough; the object is released when the collector finalises the
  // userdata.
  EXPECT_EQ(Run("kept = nil; collectgarbage()"), "");
  EXPECT_TRUE(watch.expired());
}

TEST_F(ClassBinderTest, ByteArraysTravelAsStrings) {
  Class<Counter>("Game.Counter")
      .Static("Reverse",
              [](const std::vector<std::uint8_t>& bytes) {
                return std::vector<std::uint8_t>(bytes.rbegin(), bytes.rend());
              })
      .Register(L);
  // The zero byte in the middle shows that the length travels with the data; treated as a C
  // string, 'a\0b' would end after one byte.
  EXPECT_EQ(Eval("Game.Counter.Reverse('a\\0b') == 'b\\0a'"), "true");
  EXPECT_EQ(Eval("#Game.Counter.Reverse('a\\0b')"), "3");
}

TEST_F(ClassBinderTest, FailedRegistrationsAreLogged) {
  struct Orphan {};
  struct Child : Orphan {};
  rt::LogCapture capture;
  // Orphan has not been registered, so Register returns false and logs instead of throwing.
  EXPECT_FALSE(Class<Child>("Child").Base<Orphan>().Register(L));
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "is not registered with Lua"));
  ASSERT_EQ(Run("Blocked = 5"), "");
  // The path needs a table at Blocked, but a number is there; the registration is refused.
  EXPECT_FALSE(rt::lua::RegisterEnum(L, "Blocked.Mode", {{"A", 1}}));
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "'Blocked' in 'Blocked.Mode' is not a table"));
  // Game already exists as the table holding Counter, and State is added beside it.
  EXPECT_TRUE(rt::lua::RegisterEnum(L, "Game.State", {{"Ready", 1}, {"Done", 2}}));
  EXPECT_EQ(Eval("Game.State.Done"), "2");
}

TEST_F(ClassBinderTest, UnregisteredClassIsAnErrorNotACrash) {
  struct Stranger {};
  // Stranger is a return type unknown to Lua; the error appears when the function is called.
  Class<Counter>("Game.Counter").Static("Stranger", [] { return Stranger{}; }).Register(L);
  EXPECT_NE(Run("Game.Counter.Stranger()").find("is not registered with Lua"), std::string::npos);
}

}  // namespace
