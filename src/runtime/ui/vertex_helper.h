#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "runtime/text/ui_vertex.h"

namespace rt {

// The mesh a UI graphic is being built into: vertices and the triangles over them. Mesh effects
// read and rewrite it between the graphic's own fill and the finished mesh.
class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  void Clear();
  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  void AddTriangle(int a, int b, int c);
  // Four vertices (top-left, top-right, bottom-right, bottom-left) and the two triangles
  // 0-1-2 and 2-3-0 over them.
  void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
  // The triangles as a stream, three vertices each: six per quad.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Replaces the mesh with a stream of triangles, three vertices each.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // Vertex i; i outside the mesh throws std::out_of_range.
  UIVertex PopulateUIVertex(int i) const;
  void SetUIVertex(const UIVertex& vertex, int i);

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace rt
