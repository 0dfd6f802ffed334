#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "runtime/core/object.h"
#include "runtime/core/status.h"
#include "runtime/types/property_value.h"
#include "runtime/types/type_info.h"
#include "runtime/types/value_traits.h"

namespace rt {

template <class E>
class EnumBuilder;

// The one description of every engine, component and record type of the system: name, base,
// factory and properties, registered once. The Lua binding builds its classes from it, and every
// JSON reader fills records through it.
//
// Registration, from explicit Register...Types() calls at start-up or from static initialisers:
//
//   rt::TypeRegistry::Register<PathConfig>("Quillory.PathConfig")
//       .Base<BasicConfig>()
//       .Factory()
//       .Property("speed", &PathConfig::speed)
//       .Property("name", &PathConfig::name, &PathConfig::SetName)
//       .ReadOnly("length", &PathConfig::Length);
//
// A type becomes visible when its builder ends (at the end of that statement), complete; bases
// and the types of nested records are found by C++ type when used, so the order of registration
// does not matter. Registering a name or a C++ type twice throws std::logic_error. Lookups are
// safe from any thread.
class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // The process's registry; usable from static initialisers, never destroyed.
  static TypeRegistry& Global();

  template <class T>
  static TypeBuilder<T> Register(std::string name) {
    return Global().Add<T>(std::move(name));
  }
  template <class E>
  static EnumBuilder<E> RegisterEnum(std::string name) {
    return Global().AddEnum<E>(std::move(name));
  }

  // Registration in this registry (Register and RegisterEnum use the process's).
  template <class T>
  TypeBuilder<T> Add(std::string name);
  template <class E>
  EnumBuilder<E> AddEnum(std::string name);

  // Null when nothing of that name or C++ type is registered.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(typeid(T));
  }
  const EnumInfo* FindEnum(std::string_view name) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  template <class E>
  const EnumInfo* FindEnum() const {
    return FindEnum(typeid(E));
  }

  // The registered type of an instance, and the instance as a pointer to that type's C++ type:
  // for a polymorphic type its dynamic type when that is registered, else its static type; an
  // error when neither is registered.
  template <class T>
  Result<std::pair<const TypeInfo*, const void*>> Bind(const T& instance) const {
    if constexpr (std::is_polymorphic_v<T>) {
      if (const TypeInfo* dynamic = Find(typeid(instance))) {
        return std::pair<const TypeInfo*, const void*>(dynamic,
                                                       dynamic_cast<const void*>(&instance));
      }
    }
    if (const TypeInfo* type = Find(typeid(T))) {
      return std::pair<const TypeInfo*, const void*>(type, &instance);
    }
    return NotRegistered(typeid(T));
  }
  // Get and set by property name on an instance of a registered type (see Bind).
  template <class T>
  Result<PropertyValue> Get(const T& instance, std::string_view property) const;
  template <class T>
  requires(!std::is_const_v<T>) Status
      Set(T& instance, std::string_view property, const PropertyValue& value)
  const;

  // value as the exact kind and type of `type`: numbers convert between the number kinds when
  // they fit (an integer kind takes integral values only); an enum takes its own values, their
  // names and their numbers; a list converts each element; a record must be of the type; an
  // object reference must be none or an object of the referenced type. Errors name `path`.
  Result<PropertyValue> Convert(const PropertyValue& value, const ValueType& type,
                                const ValuePath& path = {}) const;

  // "a number", "an integer", "a Vector3", "a list", "a Quillory.PathConfig record",
  // "a reference to rt.Transform", "a name or value of Quillory.FlyType"...
  std::string Describe(const ValueType& type) const;
  // The registered name of a type or enum, else its demangled C++ name.
  std::string NameOf(std::type_index type) const;
  // "<C++ name> is not a registered type".
  static Status NotRegistered(std::type_index type);

 private:
  template <class>
  friend class TypeBuilder;
  template <class>
  friend class EnumBuilder;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  template <class Info>
  struct Table {
    // A null entry is reserved by a builder that has not ended yet.
    std::unordered_map<std::type_index, std::unique_ptr<Info>> by_type;
    std::unordered_map<std::string, std::type_index, NameHash, std::equal_to<>> by_name;
  };

  // Throws std::logic_error when the name or the C++ type is taken.
  void Reserve(const std::string& name, std::type_index type, bool is_enum);
  void Commit(std::unique_ptr<TypeInfo> info);
  void Commit(std::unique_ptr<EnumInfo> info);
  void Cancel(const std::string& name, std::type_index type, bool is_enum);

  mutable std::shared_mutex mutex_;
  Table<TypeInfo> types_;
  Table<EnumInfo> enums_;
};

