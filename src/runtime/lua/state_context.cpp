/*
 * Keeps one StateContext per Lua state, as a userdata in the state's registry, and carries dropped
 * references to the main thread through a locked queue. Closing the state collects that userdata,
 * whose finalizer closes the queue, so holders of the shared queue can still push harmlessly.
 */
#include "runtime/lua/state_context.h"

#include <new>
#include <utility>

namespace rt::lua {
namespace {

// Only the address matters: it is the registry key.
const char kContextKey = 0;

int CollectContext(lua_State* L) {
  // Lua frees the block itself, so only the destructor runs here.
  static_cast<StateContext*>(lua_touserdata(L, 1))->~StateContext();
  return 0;
}

}  // namespace

void ReleaseQueue::Push(int ref) {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  refs_.push_back(ref);
  pending_ = true;
}

std::vector<int> ReleaseQueue::Take() {
  // A push that lands just after this unlocked check waits for the next Take.
  if (!pending_) return {};
  std::lock_guard lock(mutex_);
  pending_ = false;
  return std::exchange(refs_, {});
}

void ReleaseQueue::Close() {
  std::lock_guard lock(mutex_);
  open_ = false;
  pending_ = false;
  refs_.clear();
}

bool ReleaseQueue::IsOpen() const { return open_; }

StateContext::StateContext(lua_State* main_state, std::thread::id main_thread)
    : main_state_(main_state),
      main_thread_(main_thread),
      release_queue_(std::make_shared<ReleaseQueue>()) {}

StateContext::~StateContext() { release_queue_->Close(); }

StateContext& StateContext::Of(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kContextKey) == LUA_TUSERDATA) {
    auto* context = static_cast<StateContext*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *context;
  }
  lua_pop(L, 1);
  // L may be a coroutine, so the main state comes from the registry.
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
  lua_State* main_state = lua_tothread(L, -1);
  lua_pop(L, 1);
  void* memory = lua_newuserdatauv(L, sizeof(StateContext), 0);
  auto* context = new (memory) StateContext(main_state, std::this_thread::get_id());
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, CollectContext);
  // __gc must be in the metatable before lua_setmetatable, or Lua never marks the userdata for
  // finalization.
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kContextKey);
  return *context;
}

}  // namespace rt::lua
