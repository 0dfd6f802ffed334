/*
 * Describes five engine value types to Lua through chained calls on Class, one function for each
 * type. The three vector types share a template that adds what they have in common, and their own
 * functions then add constructors, components and the members that only some of them have.
 * Quaternion and Color are described from scratch, since their members overlap too little with the
 * vectors. Each chain ends in Register, the call that receives the Lua state, and
 * RegisterMathTypes runs the five in turn.
 */
#include "runtime/lua/math_types.h"

#include "runtime/lua/class_binder.h"

namespace rt::lua {
namespace {

// What every vector type offers: length, normalising, the shared statics and the arithmetic.
template <class V>
Class<V>& AddVectorMembers(Class<V>& c) {
  // Lambdas stand where a plain member pointer would not do. Normalize exists both as a member and
  // as a static function, so its address alone is ambiguous, and the operators are written as
  // expressions, which work for member and free operators alike. Multiplication by a number is
  // registered in both orders because Lua passes the operands as written: v * 2 arrives as vector
  // and number, 2 * v as number and vector. A member added here needs a counterpart in all three
  // vector types.
  return c.Property("magnitude", &V::magnitude)
      .Property("sqrMagnitude", &V::sqrMagnitude)
      .Property("normalized", &V::normalized)
      .Method("Normalize", [](V& v) { v.Normalize(); })
      .Method("ToString", &V::ToString)
      .StaticProperty("zero", &V::zero)
      .StaticProperty("one", &V::one)
      .Static("Dot", &V::Dot)
      .Static("Distance", &V::Distance)
      .Static("Lerp", &V::Lerp)
      .Static("LerpUnclamped", &V::LerpUnclamped)
      .Static("MoveTowards", &V::MoveTowards)
      .Static("Min", &V::Min)
      .Static("Max", &V::Max)
      .Static("Scale", [](const V& a, const V& b) { return V::Scale(a, b); })
      .Static("Normalize", [](const V& v) { return V::Normalize(v); })
      .Meta("__add", [](const V& a, const V& b) { return a + b; })
      .Meta("__sub", [](const V& a, const V& b) { return a - b; })
      .Meta("__mul", [](const V& a, float d) { return a * d; })
      .Meta("__mul", [](float d, const V& a) { return d * a; })
      .Meta("__div", [](const V& a, float d) { return a / d; })
      .Meta("__unm", [](const V& a) { return -a; })
      .Meta("__eq", [](const V& a, const V& b) { return a == b; })
      .Meta("__tostring", &V::ToString);
}

void RegisterVector2(lua_State* L) {
  using V = Vector2;
  // A named object is needed because AddVectorMembers takes a non-const reference, which cannot
  // bind to a temporary. The helper returns that same object, so the chain goes on where it
  // stopped.
  Class<V> c("Vector2");
  // Adds a further __mul and a __div that take two vectors, next to the forms with a number from
  // the shared part. Vector3 and Vector4 do not bind these.
  AddVectorMembers(c)
      .Constructor<>()
      .Constructor<float, float>()
      .Field("x", &V::x)
      .Field("y", &V::y)
      .Method("Scale", [](V& v, const V& s) { v.Scale(s); })
      .StaticProperty("up", &V::up)
      .StaticProperty("down", &V::down)
      .StaticProperty("left", &V::left)
      .StaticProperty("right", &V::right)
      .Static("ClampMagnitude", &V::ClampMagnitude)
      .Static("Angle", &V::Angle)
      .Static("SignedAngle", &V::SignedAngle)
      .Static("Reflect", &V::Reflect)
      .Meta("__mul", [](const V& a, const V& b) { return a * b; })
      .Meta("__div", [](const V& a, const V& b) { return a / b; })
      .Register(L);
}

void RegisterVector3(lua_State* L) {
  using V = Vector3;
  Class<V> c("Vector3");
  // The constructor with two numbers lets a script leave out z, whose value is then up to the C++
  // constructor. Cross, Project and ProjectOnPlane are bound here and not for Vector2.
  AddVectorMembers(c)
      .Constructor<>()
      .Constructor<float, float>()
      .Constructor<float, float, float>()
      .Field("x", &V::x)
      .Field("y", &V::y)
      .Field("z", &V::z)
      .Method("Scale", [](V& v, const V& s) { v.Scale(s); })
      .StaticProperty("up", &V::up)
      .StaticProperty("down", &V::down)
      .StaticProperty("left", &V::left)
      .StaticProperty("right", &V::right)
      .StaticProperty("forward", &V::forward)
      .StaticProperty("back", &V::back)
      .Static("Cross", &V::Cross)
      .Static("ClampMagnitude", &V::ClampMagnitude)
      .Static("Angle", &V::Angle)
      .Static("SignedAngle", &V::SignedAngle)
      .Static("Project", &V::Project)
      .Static("ProjectOnPlane", &V::ProjectOnPlane)
      .Static("Reflect", &V::Reflect)
      .Register(L);
}

void RegisterVector4(lua_State* L) {
  using V = Vector4;
  Class<V> c("Vector4");
  // Has neither the direction constants nor the angle functions of the smaller vectors, and Scale
  // only as the shared static function.
  AddVectorMembers(c)
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field("x", &V::x)
      .Field("y", &V::y)
      .Field("z", &V::z)
      .Field("w", &V::w)
      .Static("Project", &V::Project)
      .Register(L);
}

void RegisterQuaternion(lua_State* L) {
  using Q = Quaternion;
  // Euler needs two lambdas because it is overloaded in C++. LookRotation is one function with a
  // default for its last parameters; a function pointer does not carry defaults, so the short call
  // is registered as its own lambda. eulerAngles is the one property here with a setter, while
  // normalized has a getter alone.
  Class<Q>("Quaternion")
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field("x", &Q::x)
      .Field("y", &Q::y)
      .Field("z", &Q::z)
      .Field("w", &Q::w)
      .Property("eulerAngles", &Q::eulerAngles, &Q::SetEulerAngles)
      .Property("normalized", &Q::normalized)
      .Method("Normalize", [](Q& q) { q.Normalize(); })
      .Method("ToAngleAxis", &Q::ToAngleAxis)
      .Method("ToString", &Q::ToString)
      .StaticProperty("identity", &Q::identity)
      .Static("Euler", [](float x, float y, float z) { return Q::Euler(x, y, z); })
      .Static("Euler", [](const Vector3& euler) { return Q::Euler(euler); })
      .Static("AngleAxis", &Q::AngleAxis)
      .Static("LookRotation", [](const Vector3& forward) { return Q::LookRotation(forward); })
      .Static("LookRotation", &Q::LookRotation)
      .Static("FromToRotation", &Q::FromToRotation)
      .Static("Inverse", &Q::Inverse)
      .Static("Dot", &Q::Dot)
      .Static("Angle", &Q::Angle)
      .Static("Lerp", &Q::Lerp)
      .Static("LerpUnclamped", &Q::LerpUnclamped)
      .Static("Slerp", &Q::Slerp)
      .Static("SlerpUnclamped", &Q::SlerpUnclamped)
      .Static("RotateTowards", &Q::RotateTowards)
      .Static("Normalize", [](const Q& q) { return Q::Normalize(q); })
      .Meta("__mul", [](const Q& a, const Q& b) { return a * b; })
      .Meta("__mul", [](const Q& rotation, const Vector3& point) { return rotation * point; })
      .Meta("__eq", [](const Q& a, const Q& b) { return a == b; })
      .Meta("__tostring", &Q::ToString)
      .Register(L);
}

void RegisterColor(lua_State* L) {
  using C = Color;
  // HSVToRGB is registered twice for the same reason as LookRotation: the form with three numbers
  // relies on a C++ default argument. __mul takes a colour or a number on the right, and a number
  // on the left as well.
  Class<C>("Color")
      .Constructor<>()
      .Constructor<float, float, float>()
      .Constructor<float, float, float, float>()
      .Field("r", &C::r)
      .Field("g", &C::g)
      .Field("b", &C::b)
      .Field("a", &C::a)
      .Method("ToString", &C::ToString)
      .StaticProperty("white", &C::white)
      .StaticProperty("black", &C::black)
      .StaticProperty("red", &C::red)
      .StaticProperty("green", &C::green)
      .StaticProperty("blue", &C::blue)
      .StaticProperty("yellow", &C::yellow)
      .StaticProperty("cyan", &C::cyan)
      .StaticProperty("magenta", &C::magenta)
      .StaticProperty("gray", &C::gray)
      .StaticProperty("grey", &C::grey)
      .StaticProperty("clear", &C::clear)
      .Static("Lerp", &C::Lerp)
      .Static("LerpUnclamped", &C::LerpUnclamped)
      .Static("RGBToHSV", &C::RGBToHSV)
      .Static("HSVToRGB", [](float h, float s, float v) { return C::HSVToRGB(h, s, v); })
      .Static("HSVToRGB", &C::HSVToRGB)
      .Meta("__add", [](const C& x, const C& y) { return x + y; })
      .Meta("__sub", [](const C& x, const C& y) { return x - y; })
      .Meta("__mul", [](const C& x, const C& y) { return x * y; })
      .Meta("__mul", [](const C& x, float d) { return x * d; })
      .Meta("__mul", [](float d, const C& x) { return d * x; })
      .Meta("__div", [](const C& x, float d) { return x / d; })
      .Meta("__eq", [](const C& x, const C& y) { return x == y; })
      .Meta("__tostring", &C::ToString)
      .Register(L);
}

}  // namespace

void RegisterMathTypes(lua_State* L) {
  RegisterVector2(L);
  RegisterVector3(L);
  RegisterVector4(L);
  RegisterQuaternion(L);
  RegisterColor(L);
}

}  // namespace rt::lua
