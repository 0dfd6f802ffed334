/*
 * Carries property values between the type registry and Lua, and wraps single properties as
 * invokers that Lua calls can be dispatched to. A getter reads the property from the object in
 * argument 1 and hands the value to PushPropertyValue; a setter turns argument 2 into a
 * PropertyValue with ToPropertyValue and then stores it. Both conversions recurse: lists and
 * records become fresh tables on the way out, and lists are read item by item on the way in.
 * Conversion failures travel back as error results and are raised as Lua errors only in the
 * setter.
 */
#include "runtime/lua/registered_properties.h"

#include <cstdint>
#include <string>

#include "runtime/lua/native_call.h"
#include "runtime/lua/stack.h"
#include "runtime/math/rect.h"

namespace rt::lua {
namespace {

// Leaves one new table on the stack, keyed by property name. It is a snapshot: a script that
// changes the table does not touch the record it was made from. A record whose type the registry
// cannot find raises.
void PushRecord(lua_State* L, const RecordValue& record, const TypeRegistry& registry) {
  const TypeInfo* type = registry.Find(record.type());
  if (type == nullptr)
    luaL_error(L, "%s", TypeRegistry::NotRegistered(record.type()).message().c_str());
  const std::vector<const PropertyInfo*> properties = type->Properties();
  lua_createtable(L, 0, static_cast<int>(properties.size()));
  for (const PropertyInfo* property : properties) {
    PushPropertyValue(L, type->Get(record.data(), *property), registry);
    lua_setfield(L, -2, property->name().c_str());
  }
}

// The value of the bound math class at `index`, if it is one.
Result<PropertyValue> MathValueAt(lua_State* L, int index, const ClassInfo* cls) {
  // The class is recognised by the address of its ClassInfo, and that match is what makes each
  // cast below valid. Boxes that hold engine objects must be handled before this is called.
  const void* object = static_cast<Box*>(lua_touserdata(L, index))->object;
  if (cls == &ClassOf<Vector2>()) return PropertyValue(*static_cast<const Vector2*>(object));
  if (cls == &ClassOf<Vector3>()) return PropertyValue(*static_cast<const Vector3*>(object));
  if (cls == &ClassOf<Vector4>()) return PropertyValue(*static_cast<const Vector4*>(object));
  if (cls == &ClassOf<Quaternion>()) return PropertyValue(*static_cast<const Quaternion*>(object));
  if (cls == &ClassOf<Color>()) return PropertyValue(*static_cast<const Color*>(object));
  if (cls == &ClassOf<Rect>()) return PropertyValue(*static_cast<const Rect*>(object));
  return Status::Error("no property value for a " + cls->name);
}

// The array at `index` as a list of `element` values; an error for a table with other keys.
Result<PropertyValue> ListAt(lua_State* L, int index, const ValueType& element,
                             const TypeRegistry& registry) {
  // The table passes when its number of keys equals its raw length: {10, 20, x = 1} has length 2
  // but 3 keys and is refused, while {} gives 0 and 0 and becomes an empty list.
  const lua_Unsigned length = lua_rawlen(L, index);
  lua_Unsigned keys = 0;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    // Only the value is popped, because lua_next needs the key on top to find the next one.
    lua_pop(L, 1);
    ++keys;
  }
  if (keys != length) return Status::Error("expected a list, got a table with other keys");
  // An item stays on the stack while it is converted, so each level of nested lists takes up more
  // slots.
  luaL_checkstack(L, 2, "list too deep");
  PropertyValue::List items;
  items.reserve(length);
  for (lua_Unsigned i = 1; i <= length; ++i) {
    lua_rawgeti(L, index, static_cast<lua_Integer>(i));
    Result<PropertyValue> item = ToPropertyValue(L, -1, element, registry);
    lua_pop(L, 1);
    // The prefixes build a path through nested lists: a bad first item inside the second list
    // reads "[2]: [1]: expected ...", and the setter puts the property name in front.
    if (!item) return Status::Error("[" + std::to_string(i) + "]: " + item.error());
    items.push_back(std::move(item).value());
  }
  return PropertyValue(std::move(items));
}

class RegisteredGetter final : public Invoker {
 public:
  RegisteredGetter(const ClassInfo& cls, const TypeInfo& type, const PropertyInfo& property)
      : cls_(cls), type_(type), property_(property) {}

  int Arity() const override { return 1; }
  int Score(lua_State* L) const override {
    int score = kNoMatch;
    ToObject(L, 1, cls_, &score);
    return score;
  }
  int Invoke(lua_State* L) override {
    const void* self = CheckObject(L, 1, cls_);
    const PropertyValue value = CallNative(L, [&] { return type_.Get(self, property_); });
    PushPropertyValue(L, value, type_.registry());
    return 1;
  }

 private:
  const ClassInfo& cls_;
  const TypeInfo& type_;
  const PropertyInfo& property_;
};

class RegisteredSetter final : public Invoker {
 public:
  RegisteredSetter(const ClassInfo& cls, const TypeInfo& type, const PropertyInfo& property)
      : cls_(cls), type_(type), property_(property) {}

