#pragma once

#include <functional>
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/lua/class_info.h"
#include "runtime/lua/invoker.h"
#include "runtime/lua/registered_properties.h"
#include "runtime/types/type_registry.h"

namespace rt::lua {

// Names and values of an enum as Lua sees it: a table of name -> integer.
using EnumEntries = std::vector<std::pair<std::string, lua_Integer>>;

// Every member one registration gives a class, with the native types erased.
struct ClassSpec {
  std::string name;  // dotted Lua path of the class table: "Tessary.LuaType.IntList"
  ClassInfo* info = nullptr;
  lua_CFunction collect = nullptr;  // destroys what a userdata of the class holds
  Overloads constructors;
  std::map<std::string, Overloads> methods;
  std::map<std::string, Overloads> getters;
  std::map<std::string, Overloads> setters;
  std::map<std::string, Overloads> statics;
  std::map<std::string, Overloads> static_getters;
  std::map<std::string, Overloads> static_setters;
  std::map<std::string, Overloads> metamethods;
  std::vector<std::pair<std::string, EnumEntries>> enums;
  std::vector<std::pair<std::string, std::function<void(lua_State*)>>> constants;
  std::vector<std::pair<std::string, lua_CFunction>> raw_statics;
  std::string error;  // why the class cannot be registered; RegisterClass then logs it
};

// Builds the class's metatable and class table in L from `spec`. A class registered again gets the
// new members added. A base class must be registered first; its members (as registered so far)
// are copied in, then overridden by the class's own. A registration that fails is logged and
// gives false.
bool RegisterClass(lua_State* L, ClassSpec spec);

// Sets a table of name -> integer at a dotted global path ("Tessary.LoadState"); false (logged)
// when the path runs through a value that is no table.
bool RegisterEnum(lua_State* L, const std::string& path, const EnumEntries& entries);

template <class S>
int CollectBoxStorage(lua_State* L) {
  BoxStorage<S>(static_cast<Box*>(lua_touserdata(L, 1)))->~S();
  return 0;
}

// Exposes the C++ class T to Lua:
//   Class<IntList>("Tessary.LuaType.IntList")
//       .Constructor<>()
//       .Method("AddItem", &IntList::AddItem)
//       .Property("Count", &IntList::Count)
//       .Register(L);
// Instances are userdata: value types (kValueType<T>) hold a copy, other classes a shared owner.
// Methods are called with ':' and may be overloaded (register the same name again); a free
// function or lambda whose first parameter is the class is an extension method. Properties read
// and write as fields. Statics, static properties, constants, enums and constructors ("New", or
// calling the class table) live in the class table.
template <class T>
class Class {
 public:
  explicit Class(std::string lua_name) {
    spec_.name = std::move(lua_name);
    spec_.info = &ClassOf<T>();
    if constexpr (kEngineClass<T>) {
      spec_.collect = CollectBoxStorage<Ref<Object>>;
      AddEngineClass(typeid(T), *spec_.info,
                     [](Object* object) -> void* { return static_cast<T*>(object); });
    } else if constexpr (!kValueType<T>) {
      spec_.collect = CollectBoxStorage<std::shared_ptr<void>>;
    } else if constexpr (!std::is_trivially_destructible_v<T>) {
      spec_.collect = CollectBoxStorage<T>;
    }
    spec_.constructors.name = ShortName() + ".New";
  }

  template <class B>
  Class& Base() {
    static_assert(std::is_base_of_v<B, T> && kValueType<B> == kValueType<T> &&
                  kEngineClass<B> == kEngineClass<T>);
    spec_.info->base = &ClassOf<B>();
    spec_.info->to_base = [](void* object) -> void* {
      return static_cast<B*>(static_cast<T*>(object));
    };
    return *this;
  }

  template <class... A>
  Class& Constructor() {
    if constexpr (kValueType<T>)
      spec_.constructors.invokers.push_back(MakeInvoker([](A... args) { return T(args...); }));
    else
      spec_.constructors.invokers.push_back(
          MakeInvoker([](A... args) { return std::make_shared<T>(args...); }));
    return *this;
  }

