#pragma once

#include <cstdint>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/lua/class_info.h"

namespace rt::lua {

// Conversions between C++ values and Lua values. Each Stack<T> has
//   Push(L, value)  pushes the value;
//   Score(L, index) how well the Lua value at index converts (kNoMatch .. kExactMatch), used to
//                   pick among overloads;
//   Get(L, index)   the converted value, raising a Lua argument error when it does not convert.
// The primary template covers bound classes: value types by copy, others by reference.
template <class T, class Enable = void>
struct Stack {
  static_assert(std::is_class_v<T>, "no Lua conversion for this type");
  static constexpr bool kBoundClass = true;
  // Converts by the userdata's class alone (ToObject), as Score and Get below do.
  static constexpr bool kByClass = true;

  static_assert(!kEngineClass<T> || !kValueType<T>);

  static void Push(lua_State* L, const T& value) {
    static_assert(!kEngineClass<T>, "engine objects reach Lua through rt::Ref or pointers");
    if constexpr (kValueType<T>)
      PushValue(L, value);
    else
      PushShared(L, ClassOf<T>(), std::make_shared<T>(value));
  }
  static void Push(lua_State* L, T&& value) {
    static_assert(!kEngineClass<T>, "engine objects reach Lua through rt::Ref or pointers");
    if constexpr (kValueType<T>)
      PushValue(L, std::move(value));
    else
      PushShared(L, ClassOf<T>(), std::make_shared<T>(std::move(value)));
  }
  static int Score(lua_State* L, int index) {
    int score = kNoMatch;
    ToObject(L, index, ClassOf<T>(), &score);
    return score;
  }
  static T& Get(lua_State* L, int index) {
    return *static_cast<T*>(CheckObject(L, index, ClassOf<T>()));
  }
};

template <class T>
concept BoundClass = requires {
  Stack<T>::kBoundClass;
};

// Pushes a pointer to an object of a bound class: engine objects as engine objects, others
// without owning them.
template <class T>
void PushPointer(lua_State* L, T* object) {
  using Class = std::remove_cv_t<T>;
  auto* mutable_object = const_cast<Class*>(object);
  if constexpr (kEngineClass<Class>)
    PushEngineObject(L, ClassOf<Class>(), mutable_object, mutable_object);
  else
    PushShared(L, ClassOf<Class>(), std::shared_ptr<void>(std::shared_ptr<void>(), mutable_object));
}

// Pointers to bound classes: null is nil; a pushed pointer does not own its object.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
  using Class = std::remove_cv_t<T>;
  static void Push(lua_State* L, T* object) { PushPointer(L, object); }
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    return Stack<Class>::Score(L, index);
  }
  static T* Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return nullptr;
    return static_cast<T*>(CheckObject(L, index, ClassOf<Class>()));
  }
};

// Shared objects: null is nil; Get shares ownership with the Lua value.
template <class T>
struct Stack<std::shared_ptr<T>> {
  using Class = std::remove_cv_t<T>;
  static void Push(lua_State* L, const std::shared_ptr<T>& object) {
    if constexpr (kEngineClass<Class>)
      PushPointer(L, object.get());
    else
      PushShared(L, ClassOf<Class>(), std::const_pointer_cast<Class>(object));
  }
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    return SharedOwnerAt(L, index) != nullptr ? Stack<Class>::Score(L, index) : kNoMatch;
  }
  static std::shared_ptr<T> Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return nullptr;
    const std::shared_ptr<void>* owner = SharedOwnerAt(L, index);
    if (owner == nullptr) luaL_typeerror(L, index, ClassOf<Class>().DisplayName());
    return std::shared_ptr<T>(*owner, static_cast<T*>(CheckObject(L, index, ClassOf<Class>())));
  }
};

// Engine objects: an empty or destroyed reference is nil, and a destroyed object taken from
// Lua is an empty reference. Lua holds its objects strongly; destroying one still empties every
// reference to it.
template <class T>
struct Stack<Ref<T>> {
  static void Push(lua_State* L, const Ref<T>& ref) { PushPointer(L, ref.get()); }
  static int Score(lua_State* L, int index) {
    if (lua_isnil(L, index)) return kLooseMatch;
    const ClassInfo* cls = ClassAt(L, index);
    if (cls != nullptr && cls->holding == Holding::Engine &&
        !*BoxStorage<Ref<Object>>(static_cast<Box*>(lua_touserdata(L, index))))
      return kLooseMatch;
    return Stack<T>::Score(L, index);
  }
  static Ref<T> Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return Ref<T>();
    if (void* object = ToObject(L, index, ClassOf<T>())) return Ref<T>(static_cast<T*>(object));
    if (Score(L, index) == kLooseMatch) return Ref<T>();
    luaL_typeerror(L, index, ClassOf<T>().DisplayName());
    return Ref<T>();
  }
};

