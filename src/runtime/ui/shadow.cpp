#include "runtime/ui/shadow.h"

namespace rt {

void Shadow::AppendCopy(const std::vector<UIVertex>& stream, float x, float y,
                        std::vector<UIVertex>& out) const {
  for (UIVertex v : stream) {
    v.position.x += x;
    v.position.y += y;
    float alpha = use_graphic_alpha_ ? effect_color_.a * v.color.a : effect_color_.a;
    v.color = effect_color_;
    v.color.a = alpha;
    out.push_back(v);
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  std::vector<UIVertex> out;
  out.reserve(stream.size() * 2);
  AppendCopy(stream, effect_distance_.x, effect_distance_.y, out);
  out.insert(out.end(), stream.begin(), stream.end());
  vh.AddUIVertexTriangleStream(out);
}

void Outline::ModifyMesh(VertexHelper& vh) {
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  std::vector<UIVertex> out;
  out.reserve(stream.size() * 5);
  const Vector2& d = effectDistance();
  AppendCopy(stream, d.x, d.y, out);
  AppendCopy(stream, d.x, -d.y, out);
  AppendCopy(stream, -d.x, d.y, out);
  AppendCopy(stream, -d.x, -d.y, out);
  out.insert(out.end(), stream.begin(), stream.end());
  vh.AddUIVertexTriangleStream(out);
}

}  // namespace rt
