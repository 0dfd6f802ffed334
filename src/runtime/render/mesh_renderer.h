#pragma once

#include "runtime/render/mesh.h"
#include "runtime/render/renderer.h"

namespace rt {

// Draws the mesh of its object's mesh filter.
class MeshRenderer : public Renderer {
 public:
  // The mesh's bounds in world space; the object's position without a filter or a mesh.
  Bounds bounds() const override;
};

// Draws a mesh bent by a skeleton's bones (the bones are not modelled: it draws the mesh as
// given).
class SkinnedMeshRenderer : public Renderer {
 public:
  Ref<Mesh> sharedMesh() const { return mesh_; }
  void SetSharedMesh(const Ref<Mesh>& mesh) { mesh_ = mesh; }
  Bounds bounds() const override;

 private:
  Ref<Mesh> mesh_;
};

}  // namespace rt