  template <class F>
  Class& Method(const std::string& name, F function) {
    Add(spec_.methods, name, MakeMethodInvoker(std::move(function)));
    return *this;
  }

  template <class F>
  Class& Static(const std::string& name, F function) {
    Add(spec_.statics, name, MakeInvoker(std::move(function)));
    return *this;
  }

  template <class G>
  Class& Property(const std::string& name, G get) {
    Add(spec_.getters, name, MakeMethodInvoker(std::move(get)));
    return *this;
  }

  template <class G, class S>
  Class& Property(const std::string& name, G get, S set) {
    Add(spec_.getters, name, MakeMethodInvoker(std::move(get)));
    Add(spec_.setters, name, MakeMethodInvoker(std::move(set)));
    return *this;
  }

  // A data member, readable and writable as a field.
  template <class M>
  Class& Field(const std::string& name, M T::*member) {
    return Property(
        name, [member](const T& self) -> M { return self.*member; },
        [member](T& self, const M& value) { self.*member = value; });
  }

  template <class G>
  Class& StaticProperty(const std::string& name, G get) {
    Add(spec_.static_getters, name, MakeInvoker(std::move(get)));
    return *this;
  }

  template <class G, class S>
  Class& StaticProperty(const std::string& name, G get, S set) {
    Add(spec_.static_getters, name, MakeInvoker(std::move(get)));
    Add(spec_.static_setters, name, MakeInvoker(std::move(set)));
    return *this;
  }

  template <class V>
  Class& Constant(const std::string& name, V value) {
    spec_.constants.emplace_back(
        name, [value = std::move(value)](lua_State* L) { Stack<V>::Push(L, value); });
    return *this;
  }

  Class& Enum(const std::string& name, EnumEntries entries) {
    spec_.enums.emplace_back(name, std::move(entries));
    return *this;
  }

  // A static function that reads its own Lua arguments (variable argument lists). It must turn
  // C++ exceptions into Lua errors itself (CallNative).
  Class& RawStatic(const std::string& name, lua_CFunction function) {
    spec_.raw_statics.emplace_back(name, function);
    return *this;
  }

  // Every property `registry` has for T (its bases' included), as fields: read-only ones cannot
  // be set. Values go to Lua as PushPropertyValue gives them and come back through the
  // registry's conversions, so a wrong value is a Lua error naming the property. T must be
  // registered there.
  Class& PropertiesFromRegistry(const TypeRegistry& registry = TypeRegistry::Global()) {
    const TypeInfo* type = registry.Find<T>();
    if (type == nullptr) {
      spec_.error = registry.NameOf(typeid(T)) + " is not a registered type";
      return *this;
    }
    for (const PropertyInfo* property : type->Properties()) {
      Add(spec_.getters, property->name(), MakeRegisteredGetter(*spec_.info, *type, *property));
      if (!property->IsReadOnly())
        Add(spec_.setters, property->name(), MakeRegisteredSetter(*spec_.info, *type, *property));
    }
    return *this;
  }

  // A metamethod ("__add", "__eq", "__tostring", ...), overloadable like a method.
  template <class F>
  Class& Meta(const std::string& event, F function) {
    Overloads& overloads = Add(spec_.metamethods, event, MakeInvoker(std::move(function)));
    overloads.unary = event == "__unm" || event == "__len" || event == "__bnot";
    return *this;
  }

  bool Register(lua_State* L) { return RegisterClass(L, std::move(spec_)); }

 private:
  std::string ShortName() const { return spec_.name.substr(spec_.name.rfind('.') + 1); }

  Overloads& Add(std::map<std::string, Overloads>& table, const std::string& name,
                 std::unique_ptr<Invoker> invoker) {
    Overloads& overloads = table[name];
    if (overloads.name.empty()) overloads.name = ShortName() + "." + name;
    overloads.invokers.push_back(std::move(invoker));
    return overloads;
  }

  ClassSpec spec_;
};

}  // namespace rt::lua
