#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <typeindex>

#include "runtime/core/component.h"
#include "runtime/core/scene_object.h"

namespace rt {

// A component type known only at run time (a type the scripts pass, a type name): which
// components are one, derived types included, and how to add one.
class ComponentType {
 public:
  ComponentType(std::type_index type, std::function<bool(const Component&)> is_instance)
      : type_(type), is_instance_(std::move(is_instance)) {}

  template <class T>
  static ComponentType Of() {
    return ComponentType(typeid(T), [](const Component& component) {
      return dynamic_cast<const T*>(&component) != nullptr;
    });
  }
  // The registered component type of that name ("rt.Image"), or of "rt." and that name
  // ("Image"); none for a name that is no registered engine type.
  static std::optional<ComponentType> FromName(std::string_view name);

  std::type_index cpp_type() const { return type_; }
  bool IsInstance(const Component& component) const { return is_instance_(component); }
  // As a filter for the scene object's component queries.
  SceneObject::ComponentFilter Filter() const {
    return [this](Component& component) { return is_instance_(component); };
  }
  // A new component of this type on the object; none when the type cannot be added (logged).
  Ref<Component> AddTo(SceneObject& object) const;
  // The object's component of this type, else a new one added to it.
  Ref<Component> GetOrAddTo(SceneObject& object) const;

 private:
  std::type_index type_;
  std::function<bool(const Component&)> is_instance_;
};

}  // namespace rt
