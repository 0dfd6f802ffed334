/*
 * Turns a registered type name into a ComponentType and puts components of such a type on scene
 * objects, taking names and instance tests from the type registry and creation from the component
 * adders.
 */
#include "runtime/types/component_type.h"

#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

std::optional<ComponentType> ComponentType::FromName(std::string_view name) {
  const TypeRegistry& registry = TypeRegistry::Global();
  const TypeInfo* type = registry.Find(name);
  // The exact name wins: "Image" reaches "rt.Image" only when nothing is registered as plain
  // "Image".
  if (type == nullptr) type = registry.Find("rt." + std::string(name));
  if (type == nullptr || !type->IsEngineType()) return std::nullopt;
  // The test keeps this TypeInfo pointer, so the registry entry must outlive the ComponentType.
  return ComponentType(type->cpp_type(), [type](const Component& component) {
    return type->FromObject(const_cast<Component&>(component)) != nullptr;
  });
}

Ref<Component> ComponentType::AddTo(SceneObject& object) const {
  Ref<Component> added = ComponentAdders::AddTo(object, type_);
  if (!added) {
    Debug::LogError("AddComponent: the type " + TypeRegistry::Global().NameOf(type_) +
                    " cannot be added to '" + object.name() + "'.");
  }
  return added;
}

Ref<Component> ComponentType::GetOrAddTo(SceneObject& object) const {
  Ref<Component> found = object.GetComponent(Filter());
  return found ? found : AddTo(object);
}

}  // namespace rt
