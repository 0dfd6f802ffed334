#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/ui/vertex_helper.h"

namespace rt {

class Graphic;

// A component that changes the mesh of the graphic on its object each time that mesh is
// rebuilt; enabling, disabling or changing it rebuilds the mesh.
class BaseMeshEffect : public Behaviour {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // The graphic on the same object, or none.
  Ref<Graphic> graphic() const;

 protected:
  void OnEnable() override { Touch(); }
  void OnDisable() override { Touch(); }
  // Marks the graphic's mesh for rebuilding.
  void Touch() const;
};

}  // namespace rt
