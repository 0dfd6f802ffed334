#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "runtime/core/object.h"

namespace Tessary::LuaType {

// A value the scripts put into a native container that native code keeps but does not read: a
// table, a function, an instance of a bound class. The layer that made it knows what it holds.
class ScriptValue {
 public:
  virtual ~ScriptValue() = default;
};

// The "any object" element of ObjectList and ObjectDictionary: nothing, a bool, an integer, a
// number, a text, an engine object or a script value. Copies share a script value.
using ObjectValue = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                                 rt::Ref<rt::Object>, std::shared_ptr<const ScriptValue>>;

}  // namespace Tessary::LuaType
