/*
 * Reads the mesh as a triangle stream and puts shifted, recoloured copies before the original,
 * since earlier triangles are drawn underneath. Shadow passes one offset, Outline four.
 */
#include "runtime/ui/shadow.h"

#include <vector>

namespace rt {

void Shadow::DrawUnder(VertexHelper& vh, std::initializer_list<Vector2> offsets) const {
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  std::vector<UIVertex> out;
  out.reserve(stream.size() * (offsets.size() + 1));
  for (const Vector2& offset : offsets) {
    // Copied by value, so each offset starts from the unmoved vertex.
    for (UIVertex v : stream) {
      v.position.x += offset.x;
      v.position.y += offset.y;
      // Effect alpha 0.5 on a vertex alpha of 0.5 gives 0.25.
      float alpha = use_graphic_alpha_ ? effect_color_.a * v.color.a : effect_color_.a;
      v.color = effect_color_;
      v.color.a = alpha;
      out.push_back(v);
    }
  }
  out.insert(out.end(), stream.begin(), stream.end());
  vh.AddUIVertexTriangleStream(out);
}

void Shadow::ModifyMesh(VertexHelper& vh) { DrawUnder(vh, {effect_distance_}); }

void Outline::ModifyMesh(VertexHelper& vh) {
  const Vector2& d = effectDistance();
  DrawUnder(vh, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

}  // namespace rt
