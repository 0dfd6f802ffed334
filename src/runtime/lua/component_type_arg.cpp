/*
 * Turns a Lua argument into a ComponentType. A string is tried as a dotted path through global
 * class tables, then as a registered type name; any other value goes through Stack<TypeObject>.
 * Both class routes accept engine-held classes alone and end in OfClass.
 */
#include "runtime/lua/component_type_arg.h"

#include <string>
#include <string_view>

namespace rt::lua {
namespace {

ComponentType OfClass(const ClassInfo& cls) {
  return ComponentType(*cls.cpp_type, [&cls](const Component& component) {
    // The lambda keeps a reference to cls, so the ClassInfo must outlive the returned type.
    return cls.from_object(const_cast<Component*>(&component)) != nullptr;
  });
}

// The engine class whose class table sits at the dotted global path, or null.
const ClassInfo* ClassNamed(lua_State* L, std::string_view name) {
  const int top = lua_gettop(L);
  lua_pushglobaltable(L);
  std::size_t start = 0;
  // For "A.B" (size 3) start runs 0, 2, 4 and ends past the size; stopping early at a non-table
  // leaves start at 3 or less, which means not found.
  while (start <= name.size()) {
    std::size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    if (lua_type(L, -1) != LUA_TTABLE) break;
    const std::string part(name.substr(start, end - start));
    lua_pushstring(L, part.c_str());
    // Raw access keeps __index metamethods from running during the lookup.
    lua_rawget(L, -2);
    start = end + 1;
  }
  const ClassInfo* cls = start > name.size() ? ClassOfTable(L, -1) : nullptr;
  lua_settop(L, top);
  return cls != nullptr && cls->holding == Holding::Engine ? cls : nullptr;
}

}  // namespace

int Stack<ComponentType>::Score(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return kExactMatch;
  return Stack<TypeObject>::Score(L, index);
}

ComponentType Stack<ComponentType>::Get(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) {
    const std::string_view name = lua_tostring(L, index);
    if (const ClassInfo* cls = ClassNamed(L, name)) return OfClass(*cls);
    auto type = ComponentType::FromName(name);
    if (!type) luaL_argerror(L, index, "no component type of that name");
    return *type;
  }
  const ClassInfo& cls = Stack<TypeObject>::Get(L, index).info();
  if (cls.holding != Holding::Engine) luaL_argerror(L, index, "not a component type");
  return OfClass(cls);
}

}  // namespace rt::lua
