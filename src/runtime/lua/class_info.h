#pragma once

#include <cstddef>
#include <lua.hpp>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "runtime/core/object.h"
#include "runtime/lua/value_types.h"

namespace rt::lua {

// How the userdata of a class keeps its object.
enum class Holding {
  Value,   // a copy, inside the userdata (vectors, colours)
  Shared,  // a std::shared_ptr<void> owner, empty for objects Lua does not own
  Engine,  // an rt::Ref<rt::Object>; the object reads as gone once destroyed
};

// A C++ class exposed to Lua. One per class for the process; each Lua state keeps the class's
// metatable in its registry, keyed by the address of this record.
struct ClassInfo {
  std::string name;      // the Lua name, set when the class is registered
  const char* cpp_name;  // for messages about classes not registered yet
  Holding holding;
  const std::type_info* cpp_type = nullptr;
  const ClassInfo* base = nullptr;
  void* (*to_base)(void*) = nullptr;  // converts a pointer to this class to one to `base`
  // Engine classes: the object as a pointer to this class when its dynamic type is one, else null.
  void* (*from_object)(Object*) = nullptr;

  const char* DisplayName() const { return name.empty() ? cpp_name : name.c_str(); }
};

template <class T>
inline constexpr bool kEngineClass = std::is_base_of_v<Object, T>;

template <class T>
ClassInfo MakeClassInfo() {
  ClassInfo info{{},
                 typeid(T).name(),
                 kValueType<T>     ? Holding::Value
                 : kEngineClass<T> ? Holding::Engine
                                   : Holding::Shared,
                 &typeid(T)};
  if constexpr (kEngineClass<T>)
    info.from_object = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
  return info;
}

template <class T>
ClassInfo& ClassOf() {
  static_assert(std::is_same_v<T, std::remove_cv_t<T>>);
  static ClassInfo info = MakeClassInfo<T>();
  return info;
}

// The head of a bound object's userdata. What keeps the object (its value, its shared owner or
// its engine reference) follows at kBoxStorage.
struct Box {
  void* object;  // the object, as a pointer to its class
};
inline constexpr std::size_t kBoxStorage = sizeof(Box);

template <class S>
S* BoxStorage(Box* box) {
  // Lua aligns userdata blocks for pointers and numbers only.
  static_assert(alignof(S) <= alignof(void*));
  return std::launder(reinterpret_cast<S*>(reinterpret_cast<char*>(box) + kBoxStorage));
}

// Match scores of a Lua value for a native parameter: 0 cannot convert; higher is closer.
inline constexpr int kNoMatch = 0;
inline constexpr int kLooseMatch = 1;
inline constexpr int kNearMatch = 2;
inline constexpr int kExactMatch = 3;

// The class of the bound object at `index`, or null when the value is no bound object.
const ClassInfo* ClassAt(lua_State* L, int index);

// The bound object at `index` as a pointer to `target`, or null when the value is no bound object
// of `target` or a class derived from it. Engine objects also convert by their dynamic C++ type,
// so an engine class registered without its bases still reaches functions taking a base.
// `*score` (when given) is kExactMatch for `target` itself, kNearMatch for a derived class.
void* ToObject(lua_State* L, int index, const ClassInfo& target, int* score = nullptr);

// As ToObject, raising a Lua argument error instead of returning null.
void* CheckObject(lua_State* L, int index, const ClassInfo& target);

// Pushes the metatable of `cls`; raises a Lua error when `cls` is not registered in L.
void PushClassMetatable(lua_State* L, const ClassInfo& cls);

// Pushes a new userdata of `cls` with `storage` bytes after its box, without metatable yet; the
// caller constructs the storage and then calls FinishBox.
Box* NewBox(lua_State* L, std::size_t storage);
// Gives the userdata on top the metatable of `cls`, which lies just below it; leaves the userdata.
void FinishBox(lua_State* L);

// Pushes a copy of a value-type instance.
template <class T>
void PushValue(lua_State* L, T&& value) {
  using V = std::remove_cvref_t<T>;
  static_assert(kValueType<V>);
  PushClassMetatable(L, ClassOf<V>());
  Box* box = NewBox(L, sizeof(V));
  box->object = new (BoxStorage<V>(box)) V(std::forward<T>(value));
  FinishBox(L);
}

// Pushes an object shared with native code, as an instance of `cls`; null pushes nil.
void PushShared(lua_State* L, const ClassInfo& cls, std::shared_ptr<void> object);

// The shared owner of the bound object at `index` when it is shared (not a value or an engine
// object), else null.
const std::shared_ptr<void>* SharedOwnerAt(lua_State* L, int index);

// Pushes an engine object: nil when it is null or destroyed; otherwise the userdata Lua already
// has for it, or a new one of the object's own class when that is registered in L (else of
// `cls`, which `as_class` points to the object as).
void PushEngineObject(lua_State* L, const ClassInfo& cls, void* as_class, Object* object);

// Lets PushEngineObject find `cls` from an object whose dynamic type is `type`.
void AddEngineClass(const std::type_info& type, const ClassInfo& cls,
                    void* (*from_object)(Object*));

}  // namespace rt::lua
