#pragma once

#include "runtime/core/component.h"
#include "runtime/render/mesh.h"

namespace rt {

// Hands its object's mesh renderer the mesh to draw.
class MeshFilter : public Component {
 public:
  Ref<Mesh> sharedMesh() const { return mesh_; }
  void SetSharedMesh(const Ref<Mesh>& mesh) { mesh_ = mesh; }
  // The mesh, a new empty one made for this filter when it has none.
  Ref<Mesh> mesh() {
    if (!mesh_) mesh_ = Ref<Mesh>(std::make_shared<Mesh>("Mesh"));
    return mesh_;
  }
  void SetMesh(const Ref<Mesh>& mesh) { mesh_ = mesh; }

 private:
  Ref<Mesh> mesh_;
};

}  // namespace rt
