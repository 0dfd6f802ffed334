#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/status.h"
#include "runtime/types/property_value.h"

namespace rt {

class TypeInfo;
class TypeRegistry;
template <class T>
class TypeBuilder;

namespace detail {
struct PropertyAccess;
}  // namespace detail

// One property of a registered type: a name, a declared value type, a getter and, unless it is
// read-only, a setter.
class PropertyInfo {
 public:
  using Getter = std::function<PropertyValue(const void*)>;
  using Setter = std::function<void(void*, const PropertyValue&)>;

  PropertyInfo(std::string name, ValueType type, Getter getter, Setter setter,
               const TypeInfo& owner);

  const std::string& name() const { return name_; }
  const ValueType& type() const { return type_; }
  bool IsReadOnly() const { return !setter_; }
  // The type that registered the property (for inherited ones, a base of the type asked).
  const TypeInfo& owner() const { return *owner_; }

  // The value on an instance of owner() (a pointer to owner()'s C++ type).
  PropertyValue Get(const void* instance) const { return getter_(instance); }
  // Converts value to the property's type (TypeRegistry::Convert) and sets it on an instance of
  // owner(). Errors start with the property's name: "speed: expected a number".
  Status Set(void* instance, const PropertyValue& value) const;

 private:
  friend struct detail::PropertyAccess;

  std::string name_;
  ValueType type_;
  Getter getter_;
  Setter setter_;
  const TypeInfo* owner_;
};

// A registered type: its name, C++ type, base, factory and properties. Complete and unchanging
// once it can be found in its registry.
class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  std::type_index cpp_type() const { return cpp_type_; }
  const TypeRegistry& registry() const { return *registry_; }

  // The base type, or null for a type registered without one. Throws std::logic_error when the
  // base named at registration has not been registered.
  const TypeInfo* base() const;
  // True when other is a base of this type, directly or further up (not for the type itself).
  bool IsSubclassOf(const TypeInfo& other) const;

  bool CanCreate() const { return static_cast<bool>(factory_); }
  // A new instance from the factory (pointing to this type's C++ type), or null without one.
  std::shared_ptr<void> Create() const;
  // True for engine types (derived from rt::Object).
  bool IsEngineType() const { return to_object_ != nullptr; }
  // A new engine object from the factory; null for other types and without a factory.
  std::shared_ptr<Object> CreateObject() const;
  // The object as a pointer to this type, or null when it is not one (or this is no engine type).
  void* FromObject(Object& object) const;

  // The instance of this type as a pointer to ancestor's C++ type (this type or a base); null when
  // ancestor is neither.
  void* Upcast(void* instance, const TypeInfo& ancestor) const;

  // Properties this type registered itself, in registration order.
  const std::vector<PropertyInfo>& OwnProperties() const { return properties_; }
  // Every property, the base's first, each level in registration order; a property of the same
  // name further down hides the base's.
  std::vector<const PropertyInfo*> Properties() const;
  // By name, this type's first, then up the bases; null when none has it.
  const PropertyInfo* FindProperty(std::string_view name) const;

  // Get and set on an instance of this type (a pointer to its C++ type). A property of another
  // type's throws std::invalid_argument.
  Result<PropertyValue> Get(const void* instance, std::string_view property) const;
  PropertyValue Get(const void* instance, const PropertyInfo& property) const;
  Status Set(void* instance, std::string_view property, const PropertyValue& value) const;
  Status Set(void* instance, const PropertyInfo& property, const PropertyValue& value) const;

 private:
  friend class TypeRegistry;
  template <class>
  friend class TypeBuilder;

  TypeInfo(const TypeRegistry& registry, std::string name, std::type_index cpp_type)
      : registry_(&registry), name_(std::move(name)), cpp_type_(cpp_type) {}

  const PropertyInfo* FindOwnProperty(std::string_view name) const;
  void* OwnerInstance(void* instance, const PropertyInfo& property) const;

  const TypeRegistry* registry_;
  std::string name_;
  std::type_index cpp_type_;
  std::optional<std::type_index> base_type_;
  void* (*to_base_)(void*) = nullptr;
  mutable std::atomic<const TypeInfo*> base_{nullptr};
  std::function<std::shared_ptr<void>()> factory_;
  Object* (*to_object_)(void*) = nullptr;
  void* (*from_object_)(Object*) = nullptr;
  std::vector<PropertyInfo> properties_;
};

// A registered enum type: its name and its named values in registration order.
class EnumInfo {
 public:
  using Entry = std::pair<std::string, std::int64_t>;

  const std::string& name() const { return name_; }
  std::type_index cpp_type() const { return cpp_type_; }
  const std::vector<Entry>& values() const { return values_; }

  std::optional<std::int64_t> ValueOf(std::string_view name) const;
  // The first name registered for the value, or null.
  const std::string* NameOf(std::int64_t value) const;

 private:
  friend class TypeRegistry;
  template <class>
  friend class EnumBuilder;

  EnumInfo(std::string name, std::type_index cpp_type)
      : name_(std::move(name)), cpp_type_(cpp_type) {}

  std::string name_;
  std::type_index cpp_type_;
  std::vector<Entry> values_;
};

namespace detail {
// Sets a value that is already of the property's exact type (as TypeRegistry::Convert returns it),
// without converting it again; the JSON record reader's second step.
struct PropertyAccess {
  static void Assign(const PropertyInfo& property, void* instance, const PropertyValue& exact) {
    property.setter_(instance, exact);
  }
};
}  // namespace detail

}  // namespace rt
