/*
 * Constructs materials and handles texture offsets, which share one vector property with the
 * tiling.
 */
#include "runtime/assets/material.h"

namespace rt {

Material::Material(const Ref<Shader>& shader, std::string name)
    : Object(std::move(name)), shader_(shader) {}

namespace {

std::string ScaleOffsetName(std::string_view texture) { return std::string(texture) + "_ST"; }

}  // namespace

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Vector4 st = GetVector(ScaleOffsetName(name));
  return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  const std::string key = ScaleOffsetName(name);
  // Keeps the tiling, or starts it at 1: offset (0.5, 0) on an unset property stores (1, 1, 0.5,
  // 0).
  const Vector4 st = HasProperty(key) ? GetVector(key) : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
  SetVector(key, Vector4(st.x, st.y, offset.x, offset.y));
}

}  // namespace rt
