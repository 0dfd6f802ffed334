#pragma once

#include "runtime/assets/sprite.h"
#include "runtime/math/color.h"
#include "runtime/render/renderer.h"

namespace rt {

// How a sprite renderer reacts to sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws one sprite, tinted by its colour.
class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(const Ref<Sprite>& sprite) { sprite_ = sprite; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  SpriteMaskInteraction maskInteraction() const { return mask_interaction_; }
  void SetMaskInteraction(SpriteMaskInteraction value) { mask_interaction_ = value; }

  // The sprite's box mapped into world space by the object's transform; empty at the object's
  // position without a sprite.
  Bounds bounds() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  SpriteMaskInteraction mask_interaction_ = SpriteMaskInteraction::None;
};

}  // namespace rt
