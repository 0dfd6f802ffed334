#include "runtime/render/render_types.h"

#include <mutex>

#include "runtime/render/mesh_renderer.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/trail_renderer.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

void RegisterRenderTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::Register<Renderer>("rt.Renderer")
        .Property("enabled", &Renderer::enabled, &Renderer::SetEnabled);
    TypeRegistry::Register<SpriteRenderer>("rt.SpriteRenderer")
        .Base<Renderer>()
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    TypeRegistry::Register<TrailRenderer>("rt.TrailRenderer").Base<Renderer>();
    TypeRegistry::Register<MeshRenderer>("rt.MeshRenderer").Base<Renderer>();
    TypeRegistry::Register<ParticleSystem>("rt.ParticleSystem");
    ComponentAdders::Register<SpriteRenderer>();
    ComponentAdders::Register<TrailRenderer>();
    ComponentAdders::Register<MeshRenderer>();
    ComponentAdders::Register<ParticleSystem>();
  });
}

}  // namespace rt
