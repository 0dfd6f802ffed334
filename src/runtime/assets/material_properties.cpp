/*
 * Stores each property as one variant in a map by name. Setters go through Set, and typed getters
 * through Get, which yields null for a missing name or another kind; each getter turns that null
 * into its default. Values are returned as copies, so callers cannot change the store through
 * them.
 */
#include "runtime/assets/material_properties.h"

namespace rt {

bool MaterialProperties::Has(std::string_view name) const {
  return values_.find(name) != values_.end();
}

// Replaces the old value whatever its kind, so a name never holds two kinds at once. The key
// string is built only for a new name.
void MaterialProperties::Set(std::string_view name, Value value) {
  auto found = values_.find(name);
  if (found == values_.end()) {
    values_.emplace(std::string(name), std::move(value));
  } else {
    found->second = std::move(value);
  }
}

template <class T>
const T* MaterialProperties::Get(std::string_view name) const {
  auto found = values_.find(name);
  // Kinds are not converted: after SetInt("x", 1), GetFloat("x") gives 0.
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

float MaterialProperties::GetFloat(std::string_view name) const {
  const float* value = Get<float>(name);
  return value ? *value : 0.0f;
}

int MaterialProperties::GetInt(std::string_view name) const {
  const int* value = Get<int>(name);
  return value ? *value : 0;
}

Color MaterialProperties::GetColor(std::string_view name) const {
  const Color* value = Get<Color>(name);
  return value ? *value : Color();
}

Vector4 MaterialProperties::GetVector(std::string_view name) const {
  const Vector4* value = Get<Vector4>(name);
  return value ? *value : Vector4();
}

Matrix4x4 MaterialProperties::GetMatrix(std::string_view name) const {
  const Matrix4x4* value = Get<Matrix4x4>(name);
  return value ? *value : Matrix4x4();
}

void MaterialProperties::SetTexture(std::string_view name, const Ref<Texture>& texture) {
  Texture* target = texture.get();
  // Shares ownership, so the texture lives as long as the property; it must already be owned by a
  // shared_ptr. A null texture is stored as an empty pointer, so Has still returns true.
  Set(name, target ? std::static_pointer_cast<Texture>(target->shared_from_this())
                   : std::shared_ptr<Texture>());
}

Ref<Texture> MaterialProperties::GetTexture(std::string_view name) const {
  const std::shared_ptr<Texture>* value = Get<std::shared_ptr<Texture>>(name);
  return value ? Ref<Texture>(*value) : Ref<Texture>();
}

std::vector<float> MaterialProperties::GetFloatArray(std::string_view name) const {
  const std::vector<float>* value = Get<std::vector<float>>(name);
  return value ? *value : std::vector<float>();
}

std::vector<Vector4> MaterialProperties::GetVectorArray(std::string_view name) const {
  const std::vector<Vector4>* value = Get<std::vector<Vector4>>(name);
  return value ? *value : std::vector<Vector4>();
}

}  // namespace rt
