/*
 * Edits a mesh held as vertices plus triangle indices, and converts it to and from a flat triangle
 * stream for mesh effects.
 */
#include "runtime/ui/vertex_helper.h"

#include <stdexcept>

namespace rt {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
  // Taken before the insert: with 4 vertices present, the new triangles are 4-5-6 and 6-7-4.
  int first = currentVertCount();
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  // AddTriangle checks nothing, so an index without a vertex throws here.
  for (int index : indices_) stream.push_back(vertices_.at(static_cast<std::size_t>(index)));
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // Shared vertices are not merged again: a quad read as a stream returns with 6 vertices. The
  // stream must not be this mesh's own vertices, which are emptied first.
  Clear();
  vertices_ = stream;
  indices_.reserve(stream.size());
  for (std::size_t i = 0; i < stream.size(); ++i) indices_.push_back(static_cast<int>(i));
}

UIVertex VertexHelper::PopulateUIVertex(int i) const {
  return vertices_.at(static_cast<std::size_t>(i));
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
  vertices_.at(static_cast<std::size_t>(i)) = vertex;
}

}  // namespace rt
