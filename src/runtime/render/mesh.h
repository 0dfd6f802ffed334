#pragma once

#include <string>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/math/bounds.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace rt {

// Triangles over vertices with texture coordinates and normals. The bounds follow the
// vertices.
class Mesh final : public Object {
 public:
  explicit Mesh(std::string name = {}) : Object(std::move(name)) {}

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Drops triangles that name a vertex no longer there.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<int>& triangles() const { return triangles_; }
  // Three vertex indices per triangle. A count that is not a multiple of 3, or an index
  // outside the vertices, logs an error and keeps the triangles as they were.
  void SetTriangles(std::vector<int> triangles);
  // Each vertex's normal: the unit sum of the normals of the triangles that use it.
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }
  void Clear();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Vector3> normals_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

}  // namespace rt
