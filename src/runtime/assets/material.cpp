#include "runtime/assets/material.h"

namespace rt {

Material::Material(const Ref<Shader>& shader, std::string name)
    : Object(std::move(name)), shader_(shader) {}

bool Material::HasProperty(std::string_view name) const {
  return properties_.find(name) != properties_.end();
}

void Material::Set(std::string_view name, Value value) {
  auto found = properties_.find(name);
  if (found == properties_.end()) {
    properties_.emplace(std::string(name), std::move(value));
  } else {
    found->second = std::move(value);
  }
}

template <class T>
const T* Material::Get(std::string_view name) const {
  auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : std::get_if<T>(&found->second);
}

void Material::SetFloat(std::string_view name, float value) { Set(name, value); }

float Material::GetFloat(std::string_view name) const {
  const float* value = Get<float>(name);
  return value ? *value : 0.0f;
}

void Material::SetColor(std::string_view name, const Color& value) { Set(name, value); }

Color Material::GetColor(std::string_view name) const {
  const Color* value = Get<Color>(name);
  return value ? *value : Color();
}

void Material::SetVector(std::string_view name, const Vector4& value) { Set(name, value); }

Vector4 Material::GetVector(std::string_view name) const {
  const Vector4* value = Get<Vector4>(name);
  return value ? *value : Vector4();
}

void Material::SetTexture(std::string_view name, const Ref<Texture>& texture) {
  Texture* target = texture.get();
  Set(name, target ? std::static_pointer_cast<Texture>(target->shared_from_this())
                   : std::shared_ptr<Texture>());
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
  const std::shared_ptr<Texture>* value = Get<std::shared_ptr<Texture>>(name);
  return value ? Ref<Texture>(*value) : Ref<Texture>();
}

}  // namespace rt
