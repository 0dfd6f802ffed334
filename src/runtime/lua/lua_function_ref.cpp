/*
 * Anchors a Lua value in the registry and hands its slot to the release queue on destruction.
 */
#include "runtime/lua/lua_function_ref.h"

namespace rt::lua {

LuaFunctionRef::LuaFunctionRef(lua_State* L, int index) {
  StateContext& context = StateContext::Of(L);
  // L may be a coroutine that is collected before this reference, so the main state is kept.
  L_ = context.main_state();
  main_thread_ = context.main_thread();
  queue_ = context.release_queue();
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaFunctionRef::~LuaFunctionRef() { queue_->Push(ref_); }

bool LuaFunctionRef::Usable() const {
  return std::this_thread::get_id() == main_thread_ && queue_->IsOpen();
}

void LuaFunctionRef::Push(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, ref_); }

}  // namespace rt::lua
