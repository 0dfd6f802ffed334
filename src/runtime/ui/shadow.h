#pragma once

#include <initializer_list>

#include "runtime/math/color.h"
#include "runtime/math/vector2.h"
#include "runtime/ui/base_mesh_effect.h"

namespace rt {

// Draws a copy of its graphic's mesh under it, moved by the effect distance, in the effect
// colour (its alpha times each vertex's when useGraphicAlpha is on).
class Shadow : public BaseMeshEffect {
 public:
  const Color& effectColor() const { return effect_color_; }
  void SetEffectColor(const Color& color) { effect_color_ = color, Touch(); }
  const Vector2& effectDistance() const { return effect_distance_; }
  void SetEffectDistance(const Vector2& distance) { effect_distance_ = distance, Touch(); }
  bool useGraphicAlpha() const { return use_graphic_alpha_; }
  void SetUseGraphicAlpha(bool value) { use_graphic_alpha_ = value, Touch(); }

  void ModifyMesh(VertexHelper& vh) override;

 protected:
  // Rewrites the mesh as copies of it moved by each offset in the effect colour, then the mesh
  // itself on top.
  void DrawUnder(VertexHelper& vh, std::initializer_list<Vector2> offsets) const;

 private:
  Color effect_color_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effect_distance_{1.0f, -1.0f};
  bool use_graphic_alpha_ = true;
};

// Draws four copies of its graphic's mesh under it, moved by the effect distance towards each
// diagonal, so the graphic gets an edge in the effect colour.
class Outline : public Shadow {
 public:
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace rt
