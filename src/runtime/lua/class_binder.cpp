#include "runtime/lua/class_binder.h"

#include "runtime/lua/class_keys.h"
#include "runtime/lua/protected_call.h"
#include "runtime/lua/stack_guard.h"

namespace rt::lua {
namespace {

// Instance __index; upvalues: methods, getters.
int InstanceIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TNIL) return 0;
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

[[noreturn]] void RaiseMemberError(lua_State* L, const char* format) {
  lua_pushvalue(L, 2);
  const char* key = luaL_tolstring(L, -1, nullptr);
  luaL_error(L, format, key, lua_tostring(L, lua_upvalueindex(3)));
  __builtin_unreachable();
}

// Instance __newindex; upvalues: setters, getters, class name.
int InstanceNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
  }
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL)
    RaiseMemberError(L, "property '%s' of '%s' is read-only");
  RaiseMemberError(L, "'%s' is not a member of '%s'");
}

// Class-table __index; upvalues: static getters, instance methods (so that
// Class.Method(object, ...) works as object:Method(...) does).
int StaticIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TNIL) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    return 1;
  }
  lua_call(L, 0, 1);
  return 1;
}

// Class-table __newindex; upvalues: static setters, static getters, class name. Keys that name
// no static property are stored in the class table as for any table.
int StaticNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
    lua_pushvalue(L, 3);
    lua_call(L, 1, 0);
    return 0;
  }
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL)
    RaiseMemberError(L, "property '%s' of '%s' is read-only");
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

// The object as a pointer to the root of its class chain, so that two userdata of one object
// compare equal whatever class they were pushed as.
const void* RootObject(lua_State* L, int index) {
  const ClassInfo* cls = ClassAt(L, index);
  if (cls == nullptr) return nullptr;
  void* object = static_cast<Box*>(lua_touserdata(L, index))->object;
  for (; cls->base != nullptr; cls = cls->base) object = cls->to_base(object);
  return object;
}

int SharedEquals(lua_State* L) {
  const void* a = RootObject(L, 1);
  lua_pushboolean(L, a != nullptr && a == RootObject(L, 2));
  return 1;
}

// Engine objects compare as references do: equal when they are the same live object, or when
// both are gone.
int EngineEquals(lua_State* L) {
  const ClassInfo* a = ClassAt(L, 1);
  const ClassInfo* b = ClassAt(L, 2);
  if (a == nullptr || b == nullptr || a->holding != Holding::Engine ||
      b->holding != Holding::Engine) {
    lua_pushboolean(L, 0);
    return 1;
  }
  const Ref<Object>& ra = *BoxStorage<Ref<Object>>(static_cast<Box*>(lua_touserdata(L, 1)));
  const Ref<Object>& rb = *BoxStorage<Ref<Object>>(static_cast<Box*>(lua_touserdata(L, 2)));
  lua_pushboolean(L, ra == rb);
  return 1;
}

// Default __tostring; upvalue: class name.
int DefaultToString(lua_State* L) {
  lua_pushfstring(L, "%s: %p", lua_tostring(L, lua_upvalueindex(1)), RootObject(L, 1));
  return 1;
}

// Pushes the table stored at `key` in the table at `owner`, creating it when missing.
void PushOwnedTable(lua_State* L, int owner, const void* key) {
  if (lua_rawgetp(L, owner, key) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, owner, key);
}

void CopyEntries(lua_State* L, int from, int to) {
  lua_pushnil(L);
  while (lua_next(L, from)) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, to);
  }
}

void SetOverloads(lua_State* L, int table, std::map<std::string, Overloads>& members) {
  for (auto& [name, overloads] : members) {
    PushOverloads(L, std::move(overloads));
    lua_setfield(L, table, name.c_str());
  }
}

