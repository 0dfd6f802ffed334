/*
 * Registers the render component types once per process: each gets a name in TypeRegistry, with
 * its base and properties where it has them, and all but Renderer also get an adder in
 * ComponentAdders. Call it before anything looks these types up by name.
 */
#include "runtime/render/render_types.h"

#include <mutex>

#include "runtime/render/mesh_filter.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/trail_renderer.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

void RegisterRenderTypes() {
  static std::once_flag once;
  // A concurrent second caller waits here until the first has finished, so no caller returns with
  // the types half registered.
  std::call_once(once, [] {
    // Registered ahead of the types that name it as their Base.
    TypeRegistry::Register<Renderer>("rt.Renderer")
        .Property("enabled", &Renderer::enabled, &Renderer::SetEnabled)
        .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
        .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
    TypeRegistry::Register<SpriteRenderer>("rt.SpriteRenderer")
        .Base<Renderer>()
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    TypeRegistry::Register<TrailRenderer>("rt.TrailRenderer").Base<Renderer>();
    TypeRegistry::Register<ParticleSystem>("rt.ParticleSystem");
    TypeRegistry::Register<MeshFilter>("rt.MeshFilter");
    TypeRegistry::Register<MeshRenderer>("rt.MeshRenderer").Base<Renderer>();
    TypeRegistry::Register<SkinnedMeshRenderer>("rt.SkinnedMeshRenderer").Base<Renderer>();
    ComponentAdders::Register<SpriteRenderer>();
    ComponentAdders::Register<TrailRenderer>();
    ComponentAdders::Register<ParticleSystem>();
    ComponentAdders::Register<MeshFilter>();
    ComponentAdders::Register<MeshRenderer>();
    ComponentAdders::Register<SkinnedMeshRenderer>();
  });
}

}  // namespace rt
