#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/assets/shader.h"
#include "runtime/assets/texture.h"
#include "runtime/core/object.h"
#include "runtime/math/color.h"
#include "runtime/math/vector4.h"

namespace rt {

// A shader with values for its named properties: floats, colours, vectors and textures. A
// property holds the kind it was last set to; reading another kind, or a property never set,
// gives that kind's zero (none for a texture).
class Material final : public Object {
 public:
  explicit Material(const Ref<Shader>& shader, std::string name = {});
  // The same shader and property values under the same name, as a new material.
  Material(const Material& source) = default;

  Ref<Shader> shader() const { return shader_; }
  void SetShader(const Ref<Shader>& shader) { shader_ = shader; }

  bool HasProperty(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, const Ref<Texture>& texture);
  Ref<Texture> GetTexture(std::string_view name) const;

 private:
  using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture>>;

  void Set(std::string_view name, Value value);
  template <class T>
  const T* Get(std::string_view name) const;

  Ref<Shader> shader_;
  std::map<std::string, Value, std::less<>> properties_;
};

}  // namespace rt
