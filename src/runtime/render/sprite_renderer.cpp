#include "runtime/render/sprite_renderer.h"

namespace rt {

Bounds SpriteRenderer::bounds() const {
  const Sprite* sprite = sprite_.get();
  if (!sprite || !(sprite->pixelsPerUnit() > 0.0f)) return Renderer::bounds();
  const float unit = 1.0f / sprite->pixelsPerUnit();
  Bounds local;
  local.SetMinMax(Vector3(-sprite->pivot().x * unit, -sprite->pivot().y * unit, 0.0f),
                  Vector3((sprite->rect().width - sprite->pivot().x) * unit,
                          (sprite->rect().height - sprite->pivot().y) * unit, 0.0f));
  return LocalToWorld(local);
}

}  // namespace rt
