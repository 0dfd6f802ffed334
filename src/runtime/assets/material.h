#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/material_properties.h"
#include "runtime/assets/shader.h"
#include "runtime/assets/texture.h"
#include "runtime/core/object.h"
#include "runtime/math/color.h"
#include "runtime/math/matrix4x4.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector4.h"

namespace rt {

// A shader with values for its named properties (see MaterialProperties for the kinds and what
// reading a missing one gives).
class Material final : public Object {
 public:
  explicit Material(const Ref<Shader>& shader, std::string name = {});
  // The same shader and property values under the same name, as a new material.
  Material(const Material& source) = default;

  Ref<Shader> shader() const { return shader_; }
  void SetShader(const Ref<Shader>& shader) { shader_ = shader; }
  // Where it draws among the others; -1 (as made) draws at its shader's place.
  int renderQueue() const { return render_queue_; }
  void SetRenderQueue(int queue) { render_queue_ = queue; }

  bool HasProperty(std::string_view name) const { return properties_.Has(name); }
  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  void SetInt(std::string_view name, int value) { properties_.SetInt(name, value); }
  int GetInt(std::string_view name) const { return properties_.GetInt(name); }
  void SetColor(std::string_view name, const Color& value) { properties_.SetColor(name, value); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  void SetVector(std::string_view name, const Vector4& value) {
    properties_.SetVector(name, value);
  }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) {
    properties_.SetMatrix(name, value);
  }
  Matrix4x4 GetMatrix(std::string_view name) const { return properties_.GetMatrix(name); }
  void SetTexture(std::string_view name, const Ref<Texture>& texture) {
    properties_.SetTexture(name, texture);
  }
  Ref<Texture> GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
  void SetFloatArray(std::string_view name, std::vector<float> values) {
    properties_.SetFloatArray(name, std::move(values));
  }
  std::vector<float> GetFloatArray(std::string_view name) const {
    return properties_.GetFloatArray(name);
  }
  void SetVectorArray(std::string_view name, std::vector<Vector4> values) {
    properties_.SetVectorArray(name, std::move(values));
  }
  std::vector<Vector4> GetVectorArray(std::string_view name) const {
    return properties_.GetVectorArray(name);
  }
  // Where a texture property's coordinates start, kept beside its tiling in "<name>_ST" (tiling
  // x, y, offset z, w); zero until set.
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }

 private:
  Ref<Shader> shader_;
  int render_queue_ = -1;
  MaterialProperties properties_;
};

}  // namespace rt