  int Arity() const override { return 2; }
  // Only the object in argument 1 is examined. The value adds the same kLooseMatch whatever its
  // type, so an unsuitable one is still scored as a match and is reported by Invoke. kNoMatch is
  // returned as it is, since adding to it would yield a different score.
  int Score(lua_State* L) const override {
    int score = kNoMatch;
    ToObject(L, 1, cls_, &score);
    return score == kNoMatch ? kNoMatch : score + kLooseMatch;
  }
  int Invoke(lua_State* L) override {
    void* self = CheckObject(L, 1, cls_);
    // Conversion comes first, so a value that cannot be converted raises before the property is
    // touched. Scalars arrive in Lua's own kind, not the property's: 5 reaches Set as an Int64
    // even when the property is a Float.
    Result<PropertyValue> value = ToPropertyValue(L, 2, property_.type(), type_.registry());
    if (!value) RaiseError(L, property_.name() + ": " + value.error());
    const Status status = CallNative(L, [&] { return type_.Set(self, property_, value.value()); });
    if (!status) RaiseError(L, status.message());
    return 0;
  }

 private:
  const ClassInfo& cls_;
  const TypeInfo& type_;
  const PropertyInfo& property_;
};

}  // namespace

// Pushes one value for each kind handled here. The stack check is repeated at every level because
// a list or record keeps its unfinished table on the stack while its contents are pushed.
void PushPropertyValue(lua_State* L, const PropertyValue& value, const TypeRegistry& registry) {
  luaL_checkstack(L, 3, "property value too deep");
  switch (value.kind()) {
    case ValueKind::Bool:
      lua_pushboolean(L, value.Get<bool>());
      return;
    case ValueKind::Int32:
      lua_pushinteger(L, value.Get<std::int32_t>());
      return;
    case ValueKind::Int64:
      lua_pushinteger(L, value.Get<std::int64_t>());
      return;
    case ValueKind::Float:
      lua_pushnumber(L, value.Get<float>());
      return;
    case ValueKind::Double:
      lua_pushnumber(L, value.Get<double>());
      return;
    case ValueKind::String:
      Stack<std::string>::Push(L, value.Get<std::string>());
      return;
    case ValueKind::Vector2:
      PushValue(L, value.Get<Vector2>());
      return;
    case ValueKind::Vector3:
      PushValue(L, value.Get<Vector3>());
      return;
    case ValueKind::Vector4:
      PushValue(L, value.Get<Vector4>());
      return;
    case ValueKind::Quaternion:
      PushValue(L, value.Get<Quaternion>());
      return;
    case ValueKind::Color:
      PushValue(L, value.Get<Color>());
      return;
    case ValueKind::Rect:
      Stack<Rect>::Push(L, value.Get<Rect>());
      return;
    case ValueKind::Enum:
      // Only the number crosses over; the enum's type is not kept, and the same value read back
      // from Lua is a plain Int64.
      lua_pushinteger(L, value.Get<EnumValue>().value);
      return;
    case ValueKind::List: {
      const PropertyValue::List& items = value.Get<PropertyValue::List>();
      lua_createtable(L, static_cast<int>(items.size()), 0);
      lua_Integer i = 0;
      for (const PropertyValue& item : items) {
        PushPropertyValue(L, item, registry);
        lua_rawseti(L, -2, ++i);
      }
      return;
    }
    case ValueKind::Record:
      PushRecord(L, value.Get<RecordValue>(), registry);
      return;
    case ValueKind::Object:
      Stack<Ref<Object>>::Push(L, value.Get<Ref<Object>>());
      return;
  }
}

// The wanted type decides only what nil and tables may become, and words the error. Booleans,
// numbers, strings and userdata are converted by what they are, without being compared with it.
Result<PropertyValue> ToPropertyValue(lua_State* L, int index, const ValueType& type,
                                      const TypeRegistry& registry) {
  // ListAt passes -1 and then pushes while it walks the table, so a relative index would come to
  // mean another slot. With five values on the stack, -1 is fixed as 5 here.
  index = lua_absindex(L, index);
  switch (lua_type(L, index)) {
    case LUA_TNIL:
      // Nil stands for a null reference, so it is accepted for object types alone.
      if (type.kind == ValueKind::Object) return PropertyValue(Ref<Object>());
      break;
    case LUA_TBOOLEAN:
      return PropertyValue(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      // Lua's number subtype is kept: 3 becomes an Int64, 3.0 a Double.
      if (lua_isinteger(L, index)) return PropertyValue(std::int64_t{lua_tointeger(L, index)});
      return PropertyValue(lua_tonumber(L, index));
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      return PropertyValue(std::string(text, length));
    }
    case LUA_TUSERDATA: {
      const ClassInfo* cls = ClassAt(L, index);
      if (cls == nullptr) break;
      // An engine box stores a Ref<Object> in its own storage, so the reference is read from
      // there; other bound classes are read through the box's object pointer.
      if (cls->holding == Holding::Engine)
        return PropertyValue(*BoxStorage<Ref<Object>>(static_cast<Box*>(lua_touserdata(L, index))));
      return MathValueAt(L, index, cls);
    }
    case LUA_TTABLE:
      // A table is accepted only for a list whose element type is known; for other types, records
      // included, it ends in the error below.
      if (type.kind == ValueKind::List && type.element)
        return ListAt(L, index, *type.element, registry);
      break;
    default:
      break;
  }
  return Status::Error("expected " + registry.Describe(type) + ", got a Lua " +
                       luaL_typename(L, index));
}

// The invoker keeps references to all three arguments, so they must outlive it; the same holds for
// the setter.
std::unique_ptr<Invoker> MakeRegisteredGetter(const ClassInfo& cls, const TypeInfo& type,
                                              const PropertyInfo& property) {
  return std::make_unique<RegisteredGetter>(cls, type, property);
}

std::unique_ptr<Invoker> MakeRegisteredSetter(const ClassInfo& cls, const TypeInfo& type,
                                              const PropertyInfo& property) {
  return std::make_unique<RegisteredSetter>(cls, type, property);
}

}  // namespace rt::lua