template <>
struct Stack<bool> {
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
  static int Score(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TBOOLEAN ? kExactMatch : kNoMatch;
  }
  static bool Get(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TBOOLEAN);
    return lua_toboolean(L, index) != 0;
  }
};

// Integers: a Lua integer, or a float with an integral value, within the type's range.
template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
  static int Score(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) return kNoMatch;
    int is_integer = 0;
    const lua_Integer value = lua_tointegerx(L, index, &is_integer);
    if (!is_integer || !InRange(value)) return kNoMatch;
    return lua_isinteger(L, index) ? kExactMatch : kLooseMatch;
  }
  static T Get(lua_State* L, int index) {
    const lua_Integer value = luaL_checkinteger(L, index);
    if (!InRange(value)) luaL_argerror(L, index, "integer out of range");
    return static_cast<T>(value);
  }

 private:
  static bool InRange(lua_Integer value) {
    if constexpr (sizeof(T) >= sizeof(lua_Integer)) {
      return true;  // 64-bit types take every Lua integer (unsigned ones wrap)
    } else if constexpr (std::is_signed_v<T>) {
      return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    } else {
      return value >= 0 && static_cast<std::uint64_t>(value) <= std::numeric_limits<T>::max();
    }
  }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static int Score(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) return kNoMatch;
    return lua_isinteger(L, index) ? kNearMatch : kExactMatch;
  }
  static T Get(lua_State* L, int index) { return static_cast<T>(luaL_checknumber(L, index)); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Underlying = std::underlying_type_t<T>;
  static void Push(lua_State* L, T value) { Stack<Underlying>::Push(L, Underlying(value)); }
  static int Score(lua_State* L, int index) { return Stack<Underlying>::Score(L, index); }
  static T Get(lua_State* L, int index) { return T(Stack<Underlying>::Get(L, index)); }
};

// Text: Lua strings only (numbers are not taken as text, to keep overloads apart).
template <>
struct Stack<std::string> {
  static void Push(lua_State* L, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
  }
  static int Score(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? kExactMatch : kNoMatch;
  }
  static std::string Get(lua_State* L, int index) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, index, &length);
    return std::string(text, length);
  }
};

// A view into a Lua string; valid while that string stays on the stack.
template <>
struct Stack<std::string_view> {
  static void Push(lua_State* L, std::string_view value) {
    lua_pushlstring(L, value.data(), value.size());
  }
  static int Score(lua_State* L, int index) { return Stack<std::string>::Score(L, index); }
  static std::string_view Get(lua_State* L, int index) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, index, &length);
    return std::string_view(text, length);
  }
};

template <>
struct Stack<const char*> {
  static void Push(lua_State* L, const char* value) {
    if (value == nullptr)
      lua_pushnil(L);
    else
      lua_pushstring(L, value);
  }
  static int Score(lua_State* L, int index) { return Stack<std::string>::Score(L, index); }
  static const char* Get(lua_State* L, int index) { return luaL_checkstring(L, index); }
};

// Byte arrays travel as Lua strings.
template <>
struct Stack<std::vector<std::uint8_t>> {
  static void Push(lua_State* L, const std::vector<std::uint8_t>& bytes) {
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static int Score(lua_State* L, int index) { return Stack<std::string>::Score(L, index); }
  static std::vector<std::uint8_t> Get(lua_State* L, int index) {
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(luaL_checklstring(L, index, &length));
    return std::vector<std::uint8_t>(bytes, bytes + length);
  }
};

// Nothing is nil.
template <class T>
struct Stack<std::optional<T>> {
  static void Push(lua_State* L, const std::optional<T>& value) {
    if (value)
      Stack<T>::Push(L, *value);
    else
      lua_pushnil(L);
  }
  static int Score(lua_State* L, int index) {
    return lua_isnil(L, index) ? kNearMatch : Stack<T>::Score(L, index);
  }
  static std::optional<T> Get(lua_State* L, int index) {
    if (lua_isnil(L, index)) return std::nullopt;
    return Stack<T>::Get(L, index);
  }
};

}  // namespace rt::lua
