#include "runtime/lua/class_info.h"

#include <typeindex>
#include <unordered_map>

#include "runtime/lua/class_keys.h"

namespace rt::lua {

const ClassInfo* ClassAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  const ClassInfo* cls = nullptr;
  if (lua_rawgetp(L, -1, &kClassKey) == LUA_TLIGHTUSERDATA)
    cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return cls;
}

void* ToObject(lua_State* L, int index, const ClassInfo& target, int* score) {
  const ClassInfo* cls = ClassAt(L, index);
  if (cls == nullptr) return nullptr;
  auto* box = static_cast<Box*>(lua_touserdata(L, index));
  Object* engine_object = nullptr;
  if (cls->holding == Holding::Engine) {
    engine_object = BoxStorage<Ref<Object>>(box)->get();
    if (engine_object == nullptr) return nullptr;
  }
  void* object = box->object;
  int match = kExactMatch;
  while (cls != &target) {
    match = kNearMatch;
    if (cls->base == nullptr) {
      // Not among the registered bases: an engine object goes by its dynamic type.
      const bool castable = engine_object != nullptr && target.from_object != nullptr;
      object = castable ? target.from_object(engine_object) : nullptr;
      if (object == nullptr) return nullptr;
      break;
    }
    object = cls->to_base(object);
    cls = cls->base;
  }
  if (score != nullptr) *score = match;
  return object;
}

void* CheckObject(lua_State* L, int index, const ClassInfo& target) {
  void* object = ToObject(L, index, target);
  if (object != nullptr) return object;
  const ClassInfo* cls = ClassAt(L, index);
  if (cls != nullptr && cls->holding == Holding::Engine &&
      !*BoxStorage<Ref<Object>>(static_cast<Box*>(lua_touserdata(L, index))))
    luaL_argerror(L, index, "the object has been destroyed");
  luaL_typeerror(L, index, target.DisplayName());
  return nullptr;
}

void PushClassMetatable(lua_State* L, const ClassInfo& cls) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &cls) != LUA_TTABLE)
    luaL_error(L, "class '%s' is not registered with Lua", cls.DisplayName());
}

Box* NewBox(lua_State* L, std::size_t storage) {
  return static_cast<Box*>(lua_newuserdatauv(L, kBoxStorage + storage, 0));
}

void FinishBox(lua_State* L) {
  lua_insert(L, -2);
  lua_setmetatable(L, -2);
}

void PushShared(lua_State* L, const ClassInfo& cls, std::shared_ptr<void> object) {
  if (object == nullptr) {
    lua_pushnil(L);
    return;
  }
  PushClassMetatable(L, cls);
  Box* box = NewBox(L, sizeof(std::shared_ptr<void>));
  box->object = object.get();
  new (BoxStorage<std::shared_ptr<void>>(box)) std::shared_ptr<void>(std::move(object));
  FinishBox(L);
}

const std::shared_ptr<void>* SharedOwnerAt(lua_State* L, int index) {
  const ClassInfo* cls = ClassAt(L, index);
  if (cls == nullptr || cls->holding != Holding::Shared) return nullptr;
  return BoxStorage<std::shared_ptr<void>>(static_cast<Box*>(lua_touserdata(L, index)));
}

namespace {

struct EngineClass {
  const ClassInfo* cls;
  void* (*from_object)(Object*);
};

// Registered engine classes by dynamic type; touched on main threads only.
std::unordered_map<std::type_index, EngineClass>& EngineClasses() {
  static std::unordered_map<std::type_index, EngineClass> classes;
  return classes;
}

// The userdata of every engine object Lua holds, by instance id, with weak values: one object
// always reaches Lua as the same userdata.
const char kObjectCacheKey = 0;

void PushObjectCache(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kObjectCacheKey) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kObjectCacheKey);
}

// Whether `cls` is `target` or registered as derived from it.
bool IsRegisteredAs(const ClassInfo* cls, const ClassInfo& target) {
  for (; cls != nullptr; cls = cls->base)
    if (cls == &target) return true;
  return false;
}

bool Registered(lua_State* L, const ClassInfo& cls) {
  const bool registered = lua_rawgetp(L, LUA_REGISTRYINDEX, &cls) == LUA_TTABLE;
  lua_pop(L, 1);
  return registered;
}

}  // namespace

void AddEngineClass(const std::type_info& type, const ClassInfo& cls,
                    void* (*from_object)(Object*)) {
  EngineClasses()[std::type_index(type)] = EngineClass{&cls, from_object};
}

void PushEngineObject(lua_State* L, const ClassInfo& cls, void* as_class, Object* object) {
  Ref<Object> ref(object);
  if (!ref) {
    lua_pushnil(L);
    return;
  }
  PushObjectCache(L);
  const lua_Integer id = object->GetInstanceID();
  // The userdata Lua has is reused when its class has the members of `cls`, or when `cls` has no
  // members in L at all (a base class never registered).
  if (lua_rawgeti(L, -1, id) == LUA_TUSERDATA &&
      (IsRegisteredAs(ClassAt(L, -1), cls) ||
       (!Registered(L, cls) && ToObject(L, -1, cls) != nullptr))) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  const ClassInfo* own = &cls;
  const auto found = EngineClasses().find(std::type_index(typeid(*object)));
  if (found != EngineClasses().end() && found->second.cls != &cls &&
      Registered(L, *found->second.cls)) {
    own = found->second.cls;
    as_class = found->second.from_object(object);
  }
  PushClassMetatable(L, *own);
  Box* box = NewBox(L, sizeof(Ref<Object>));
  box->object = as_class;
  new (BoxStorage<Ref<Object>>(box)) Ref<Object>(std::move(ref));
  FinishBox(L);
  lua_pushvalue(L, -1);
  lua_rawseti(L, -3, id);
  lua_remove(L, -2);
}

}  // namespace rt::lua
