/*
 * Maps C++ property types to PropertyValue and back at compile time. KindOf picks the kind, and
 * describing, wrapping and unwrapping all branch on it, so these three must agree on what is
 * stored for a kind. DescribeValue yields the ValueType a property is registered with, ToValue
 * wraps what a getter returns, and FromValue unwraps what a setter receives. Lists recurse through
 * their element type, so lists of lists work as well.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/types/property_value.h"

// How the C++ type of a registered property maps to a ValueKind, and the conversions between a
// C++ value and a PropertyValue. bool, std::int32_t, std::int64_t, float, double, std::string and
// the math types map to their kinds; enums to Enum; std::vector<E> to List; rt::Ref<T> to Object;
// any other class to Record (default-constructible and copyable, registered by its own entry).
namespace rt::detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};

// Depends on T so that the static_assert in KindOf's last branch fails only when that branch is
// instantiated for a type, not when the template is parsed.
template <class T>
inline constexpr bool kUnsupported = false;

// Matches are exact, so a short or an unsigned int reaches the static_assert at the end instead of
// being widened. The class test must stay last: std::string, the math types, vectors and Ref are
// classes too and would otherwise become records.
template <class T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return ValueKind::Bool;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return ValueKind::Int32;
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return ValueKind::Int64;
  } else if constexpr (std::is_same_v<T, float>) {
    return ValueKind::Float;
  } else if constexpr (std::is_same_v<T, double>) {
    return ValueKind::Double;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ValueKind::String;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return ValueKind::Vector2;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return ValueKind::Vector3;
  } else if constexpr (std::is_same_v<T, Vector4>) {
    return ValueKind::Vector4;
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    return ValueKind::Quaternion;
  } else if constexpr (std::is_same_v<T, Color>) {
    return ValueKind::Color;
  } else if constexpr (std::is_same_v<T, Rect>) {
    return ValueKind::Rect;
  } else if constexpr (std::is_enum_v<T>) {
    // Enum values travel as std::int64_t. An enum over a 32-bit unsigned type passes because 4 <
    // 8; one over a 64-bit unsigned type is refused, since its upper half would not fit.
    static_assert(sizeof(T) < sizeof(std::int64_t) || std::is_signed_v<std::underlying_type_t<T>>,
                  "enum values must fit in std::int64_t");
    return ValueKind::Enum;
  } else if constexpr (IsStdVector<T>::value) {
    return ValueKind::List;
  } else if constexpr (IsRef<T>::value) {
    return ValueKind::Object;
  } else if constexpr (std::is_class_v<T>) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                  "a record held by value must be default-constructible and copyable");
    return ValueKind::Record;
  } else {
    static_assert(kUnsupported<T>, "no property kind for this C++ type");
  }
}

template <class T>
PropertyValue ToValue(const T& value);

// DescribeValue stores the address of this function, so a default is built when asked for and not
// at registration. T{} value-initialises: a number gives 0, a vector an empty list.
template <class T>
PropertyValue DefaultValue() {
  return ToValue(T{});
}

template <class U>
bool IsObjectOf(const Object& object) {
  return dynamic_cast<const U*>(&object) != nullptr;
}

template <class T>
ValueType DescribeValue() {
  constexpr ValueKind kind = KindOf<T>();
  if constexpr (kind == ValueKind::List) {
    using E = typename T::value_type;
    // The element description is built recursively: std::vector<std::vector<float>> gives a List
    // whose element is a List whose element is Float.
    return {kind, typeid(T), std::make_shared<const ValueType>(DescribeValue<E>()),
            &DefaultValue<T>};
  } else if constexpr (kind == ValueKind::Object) {
    using U = typename IsRef<T>::Target;
    // The type recorded is the referenced U, not Ref<U>. The extra function lets code that knows
    // only the ValueType test an object against U, and derived classes pass.
    return {kind, typeid(U), nullptr, &DefaultValue<T>, &IsObjectOf<U>};
  } else {
    return {kind, typeid(T), nullptr, &DefaultValue<T>};
  }
}

template <class T>
PropertyValue ToValue(const T& value) {
  constexpr ValueKind kind = KindOf<T>();
  if constexpr (kind == ValueKind::Enum) {
    return EnumValue::Of(value);
  } else if constexpr (kind == ValueKind::List) {
    PropertyValue::List items;
    items.reserve(value.size());
    for (const auto& item : value) {
      items.push_back(ToValue<typename T::value_type>(item));
    }
    return items;
  } else if constexpr (kind == ValueKind::Record) {
    return RecordValue::Of(value);
  } else if constexpr (kind == ValueKind::Object) {
    // The reference is stored as Ref<Object>, so U is no longer part of the value; FromValue
    // recovers it with a dynamic_cast.
    return Ref<Object>(value);
  } else {
    return value;
  }
}

[[noreturn]] void ThrowWrongValue(ValueKind expected, const PropertyValue& value);

// The C++ value of a PropertyValue already of T's exact kind and type (what
// TypeRegistry::Convert returns); throws std::logic_error otherwise.
template <class T>
T FromValue(const PropertyValue& value) {
  constexpr ValueKind kind = KindOf<T>();
  if (value.kind() != kind) {
    ThrowWrongValue(kind, value);
  }
  if constexpr (kind == ValueKind::Enum) {
    const EnumValue& e = value.Get<EnumValue>();
    // An equal kind says only that both are enums. Without this test, the number of one enum would
    // be cast silently into another.
    if (e.type != typeid(T)) ThrowWrongValue(kind, value);
    return static_cast<T>(e.value);
  } else if constexpr (kind == ValueKind::List) {
    const PropertyValue::List& items = value.Get<PropertyValue::List>();
    T list;
    list.reserve(items.size());
    for (const PropertyValue& item : items) {
      list.push_back(FromValue<typename T::value_type>(item));
    }
    return list;
  } else if constexpr (kind == ValueKind::Record) {
    const T* record = value.Get<RecordValue>().template As<T>();
    if (!record) ThrowWrongValue(kind, value);
    return *record;
  } else if constexpr (kind == ValueKind::Object) {
    using U = typename IsRef<T>::Target;
    const Ref<Object>& ref = value.Get<Ref<Object>>();
    Object* object = ref.get();
    U* typed = object ? dynamic_cast<U*>(object) : nullptr;
    // Only an object of the wrong class throws. An empty reference skips the cast and comes out as
    // an empty T.
    if (object && !typed) ThrowWrongValue(kind, value);
    T result = typed ? T(typed) : T();
    // The result was built from a raw pointer, which does not tell whether the stored reference
    // was weak, so that is carried over here.
    return ref.IsWeak() ? result.Weak() : result;
  } else {
    return value.Get<T>();
  }
}

}  // namespace rt::detail
