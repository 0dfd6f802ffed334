#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/render/sprite_renderer.h"

// Hands a sprite packed as a rectangle its place in the atlas texture: the renderer's property
// block gets "_AtlasPosition" (x, y, width, height in pixels) and "_Packed" 1.
class SpriteAtalasPosSetter : public rt::Behaviour {
 public:
  rt::Ref<rt::SpriteRenderer> spriteRenderer;

 protected:
  void Awake() override;
};