// Pushes the metatable of spec.info, creating it (with its base's members copied in) when the
// class is new to L.
void PushMetatable(lua_State* L, const ClassSpec& spec) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, spec.info) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  const int metatable = lua_gettop(L);
  lua_pushstring(L, spec.name.c_str());
  lua_setfield(L, metatable, "__name");
  lua_pushlightuserdata(L, spec.info);
  lua_rawsetp(L, metatable, &kClassKey);
  PushOwnedTable(L, metatable, &kMethodsKey);
  PushOwnedTable(L, metatable, &kGettersKey);
  PushOwnedTable(L, metatable, &kSettersKey);
  const int methods = metatable + 1;
  if (spec.info->base != nullptr) {
    PushClassMetatable(L, *spec.info->base);
    const int base = lua_gettop(L);
    const void* keys[] = {&kMethodsKey, &kGettersKey, &kSettersKey};
    for (int i = 0; i < 3; ++i) {
      lua_rawgetp(L, base, keys[i]);
      CopyEntries(L, lua_gettop(L), methods + i);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_pushvalue(L, methods);
  lua_pushvalue(L, methods + 1);
  lua_pushcclosure(L, InstanceIndex, 2);
  lua_setfield(L, metatable, "__index");
  lua_pushvalue(L, methods + 2);
  lua_pushvalue(L, methods + 1);
  lua_pushstring(L, spec.name.c_str());
  lua_pushcclosure(L, InstanceNewIndex, 3);
  lua_setfield(L, metatable, "__newindex");
  lua_settop(L, metatable);
  if (spec.collect != nullptr) {
    lua_pushcfunction(L, spec.collect);
    lua_setfield(L, metatable, "__gc");
  }
  if (spec.info->holding != Holding::Value) {
    lua_pushcfunction(L, spec.info->holding == Holding::Engine ? EngineEquals : SharedEquals);
    lua_setfield(L, metatable, "__eq");
  }
  lua_pushstring(L, spec.name.c_str());
  lua_pushcclosure(L, DefaultToString, 1);
  lua_setfield(L, metatable, "__tostring");
  lua_pushvalue(L, metatable);
  lua_rawsetp(L, LUA_REGISTRYINDEX, spec.info);
}

// Pushes the metatable of the class table at `table`, creating it with its static-property
// handlers and its class (which makes the table usable as a type object) when missing;
// `methods` is the index of the instance methods table.
void PushClassTableMetatable(lua_State* L, int table, const ClassSpec& spec, int methods) {
  if (lua_getmetatable(L, table)) return;
  lua_newtable(L);
  const int metatable = lua_gettop(L);
  lua_pushlightuserdata(L, spec.info);
  lua_rawsetp(L, metatable, &kClassKey);
  PushOwnedTable(L, metatable, &kGettersKey);
  PushOwnedTable(L, metatable, &kSettersKey);
  lua_pushvalue(L, metatable + 1);
  lua_pushvalue(L, methods);
  lua_pushcclosure(L, StaticIndex, 2);
  lua_setfield(L, metatable, "__index");
  lua_pushvalue(L, metatable + 2);
  lua_pushvalue(L, metatable + 1);
  lua_pushstring(L, spec.name.c_str());
  lua_pushcclosure(L, StaticNewIndex, 3);
  lua_setfield(L, metatable, "__newindex");
  lua_settop(L, metatable);
  lua_pushvalue(L, metatable);
  lua_setmetatable(L, table);
}

// Pushes the table at a dotted global path, creating missing tables on the way.
void PushTablePath(lua_State* L, const std::string& path) {
  lua_pushglobaltable(L);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('.', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    const int type = lua_getfield(L, -1, part.c_str());
    if (type == LUA_TNIL) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setfield(L, -3, part.c_str());
    } else if (type != LUA_TTABLE) {
      luaL_error(L, "'%s' in '%s' is not a table", part.c_str(), path.c_str());
    }
    lua_remove(L, -2);
    start = end + 1;
  }
}

// Runs body(L) as a protected Lua call, so that a registration that fails (a base class not
// registered, a path through a value that is no table) is logged instead of ending the process.
template <class F>
bool RunProtected(lua_State* L, F& body) {
  StackGuard guard(L);
  lua_pushcfunction(L, [](lua_State* S) -> int {
    auto* run = static_cast<F*>(lua_touserdata(S, 1));
    lua_pop(S, 1);
    (*run)(S);
    return 0;
  });
  lua_pushlightuserdata(L, &body);
  return ProtectedCall(L, 1, 0);
}

void RegisterClassUnprotected(lua_State* L, ClassSpec& spec) {
  if (!spec.error.empty())
    luaL_error(L, "cannot register '%s': %s", spec.name.c_str(), spec.error.c_str());
  spec.info->name = spec.name;
  PushMetatable(L, spec);
  const int metatable = lua_gettop(L);
  lua_rawgetp(L, metatable, &kMethodsKey);
  SetOverloads(L, metatable + 1, spec.methods);
  lua_rawgetp(L, metatable, &kGettersKey);
  SetOverloads(L, metatable + 2, spec.getters);
  lua_rawgetp(L, metatable, &kSettersKey);
  SetOverloads(L, metatable + 3, spec.setters);
  SetOverloads(L, metatable, spec.metamethods);
  lua_settop(L, metatable + 1);
  const int methods = metatable + 1;

  PushTablePath(L, spec.name);
  const int table = lua_gettop(L);
  PushClassTableMetatable(L, table, spec, methods);
  const int class_metatable = table + 1;
  if (!spec.constructors.invokers.empty()) {
    PushOverloads(L, std::move(spec.constructors));
    PushOverloadsAfterFirst(L);
    lua_setfield(L, class_metatable, "__call");
    lua_setfield(L, table, "New");
  }
  SetOverloads(L, table, spec.statics);
  for (const auto& [name, function] : spec.raw_statics) {
    lua_pushcfunction(L, function);
    lua_setfield(L, table, name.c_str());
  }
  for (const auto& [name, entries] : spec.enums) {
    lua_createtable(L, 0, static_cast<int>(entries.size()));
    for (const auto& [entry, value] : entries) {
      lua_pushinteger(L, value);
      lua_setfield(L, -2, entry.c_str());
    }
    lua_setfield(L, table, name.c_str());
  }
  for (const auto& [name, push] : spec.constants) {
    push(L);
    lua_setfield(L, table, name.c_str());
  }
  lua_rawgetp(L, class_metatable, &kGettersKey);
  SetOverloads(L, lua_gettop(L), spec.static_getters);
  lua_rawgetp(L, class_metatable, &kSettersKey);
  SetOverloads(L, lua_gettop(L), spec.static_setters);
  lua_settop(L, metatable - 1);
}

}  // namespace

bool RegisterEnum(lua_State* L, const std::string& path, const EnumEntries& entries) {
  auto body = [&](lua_State* S) {
    PushTablePath(S, path);
    for (const auto& [name, value] : entries) {
      lua_pushinteger(S, value);
      lua_setfield(S, -2, name.c_str());
    }
    lua_pop(S, 1);
  };
  return RunProtected(L, body);
}

bool RegisterClass(lua_State* L, ClassSpec spec) {
  auto body = [&spec](lua_State* S) { RegisterClassUnprotected(S, spec); };
  return RunProtected(L, body);
}

}  // namespace rt::lua
