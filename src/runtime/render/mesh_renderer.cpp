/*
 * Works out world bounds for both mesh renderers through one helper; they differ only in where the
 * mesh comes from.
 */
#include "runtime/render/mesh_renderer.h"

#include "runtime/core/scene_object.h"
#include "runtime/render/mesh_filter.h"

namespace rt {
namespace {

Bounds MeshBounds(const Renderer& renderer, const Ref<Mesh>& mesh) {
  Ref<Transform> at = renderer.transform();
  // The qualified call skips the overrides, which would call this helper again without end.
  if (!mesh || !at) return renderer.Renderer::bounds();
  return TransformBounds(mesh->bounds(), *at);
}

}  // namespace

Bounds MeshRenderer::bounds() const {
  Ref<SceneObject> owner = gameObject();
  Ref<MeshFilter> filter = owner ? owner->GetComponent<MeshFilter>() : Ref<MeshFilter>();
  return MeshBounds(*this, filter ? filter->sharedMesh() : Ref<Mesh>());
}

Bounds SkinnedMeshRenderer::bounds() const { return MeshBounds(*this, mesh_); }

}  // namespace rt
