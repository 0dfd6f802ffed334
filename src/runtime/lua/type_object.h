#pragma once

#include <lua.hpp>
#include <string>

#include "runtime/core/object.h"
#include "runtime/lua/class_info.h"
#include "runtime/lua/stack.h"

namespace rt::lua {

// A bound class handed from Lua to native code as a value, for calls that take a type
// (`go:GetComponent(typeof(Scheduler))`). Lua passes either `typeof(Class)` or the class table
// itself.
class TypeObject {
 public:
  explicit TypeObject(const ClassInfo& cls) : cls_(&cls) {}

  const ClassInfo& info() const { return *cls_; }
  // The class's Lua name ("Quillory.Scheduler") and its last part ("Scheduler").
  const std::string& FullName() const { return cls_->name; }
  std::string Name() const { return cls_->name.substr(cls_->name.rfind('.') + 1); }

  // The engine object as a pointer to this class when its dynamic type is this class or derived
  // from it; null otherwise, and always for classes that are no engine classes.
  void* Cast(Object& object) const;
  bool IsInstance(Object& object) const { return Cast(object) != nullptr; }

  bool operator==(const TypeObject& other) const { return cls_ == other.cls_; }

 private:
  const ClassInfo* cls_;
};

// The class of the class table at `index`, or null when the value is no class table.
const ClassInfo* ClassOfTable(lua_State* L, int index);

// Registers the class of type objects (as "TypeObject": Name, FullName, equality) and the global
// function typeof(Class), which gives the type object of a class table, or nil for any other
// value.
void OpenTypeObjects(lua_State* L);

// Type objects from Lua: a type object, or a class table, which counts as its type object (Get
// puts that type object in the argument's place, where it lives for the rest of the call).
template <>
struct Stack<TypeObject> {
  static constexpr bool kBoundClass = true;
  static void Push(lua_State* L, const TypeObject& type);
  static int Score(lua_State* L, int index);
  static TypeObject& Get(lua_State* L, int index);
};

}  // namespace rt::lua
