/*
 * Keeps a mesh's arrays consistent as they are replaced. Triangles are checked against the current
 * vertices, so set the vertices first, and call RecalculateNormals after both.
 */
#include "runtime/render/mesh.h"

#include <algorithm>

#include "runtime/core/debug_log.h"

namespace rt {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // Starts as a point at the first vertex, so vertices at x = 2 and x = 4 span 2 to 4 without
  // taking in the origin.
  bounds_ = vertices_.empty() ? Bounds() : Bounds(vertices_.front(), Vector3());
  for (const Vector3& vertex : vertices_) bounds_.Encapsulate(vertex);
  const int count = static_cast<int>(vertices_.size());
  // Negative indices were already refused by SetTriangles. A single index past the end drops the
  // whole list.
  if (std::any_of(triangles_.begin(), triangles_.end(), [count](int i) { return i >= count; })) {
    triangles_.clear();
  }
  if (normals_.size() != vertices_.size()) normals_.clear();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  const int count = static_cast<int>(vertices_.size());
  if (triangles.size() % 3 != 0 || std::any_of(triangles.begin(), triangles.end(),
                                               [count](int i) { return i < 0 || i >= count; })) {
    Debug::LogError("Mesh.triangles: the indices must come in threes and name vertices of '" +
                    name() + "' (" + std::to_string(count) + ")");
    return;
  }
  triangles_ = std::move(triangles);
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3());
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product is left at its full length, so larger triangles weigh more in the sum.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    for (int i : {a, b, c}) normals_[i] += face;
  }
  for (Vector3& normal : normals_) normal = normal.normalized();
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  normals_.clear();
  triangles_.clear();
  bounds_ = Bounds();
}

}  // namespace rt
