/*
 * Computes a sprite's world box, falling back to the base's without a sprite or transform.
 */
#include "runtime/render/sprite_renderer.h"

#include "runtime/core/transform.h"

namespace rt {

Bounds SpriteRenderer::bounds() const {
  Ref<Transform> at = transform();
  if (!sprite_ || !at) return Renderer::bounds();
  return TransformBounds(sprite_->bounds(), *at);
}

}  // namespace rt
