#pragma once

#include <typeindex>
#include <typeinfo>

#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace rt {

// How to add a component of a given C++ type to a scene object (through AddComponent, so the
// component can be copied by Object::Instantiate), for readers that make scene objects from
// templates naming component types by their registered names. A component type that templates
// may name is made addable once, beside its type registration. Safe from any thread.
class ComponentAdders {
 public:
  using Adder = Ref<Component> (*)(SceneObject&);

  template <class T>
  static void Register() {
    static_assert(std::is_base_of_v<Component, T>, "only components are added to scene objects");
    Add(typeid(T), [](SceneObject& object) { return Ref<Component>(object.AddComponent<T>()); });
  }

  // None when no adder is registered for the type.
  static Ref<Component> AddTo(SceneObject& object, std::type_index type);

 private:
  static void Add(std::type_index type, Adder adder);
};

}  // namespace rt
