/*
 * Walks registered types and reads or writes their properties through untyped pointers. Name
 * lookups start at the type itself and climb its bases, so the nearest property wins.
 * TypeInfo::Get and Set then shift the instance pointer to the type that registered the property
 * and hand over to the PropertyInfo, whose Set converts the value before the setter sees it. A
 * void* can't be checked, so it must point to the C++ type of the TypeInfo it is passed to.
 */
#include "runtime/types/type_info.h"

#include <stdexcept>
#include <utility>

#include "runtime/types/type_registry.h"

namespace rt {

// The owner is kept as a pointer, so that TypeInfo must stay at its address for as long as the
// property is used.
PropertyInfo::PropertyInfo(std::string name, ValueType type, Getter getter, Setter setter,
                           const TypeInfo& owner)
    : name_(std::move(name)),
      type_(std::move(type)),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      owner_(&owner) {}

Status PropertyInfo::Set(void* instance, const PropertyValue& value) const {
  // A named local, because path keeps a pointer to it.
  const ValuePath root;
  const ValuePath path = root.Field(name_);
  // Calling an empty setter_ would throw std::bad_function_call, so this comes first. The setter
  // runs only after a successful conversion; a conversion error leaves the instance untouched.
  if (IsReadOnly()) return path.Error("the property is read-only");
  Result<PropertyValue> converted = owner_->registry().Convert(value, type_, path);
  if (!converted) return converted.status();
  setter_(instance, converted.value());
  return Status::Ok();
}

// The base is looked up on first use, so it may be registered after the types derived from it. A
// failed lookup isn't cached, and a later call can still succeed.
const TypeInfo* TypeInfo::base() const {
  if (!base_type_) return nullptr;
  if (const TypeInfo* cached = base_.load()) return cached;
  const TypeInfo* found = registry_->Find(*base_type_);
  if (!found) {
    throw std::logic_error(name_ + ": its base type " + registry_->NameOf(*base_type_) +
                           " is not registered");
  }
  base_.store(found);
  return found;
}

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
  for (const TypeInfo* type = base(); type; type = type->base()) {
    if (type == &other) return true;
  }
  return false;
}

std::shared_ptr<void> TypeInfo::Create() const { return factory_ ? factory_() : nullptr; }

std::shared_ptr<Object> TypeInfo::CreateObject() const {
  if (!to_object_ || !factory_) return nullptr;
  std::shared_ptr<void> instance = factory_();
  Object* object = to_object_(instance.get());
  // Shares ownership with instance but points to its Object part, which may lie at another
  // address. The last owner therefore still destroys the object the way the factory set up.
  return std::shared_ptr<Object>(std::move(instance), object);
}

void* TypeInfo::FromObject(Object& object) const {
  return from_object_ ? from_object_(&object) : nullptr;
}

void* TypeInfo::Upcast(void* instance, const TypeInfo& ancestor) const {
  const TypeInfo* type = this;
  while (type != &ancestor) {
    if (!type->base_type_) return nullptr;
    // Moves one level at a time, because a base may sit at an offset inside the derived object and
    // each type knows only the step to its direct base.
    instance = type->to_base_(instance);
    type = type->base();
  }
  return instance;
}

std::vector<const PropertyInfo*> TypeInfo::Properties() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* type = this; type; type = type->base()) {
    chain.push_back(type);
  }
  std::vector<const PropertyInfo*> properties;
  // chain[0] is this type and the last entry the topmost base, so this counts down to list bases
  // first. If the base has a and b and this type has b and c, the base's b is hidden and the
  // result is a, b, c, with b from this type.
  for (std::size_t level = chain.size(); level-- > 0;) {
    for (const PropertyInfo& property : chain[level]->properties_) {
      bool hidden = false;
      for (std::size_t lower = 0; lower < level && !hidden; ++lower) {
        hidden = chain[lower]->FindOwnProperty(property.name()) != nullptr;
      }
      if (!hidden) properties.push_back(&property);
    }
  }
  return properties;
}

const PropertyInfo* TypeInfo::FindOwnProperty(std::string_view name) const {
  for (const PropertyInfo& property : properties_) {
    if (property.name() == name) return &property;
  }
  return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const {
  for (const TypeInfo* type = this; type; type = type->base()) {
    if (const PropertyInfo* property = type->FindOwnProperty(name)) return property;
  }
  return nullptr;
}

void* TypeInfo::OwnerInstance(void* instance, const PropertyInfo& property) const {
  void* owner = Upcast(instance, property.owner());
  if (!owner) {
    throw std::invalid_argument("the property " + property.owner().name() + "." + property.name() +
                                " is not one of " + name_);
  }
  return owner;
}

Result<PropertyValue> TypeInfo::Get(const void* instance, std::string_view property) const {
  const PropertyInfo* found = FindProperty(property);
  if (!found) return Status::Error(name_ + " has no property '" + std::string(property) + "'");
  return Get(instance, *found);
}

PropertyValue TypeInfo::Get(const void* instance, const PropertyInfo& property) const {
  return property.Get(OwnerInstance(const_cast<void*>(instance), property));
}

Status TypeInfo::Set(void* instance, std::string_view property, const PropertyValue& value) const {
  const PropertyInfo* found = FindProperty(property);
  if (!found) return Status::Error(name_ + " has no property '" + std::string(property) + "'");
  return Set(instance, *found, value);
}

Status TypeInfo::Set(void* instance, const PropertyInfo& property,
                     const PropertyValue& value) const {
  return property.Set(OwnerInstance(instance, property), value);
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const Entry& entry : values_) {
    if (entry.first == name) return entry.second;
  }
  return std::nullopt;
}

const std::string* EnumInfo::NameOf(std::int64_t value) const {
  // With A = 1 and B = 1 registered in that order, ValueOf("B") gives 1 but NameOf(1) gives "A".
  for (const Entry& entry : values_) {
    if (entry.second == value) return &entry.first;
  }
  return nullptr;
}

}  // namespace rt
