/*
 * Lets Lua pass a bound class to native code as a value. A class table is recognised by the
 * ClassInfo pointer its metatable holds under kClassKey; typeof and the Stack conversions both
 * resolve tables that way and wrap the result in a shared TypeObject.
 */
#include "runtime/lua/type_object.h"

#include <memory>

#include "runtime/lua/class_binder.h"
#include "runtime/lua/class_keys.h"

namespace rt::lua {
namespace {

// typeof(Class) -> type object | nil
int TypeOf(lua_State* L) {
  const ClassInfo* cls = ClassOfTable(L, 1);
  if (cls == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  Stack<TypeObject>::Push(L, TypeObject(*cls));
  return 1;
}

}  // namespace

void* TypeObject::Cast(Object& object) const {
  return cls_->from_object != nullptr ? cls_->from_object(&object) : nullptr;
}

const ClassInfo* ClassOfTable(lua_State* L, int index) {
  // lua_getmetatable pushes nothing when there is no metatable, so this early return leaves the
  // stack level.
  if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return nullptr;
  const ClassInfo* cls = nullptr;
  if (lua_rawgetp(L, -1, &kClassKey) == LUA_TLIGHTUSERDATA)
    cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return cls;
}

void OpenTypeObjects(lua_State* L) {
  Class<TypeObject>("TypeObject")
      .Property("Name", &TypeObject::Name)
      .Property("FullName", &TypeObject::FullName)
      .Meta("__eq", [](const TypeObject& a, const TypeObject& b) { return a == b; })
      .Meta("__tostring", &TypeObject::FullName)
      .Register(L);
  lua_pushcfunction(L, TypeOf);
  lua_setglobal(L, "typeof");
}

void Stack<TypeObject>::Push(lua_State* L, const TypeObject& type) {
  PushShared(L, ClassOf<TypeObject>(), std::make_shared<TypeObject>(type));
}

int Stack<TypeObject>::Score(lua_State* L, int index) {
  // A class table ranks below a real type object, which ToObject scores itself.
  if (ClassOfTable(L, index) != nullptr) return kNearMatch;
  int score = kNoMatch;
  ToObject(L, index, ClassOf<TypeObject>(), &score);
  return score;
}

TypeObject& Stack<TypeObject>::Get(lua_State* L, int index) {
  // Push below moves the top, which would shift a relative index.
  index = lua_absindex(L, index);
  if (const ClassInfo* cls = ClassOfTable(L, index)) {
    Push(L, TypeObject(*cls));
    // Overwriting the argument slot keeps the new object reachable, so the returned reference
    // stays valid during the call.
    lua_replace(L, index);
  }
  if (void* type = ToObject(L, index, ClassOf<TypeObject>()))
    return *static_cast<TypeObject*>(type);
  // Raises a Lua error and does not return.
  luaL_typeerror(L, index, "class or type object");
  __builtin_unreachable();
}

}  // namespace rt::lua