// Describes one type; returned by TypeRegistry::Register and Add. Commits the type when it ends,
// unless it ends by an exception (then the type stays unregistered).
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(const TypeBuilder&) = delete;
  TypeBuilder& operator=(const TypeBuilder&) = delete;
  ~TypeBuilder() {
    if (std::uncaught_exceptions() > exceptions_) {
      registry_.Cancel(info_->name(), info_->cpp_type(), false);
    } else {
      registry_.Commit(std::move(info_));
    }
  }

  // B must be a base class of T, registered by its own entry.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
    info_->base_type_ = typeid(B);
    info_->to_base_ = [](void* instance) -> void* {
      return static_cast<B*>(static_cast<T*>(instance));
    };
    return *this;
  }

  // Instances made with std::make_shared<T>().
  TypeBuilder& Factory() {
    static_assert(std::is_default_constructible_v<T>, "T needs a default constructor");
    info_->factory_ = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    return *this;
  }
  // Instances made by make(), which returns a std::shared_ptr to a T.
  template <class F>
  TypeBuilder& Factory(F make) {
    info_->factory_ = [make] { return std::shared_ptr<void>(std::shared_ptr<T>(make())); };
    return *this;
  }

  // A data member of T (or of a base of T), read and written directly.
  template <class C, class M>
  requires(!std::is_function_v<M> &&
           std::is_base_of_v<C, T>) TypeBuilder& Property(std::string name, M C::*field) {
    return Add(
        std::move(name), detail::DescribeValue<M>(),
        [field](const void* instance) {
          return detail::ToValue<M>(static_cast<const T*>(instance)->*field);
        },
        [field](void* instance, const PropertyValue& value) {
          static_cast<T*>(instance)->*field = detail::FromValue<M>(value);
        });
  }

  // A property read by getter(const T&) and written by setter(T&, value): member functions
  // (`&T::speed`, `&T::SetSpeed`) or callables. The value type is the getter's result type.
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using R = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
    static_assert(std::is_invocable_v<S&, T&, R>, "the setter must take the getter's type");
    return Add(
        std::move(name), detail::DescribeValue<R>(),
        [getter](const void* instance) {
          return detail::ToValue<R>(std::invoke(getter, *static_cast<const T*>(instance)));
        },
        [setter](void* instance, const PropertyValue& value) {
          std::invoke(setter, *static_cast<T*>(instance), detail::FromValue<R>(value));
        });
  }

  // A property read by getter(const T&) that cannot be set.
  template <class G>
  TypeBuilder& ReadOnly(std::string name, G getter) {
    using R = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
    return Add(
        std::move(name), detail::DescribeValue<R>(),
        [getter](const void* instance) {
          return detail::ToValue<R>(std::invoke(getter, *static_cast<const T*>(instance)));
        },
        nullptr);
  }

 private:
  friend class TypeRegistry;

  TypeBuilder(TypeRegistry& registry, std::unique_ptr<TypeInfo> info)
      : registry_(registry), info_(std::move(info)) {}

  // Throws std::logic_error when the type already has a property of that name.
  TypeBuilder& Add(std::string name, ValueType type, PropertyInfo::Getter getter,
                   PropertyInfo::Setter setter) {
    if (name.empty() || info_->FindOwnProperty(name)) {
      throw std::logic_error(info_->name() + ": property name '" + name +
                             "' is empty or already registered");
    }
    info_->properties_.emplace_back(std::move(name), std::move(type), std::move(getter),
                                    std::move(setter), *info_);
    return *this;
  }

  TypeRegistry& registry_;
  std::unique_ptr<TypeInfo> info_;
  int exceptions_ = std::uncaught_exceptions();
};

// Describes one enum type; returned by TypeRegistry::RegisterEnum and AddEnum. Commits like
// TypeBuilder.
template <class E>
class EnumBuilder {
 public:
  EnumBuilder(const EnumBuilder&) = delete;
  EnumBuilder& operator=(const EnumBuilder&) = delete;
  ~EnumBuilder() {
    if (std::uncaught_exceptions() > exceptions_) {
      registry_.Cancel(info_->name(), info_->cpp_type(), true);
    } else {
      registry_.Commit(std::move(info_));
    }
  }

  // Throws std::logic_error when the name is empty or already registered for this enum.
  EnumBuilder& Value(std::string name, E value) {
    if (name.empty() || info_->ValueOf(name)) {
      throw std::logic_error(info_->name() + ": value name '" + name +
                             "' is empty or already registered");
    }
    info_->values_.emplace_back(std::move(name), static_cast<std::int64_t>(value));
    return *this;
  }

 private:
  friend class TypeRegistry;

  EnumBuilder(TypeRegistry& registry, std::unique_ptr<EnumInfo> info)
      : registry_(registry), info_(std::move(info)) {}

  TypeRegistry& registry_;
  std::unique_ptr<EnumInfo> info_;
  int exceptions_ = std::uncaught_exceptions();
};

template <class T>
TypeBuilder<T> TypeRegistry::Add(std::string name) {
  static_assert(std::is_class_v<T>, "only classes are registered as types");
  std::unique_ptr<TypeInfo> info(new TypeInfo(*this, std::move(name), typeid(T)));
  if constexpr (std::is_base_of_v<Object, T>) {
    info->to_object_ = [](void* instance) -> Object* { return static_cast<T*>(instance); };
    info->from_object_ = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
  }
  Reserve(info->name(), typeid(T), false);
  return TypeBuilder<T>(*this, std::move(info));
}

template <class E>
EnumBuilder<E> TypeRegistry::AddEnum(std::string name) {
  static_assert(std::is_enum_v<E>, "only enums are registered as enum types");
  std::unique_ptr<EnumInfo> info(new EnumInfo(std::move(name), typeid(E)));
  Reserve(info->name(), typeid(E), true);
  return EnumBuilder<E>(*this, std::move(info));
}

template <class T>
Result<PropertyValue> TypeRegistry::Get(const T& instance, std::string_view property) const {
  auto bound = Bind(instance);
  if (!bound) return bound.status();
  return bound->first->Get(bound->second, property);
}

template <class T>
requires(!std::is_const_v<T>) Status TypeRegistry::Set(T& instance, std::string_view property,
                                                       const PropertyValue& value)
const {
  auto bound = Bind(instance);
  if (!bound) return bound.status();
  return bound->first->Set(const_cast<void*>(bound->second), property, value);
}

}  // namespace rt
