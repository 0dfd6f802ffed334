/*
 * Builds a graphic's mesh when it is read and keeps it until it is marked dirty or its rectangle
 * changes. A rebuild fills the mesh, by default with one quad, then hands it to the active mesh
 * effects on the same object, each working on what the one before left.
 */
#include "runtime/core/scene_object.h"
#include "runtime/ui/base_mesh_effect.h"
#include "runtime/ui/ui_components.h"

namespace rt {

Ref<RectTransform> Graphic::rectTransform() const {
  auto object = gameObject();
  return object ? object->GetComponent<RectTransform>() : Ref<RectTransform>();
}

const VertexHelper& Graphic::mesh() {
  auto rect = rectTransform();
  Rect now = rect ? rect->rect() : Rect();
  if (!vertices_dirty_ && now == built_for_) return mesh_;
  mesh_.Clear();
  built_for_ = now;
  // Cleared before populating, so a dirty mark set during the build lasts until the next read.
  vertices_dirty_ = false;
  OnPopulateMesh(mesh_);
  if (auto object = gameObject())
    for (const auto& effect : object->GetComponents<BaseMeshEffect>())
      if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh_);
  return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  auto rect = rectTransform();
  Rect r = rect ? rect->rect() : Rect();
  // The corners start at xMin, yMax and run by way of xMax, with v = 1 at yMax.
  vh.AddUIVertexQuad({UIVertex{{r.xMin(), r.yMax(), 0.0f}, color_, {0.0f, 1.0f}},
                      UIVertex{{r.xMax(), r.yMax(), 0.0f}, color_, {1.0f, 1.0f}},
                      UIVertex{{r.xMax(), r.yMin(), 0.0f}, color_, {1.0f, 0.0f}},
                      UIVertex{{r.xMin(), r.yMin(), 0.0f}, color_, {0.0f, 0.0f}}});
}

Ref<Graphic> BaseMeshEffect::graphic() const {
  auto object = gameObject();
  return object ? object->GetComponent<Graphic>() : Ref<Graphic>();
}

void BaseMeshEffect::Touch() const {
  if (auto g = graphic()) g->SetVerticesDirty();
}

}  // namespace rt
