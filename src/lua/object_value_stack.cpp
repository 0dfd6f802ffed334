/*
 * Converts between Lua stack slots and ObjectValue, the variant that native containers hold. Get
 * picks an alternative by Lua type and wraps whatever has no native form in a LuaScriptValue; Push
 * visits the variant and unwraps it again.
 */
#include "lua/object_value_stack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "runtime/lua/class_info.h"
#include "runtime/lua/state_context.h"

namespace Tessary::LuaType {

void LuaScriptValue::Push(lua_State* L) const {
  // Compares main states, not L itself, so a coroutine of the same Lua state still gets the value.
  if (ref_.Usable() && rt::lua::StateContext::Of(L).main_state() == ref_.state())
    ref_.Push(L);
  else
    lua_pushnil(L);
}

}  // namespace Tessary::LuaType

namespace rt::lua {

using Tessary::LuaType::LuaScriptValue;
using Tessary::LuaType::ObjectValue;
using Tessary::LuaType::ScriptValue;

void Stack<ObjectValue>::Push(lua_State* L, const ObjectValue& value) {
  std::visit(
      [L](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          lua_pushnil(L);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const ScriptValue>>) {
          // A null pointer or another kind of ScriptValue fails the cast and pushes nil.
          const auto* lua_value = dynamic_cast<const LuaScriptValue*>(item.get());
          if (lua_value != nullptr)
            lua_value->Push(L);
          else
            lua_pushnil(L);
        } else {
          Stack<T>::Push(L, item);
        }
      },
      value);
}

ObjectValue Stack<ObjectValue>::Get(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return std::monostate();
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
      // The integer subtype is kept: 3 becomes an int64, 3.0 a double.
      if (lua_isinteger(L, index)) return std::int64_t{lua_tointeger(L, index)};
      return double{lua_tonumber(L, index)};
    case LUA_TSTRING:
      return Stack<std::string>::Get(L, index);
    case LUA_TUSERDATA: {
      const ClassInfo* cls = ClassAt(L, index);
      if (cls != nullptr && cls->holding == Holding::Engine)
        return *BoxStorage<Ref<Object>>(static_cast<Box*>(lua_touserdata(L, index)));
      // Other userdata, bound or not, leaves the switch and is wrapped below.
      break;
    }
    default:
      break;
  }
  return std::shared_ptr<const ScriptValue>(std::make_shared<LuaScriptValue>(L, index));
}

}  // namespace rt::lua
