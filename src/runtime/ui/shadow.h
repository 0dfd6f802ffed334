#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/math/color.h"
#include "runtime/math/vector2.h"

namespace rt {

// A drop shadow under the graphic of its object: the graphic again, offset and in its colour.
class Shadow : public Behaviour {
 public:
  const Color& effectColor() const { return effect_color_; }
  void SetEffectColor(const Color& color) { effect_color_ = color; }
  const Vector2& effectDistance() const { return effect_distance_; }
  void SetEffectDistance(const Vector2& distance) { effect_distance_ = distance; }
  bool useGraphicAlpha() const { return use_graphic_alpha_; }
  void SetUseGraphicAlpha(bool value) { use_graphic_alpha_ = value; }

 private:
  Color effect_color_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effect_distance_{1.0f, -1.0f};
  bool use_graphic_alpha_ = true;
};

}  // namespace rt
