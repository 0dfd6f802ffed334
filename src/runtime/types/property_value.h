#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/status.h"
#include "runtime/math/color.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/math/vector4.h"

namespace rt {

// The kinds of value a registered property holds.
enum class ValueKind : std::uint8_t {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Rect,
  Enum,    // a value of a registered enum type
  List,    // a list of values of one element type
  Record,  // a registered record type, by value
  Object,  // a reference to an engine object (rt::Object or derived)
};

// "bool", "int32", "float", "Vector3", "list", ...
const char* KindName(ValueKind kind);

// A value of a registered enum type: the C++ enum type and the number.
struct EnumValue {
  std::type_index type;
  std::int64_t value;

  template <class E>
  static EnumValue Of(E value) {
    return {typeid(E), static_cast<std::int64_t>(value)};
  }
};

// A copy of a record of a registered type. Copying the value copies the record.
class RecordValue {
 public:
  template <class T>
  static RecordValue Of(T record) {
    return RecordValue(typeid(T), std::make_shared<T>(std::move(record)), &CopyOf<T>);
  }

  RecordValue(const RecordValue& other)
      : type_(other.type_), data_(other.copy_(other.data_.get())), copy_(other.copy_) {}
  RecordValue(RecordValue&&) noexcept = default;
  RecordValue& operator=(const RecordValue& other) {
    if (this != &other) *this = RecordValue(other);
    return *this;
  }
  RecordValue& operator=(RecordValue&&) noexcept = default;

  std::type_index type() const { return type_; }
  // The record, as a pointer to its C++ type.
  void* data() { return data_.get(); }
  const void* data() const { return data_.get(); }
  // The record when it is a T, else null.
  template <class T>
  const T* As() const {
    return type_ == typeid(T) ? static_cast<const T*>(data_.get()) : nullptr;
  }

 private:
  using Copier = std::shared_ptr<void> (*)(const void*);

  template <class T>
  static std::shared_ptr<void> CopyOf(const void* record) {
    return std::make_shared<T>(*static_cast<const T*>(record));
  }

  RecordValue(std::type_index type, std::shared_ptr<void> data, Copier copy)
      : type_(type), data_(std::move(data)), copy_(copy) {}

  std::type_index type_;
  std::shared_ptr<void> data_;
  Copier copy_;
};

// A type-erased property value: one of the kinds above. Records are held by value; engine
// objects by reference (an empty Ref is none).
class PropertyValue {
 public:
  using List = std::vector<PropertyValue>;

  PropertyValue(bool value) : value_(value) {}
  PropertyValue(std::int32_t value) : value_(value) {}
  PropertyValue(std::int64_t value) : value_(value) {}
  PropertyValue(float value) : value_(value) {}
  PropertyValue(double value) : value_(value) {}
  PropertyValue(std::string value) : value_(std::move(value)) {}
  PropertyValue(const char* value) : value_(std::string(value)) {}
  PropertyValue(const Vector2& value) : value_(value) {}
  PropertyValue(const Vector3& value) : value_(value) {}
  PropertyValue(const Vector4& value) : value_(value) {}
  PropertyValue(const Quaternion& value) : value_(value) {}
  PropertyValue(const Color& value) : value_(value) {}
  PropertyValue(const Rect& value) : value_(value) {}
  PropertyValue(EnumValue value) : value_(value) {}
  PropertyValue(List items) : value_(std::move(items)) {}
  PropertyValue(RecordValue record) : value_(std::move(record)) {}
  PropertyValue(Ref<Object> object) : value_(std::move(object)) {}

  ValueKind kind() const { return static_cast<ValueKind>(value_.index()); }
  bool IsNumber() const;

  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }
  // The value as a T; throws std::bad_variant_access when it is another kind.
  template <class T>
  const T& Get() const {
    return std::get<T>(value_);
  }
  template <class T>
  T& Get() {
    return std::get<T>(value_);
  }
  // The value as a T, or null when it is another kind.
  template <class T>
  const T* TryGet() const {
    return std::get_if<T>(&value_);
  }

 private:
  // Alternatives in the order of ValueKind.
  std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, Vector2, Vector3,
               Vector4, Quaternion, Color, Rect, EnumValue, List, RecordValue, Ref<Object>>
      value_;
};

// The declared type of a property, or of a list's elements.
struct ValueType {
  ValueKind kind;
  // Enum, Record: the C++ type; Object: the referenced C++ type; otherwise the value's C++ type.
  std::type_index cpp_type;
  // List: the element type.
  std::shared_ptr<const ValueType> element;
  // A default value of this type (a default-constructed C++ value): what list elements read
  // from JSON start from.
  PropertyValue (*make_default)() = nullptr;
  // Object: whether a live object is of the referenced type.
  bool (*accepts_object)(const Object&) = nullptr;
};

// Where a value sits inside a record, for error messages: "paths[2].speed". Each step refers to
// its parent, so a path lives on the stack of the code walking the record; names must outlive it.
class ValuePath {
 public:
  ValuePath() = default;

  ValuePath Field(std::string_view name) const { return ValuePath(this, name, kNoIndex); }
  ValuePath Index(std::size_t index) const { return ValuePath(this, {}, index); }

  bool IsRoot() const { return parent_ == nullptr; }
  std::string ToString() const;
  // An error reading "<path>: <message>", or just the message at the root.
  Status Error(std::string_view message) const;

 private:
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

  ValuePath(const ValuePath* parent, std::string_view name, std::size_t index)
      : parent_(parent), name_(name), index_(index) {}

  const ValuePath* parent_ = nullptr;
  std::string_view name_;
  std::size_t index_ = kNoIndex;
};

}  // namespace rt
