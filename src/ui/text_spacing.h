#pragma once

#include "runtime/ui/base_mesh_effect.h"

// Spreads the characters of its object's UI text apart by Spacing units between neighbours,
// line by line, keeping each line's alignment: a left line grows to the right, a right line to
// the left, a centred one equally to both sides. Lines and characters are counted in code
// points, as the text generator makes one quad per code point.
class TextSpacing : public rt::BaseMeshEffect {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing, Touch(); }

  void ModifyMesh(rt::VertexHelper& vh) override;

 private:
  float spacing_ = 1.0f;
};
