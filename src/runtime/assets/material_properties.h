#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/assets/texture.h"
#include "runtime/core/object.h"
#include "runtime/math/color.h"
#include "runtime/math/matrix4x4.h"
#include "runtime/math/vector4.h"

namespace rt {

// Values by property name, as materials and material property blocks hold them: floats, ints,
// colours, vectors, matrices, textures and float or vector arrays. A property holds the kind it
// was last set to; reading another kind, or a property never set, gives that kind's zero (none
// for a texture, an empty array).
class MaterialProperties {
 public:
  bool Has(std::string_view name) const;
  bool empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

  void SetFloat(std::string_view name, float value) { Set(name, value); }
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value) { Set(name, value); }
  int GetInt(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value) { Set(name, value); }
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
  Vector4 GetVector(std::string_view name) const;
  void SetMatrix(std::string_view name, const Matrix4x4& value) { Set(name, value); }
  Matrix4x4 GetMatrix(std::string_view name) const;
  void SetTexture(std::string_view name, const Ref<Texture>& texture);
  Ref<Texture> GetTexture(std::string_view name) const;
  void SetFloatArray(std::string_view name, std::vector<float> values) {
    Set(name, std::move(values));
  }
  std::vector<float> GetFloatArray(std::string_view name) const;
  void SetVectorArray(std::string_view name, std::vector<Vector4> values) {
    Set(name, std::move(values));
  }
  std::vector<Vector4> GetVectorArray(std::string_view name) const;

 private:
  using Value = std::variant<float, int, Color, Vector4, Matrix4x4, std::shared_ptr<Texture>,
                             std::vector<float>, std::vector<Vector4>>;

  void Set(std::string_view name, Value value);
  template <class T>
  const T* Get(std::string_view name) const;

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace rt
