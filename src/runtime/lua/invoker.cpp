/*
 * Chooses and runs the native overload for a Lua call. PushOverloads stores the set in a userdata
 * held as the closure's upvalue, and Dispatch reads it back on each call, narrowing by argument
 * count before comparing scores. When nothing fits, RaiseNoOverload lists the argument types it
 * was given.
 */
#include "runtime/lua/invoker.h"

#include <new>

namespace rt::lua {
namespace {

const char kOverloadsMetatable[] = "rt.lua.Overloads";

int CollectOverloads(lua_State* L) {
  static_cast<Overloads*>(lua_touserdata(L, 1))->~Overloads();
  return 0;
}

[[noreturn]] void RaiseNoOverload(lua_State* L, const Overloads& overloads) {
  // Counted before the buffer starts, because a luaL_Buffer may leave its own values on the stack.
  const int count = lua_gettop(L);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  luaL_addstring(&buffer, "no overload of '");
  luaL_addlstring(&buffer, overloads.name.data(), overloads.name.size());
  luaL_addstring(&buffer, "' takes (");
  for (int i = 1; i <= count; ++i) {
    if (i > 1) luaL_addstring(&buffer, ", ");
    luaL_addstring(&buffer, luaL_typename(L, i));
  }
  luaL_addstring(&buffer, ")");
  luaL_pushresult(&buffer);
  luaL_where(L, 1);
  lua_insert(L, -2);
  lua_concat(L, 2);
  lua_error(L);
  __builtin_unreachable();
}

int Dispatch(lua_State* L) {
  auto* overloads = static_cast<Overloads*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (overloads->unary) lua_settop(L, 1);
  // A sole overload runs whatever the argument count; checking is left to its own argument
  // conversion.
  if (overloads->invokers.size() == 1) return overloads->invokers.front()->Invoke(L);
  const int count = lua_gettop(L);
  Invoker* only = nullptr;
  int candidates = 0;
  for (const auto& invoker : overloads->invokers) {
    if (invoker->Arity() != count) continue;
    only = invoker.get();
    ++candidates;
  }
  if (candidates == 1) {
    const int results = only->InvokeIfFits(L);
    if (results < 0) RaiseNoOverload(L, *overloads);
    return results;
  }
  Invoker* best = nullptr;
  int best_score = kNoMatch;
  for (const auto& invoker : overloads->invokers) {
    if (invoker->Arity() != count) continue;
    const int score = invoker->Score(L);
    // Strictly greater, so scores 3, 5, 5 pick the second overload, and one scoring kNoMatch is
    // not picked.
    if (score > best_score) {
      best = invoker.get();
      best_score = score;
    }
  }
  if (best == nullptr) RaiseNoOverload(L, *overloads);
  return best->Invoke(L);
}

int DispatchAfterFirst(lua_State* L) {
  lua_remove(L, 1);
  // A plain C++ call, so Dispatch's upvalue index still resolves to this closure's upvalue.
  return Dispatch(L);
}

}  // namespace

void PushOverloads(lua_State* L, Overloads overloads) {
  void* memory = lua_newuserdatauv(L, sizeof(Overloads), 0);
  new (memory) Overloads(std::move(overloads));
  if (luaL_newmetatable(L, kOverloadsMetatable)) {
    lua_pushcfunction(L, CollectOverloads);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, Dispatch, 1);
}

void PushOverloadsAfterFirst(lua_State* L) {
  // Both closures share one userdata, so the overloads live until neither closure needs them.
  lua_getupvalue(L, -1, 1);
  lua_pushcclosure(L, DispatchAfterFirst, 1);
}

}  // namespace rt::lua
