/*
 * Boxes native callables as Lua closures and logs failed delegate calls. PushNativeFunction moves
 * the callable into a userdata that becomes the closure's sole upvalue; CallNativeFunction runs it
 * from there, NativeFunctionAt recovers it, and the __gc handler destroys it.
 */
#include "runtime/lua/delegate.h"

#include <new>
#include <string>

#include "runtime/core/debug_log.h"

namespace rt::lua {
namespace {

const char kNativeFunctionMetatable[] = "rt.lua.NativeFunction";

using NativeFunctionBox = std::unique_ptr<NativeFunctionBase>;

int CollectNativeFunction(lua_State* L) {
  static_cast<NativeFunctionBox*>(lua_touserdata(L, 1))->~NativeFunctionBox();
  return 0;
}

int CallNativeFunction(lua_State* L) {
  const auto* box = static_cast<NativeFunctionBox*>(lua_touserdata(L, lua_upvalueindex(1)));
  return (*box)->Call(L);
}

}  // namespace

void LogUnusableDelegate() {
  Debug::LogError("Lua function called off the main thread or after its Lua state was closed");
}

void LogBadDelegateResult(const char* lua_type_name) {
  Debug::LogError(std::string("Lua function returned an unusable ") + lua_type_name);
}

void PushNativeFunction(lua_State* L, std::unique_ptr<NativeFunctionBase> function) {
  void* memory = lua_newuserdatauv(L, sizeof(NativeFunctionBox), 0);
  new (memory) NativeFunctionBox(std::move(function));
  if (luaL_newmetatable(L, kNativeFunctionMetatable)) {
    lua_pushcfunction(L, CollectNativeFunction);
    lua_setfield(L, -2, "__gc");
  }
  // __gc has to be in the metatable by now, since Lua marks a userdata for finalization when its
  // metatable is set.
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, CallNativeFunction, 1);
}

const NativeFunctionBase* NativeFunctionAt(lua_State* L, int index) {
  if (lua_tocfunction(L, index) != CallNativeFunction) return nullptr;
  lua_getupvalue(L, index, 1);
  const auto* box = static_cast<NativeFunctionBox*>(lua_touserdata(L, -1));
  // The closure at index still holds the userdata, so box stays valid after this pop.
  lua_pop(L, 1);
  return box->get();
}

}  // namespace rt::lua
