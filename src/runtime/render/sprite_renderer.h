#pragma once

#include "runtime/assets/sprite.h"
#include "runtime/math/color.h"
#include "runtime/render/renderer.h"

namespace rt {

// Draws one sprite, tinted by its colour.
class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(const Ref<Sprite>& sprite) { sprite_ = sprite; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // The sprite's rectangle in world units around its pivot; a point without a sprite.
  Bounds bounds() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
};

}  // namespace rt
