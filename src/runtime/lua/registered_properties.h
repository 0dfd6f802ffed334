#pragma once

#include <lua.hpp>
#include <memory>

#include "runtime/core/status.h"
#include "runtime/lua/class_info.h"
#include "runtime/lua/invoker.h"
#include "runtime/types/property_value.h"
#include "runtime/types/type_info.h"
#include "runtime/types/type_registry.h"

namespace rt::lua {

// Pushes a property value: booleans, numbers and texts as themselves, enums as their numbers,
// lists as arrays counted from 1, records as new tables of their properties, engine objects as
// engine objects (nil for none), and the math values as instances of their bound classes. Raises
// a Lua error when a value's class is not registered with Lua.
void PushPropertyValue(lua_State* L, const PropertyValue& value, const TypeRegistry& registry);

// The Lua value at `index` as a value for a property of `type`, before the registry converts it:
// booleans, numbers (integers as 64-bit integers, others as double), texts, instances of the
// math classes, engine objects, nil for an object reference, and arrays for a list. Anything else
// (a table for a record, for instance) is an error saying what was expected.
Result<PropertyValue> ToPropertyValue(lua_State* L, int index, const ValueType& type,
                                      const TypeRegistry& registry);

// The getter and setter of a registered property on instances of `cls`, whose C++ type is
// `type`'s. A setter's conversion error is raised as a Lua error naming the property.
std::unique_ptr<Invoker> MakeRegisteredGetter(const ClassInfo& cls, const TypeInfo& type,
                                              const PropertyInfo& property);
std::unique_ptr<Invoker> MakeRegisteredSetter(const ClassInfo& cls, const TypeInfo& type,
                                              const PropertyInfo& property);

}  // namespace rt::lua
